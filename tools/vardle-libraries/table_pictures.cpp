#include "table_pictures.h"

#include "render/card_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace vardle::libraries {
namespace {

// The tints follow the table colours the program paints with when no picture is shown.
const QColor Tints[7] = {{0, 128, 0},   {128, 0, 0}, {128, 64, 0}, {128, 128, 0},
                         {0, 128, 128}, {0, 0, 128}, {128, 0, 128}};

// Smooth noise in 0..1: random values on a coarse grid, smoothly enlarged.
std::vector<float> Noise(QSize size, int cell, quint32 seed) {
    QRandomGenerator random(seed);
    const QSize grid(size.width() / cell + 2, size.height() / cell + 2);
    QImage coarse(grid, QImage::Format_Grayscale8);
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x) coarse.scanLine(y)[x] = uchar(random.bounded(256));
    const QImage fine = coarse.scaled(grid * cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<float> out(size.width() * size.height());
    for (int y = 0; y < size.height(); ++y) {
        const uchar* line = fine.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) out[y * size.width() + x] = line[x] / 255.0f;
    }
    return out;
}

float Fine(quint32& state) {  // a cheap per-pixel grain
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / float(1 << 24);
}

float Shade(int picture, float x, float y, float n1, float n2, float grain) {
    switch (picture) {
    case 1: return 0.92f + 0.10f * n1 + 0.08f * grain;                                      // fine felt
    case 2: return 0.88f + 0.18f * n1 + 0.06f * n2 + 0.05f * grain;                         // cloudy felt
    case 3: return 0.90f + 0.07f * std::sin(x * 1.6f) * std::sin(y * 1.6f) + 0.06f * n1 + 0.05f * grain;  // linen
    case 4: return 0.86f + 0.14f * std::sin(y * 0.05f + n1 * 9.0f) + 0.04f * grain;           // wood grain
    case 5: return 0.80f + 0.25f * std::pow(std::abs(n1 - n2), 0.5f) + 0.05f * grain;      // leather
    case 6: return 0.82f + 0.22f * n1 + 0.03f * grain;                                      // velvet
    case 7: return 0.88f + 0.16f * std::sin((x + y) * 0.02f + n1 * 6.0f) * std::sin((x - y) * 0.02f) + 0.04f * grain;  // damask
    case 8: return 0.84f + 0.22f * std::pow(std::abs(std::sin(x * 0.01f + n1 * 8.0f + n2 * 3.0f)), 0.3f) + 0.03f * grain;  // marble
    case 9: {                                                                               // quilted diamonds
        const float u = std::abs(std::fmod((x + y) * 0.025f, 2.0f) - 1.0f), v = std::abs(std::fmod((x - y + 4000) * 0.025f, 2.0f) - 1.0f);
        return 0.82f + 0.18f * std::min(u, v) * 2.0f + 0.06f * n1 + 0.04f * grain;
    }
    default: return 0.90f + 0.10f * std::sin(x * 0.9f + n1 * 4.0f) + 0.06f * n2 + 0.04f * grain;  // brushed
    }
}

// Pictures are drawn once at the large size; the small one is the same picture halved.
QImage Tinted(const std::vector<float>& texture, QSize size, QColor tint, float vignette) {
    QImage image(size, QImage::Format_RGB32);
    const float cx = size.width() / 2.0f, cy = size.height() / 2.0f;
    for (int y = 0; y < size.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const float dx = (x - cx) / cx, dy = (y - cy) / cy;
            const float light = texture[y * size.width() + x] * (1.0f - vignette * (dx * dx + dy * dy) / 2);
            auto channel = [light](int c) { return std::clamp(int(c * light + 18 * (light - 0.8f)), 0, 255); };
            line[x] = qRgb(channel(tint.red()), channel(tint.green()), channel(tint.blue()));
        }
    }
    return image;
}

}  // namespace

std::vector<float> TableTexture(int picture, QSize size) {
    const std::vector<float> n1 = Noise(size, 24 + 6 * picture, 1000u + picture);
    const std::vector<float> n2 = Noise(size, 80, 2000u + picture);
    std::vector<float> texture(n1.size());
    quint32 grain = 77u + picture;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int i = y * size.width() + x;
            texture[i] = Shade(picture, float(x), float(y), n1[i], n2[i], Fine(grain));
        }
    return texture;
}

void AddTablePictures(LibraryContent& content) {
    const QSize large(1520, 1000), small(760, 500);
    for (int picture = 1; picture <= 10; ++picture) {
        const std::vector<float> texture = TableTexture(picture, large);
        for (int tint = 0; tint <= 6; ++tint) {
            if (picture == 2 && tint == 0) continue;  // the program's own table picture
            const QImage big = Tinted(texture, large, Tints[tint], 0.35f);
            const QString name = TablePictureName(picture, tint);
            content.AddJpeg(name + QStringLiteral("B"), big, 82);
            content.AddJpeg(name, big.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 85);
        }
    }
}

void AddPurpleDesign(LibraryContent& content) {
    const QSize size(760, 500);
    QImage image = Tinted(TableTexture(6, size), size, QColor(120, 0, 200), 0.5f);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Soft lilac swirls over the velvet.
    for (int i = 0; i < 9; ++i) {
        const double phase = i * 0.7;
        QPainterPath swirl;
        swirl.moveTo(-20, 60 + i * 50);
        for (int x = 0; x <= 800; x += 20)
            swirl.lineTo(x, 60 + i * 50 + 28 * std::sin(x / 90.0 + phase) + 10 * std::sin(x / 23.0 + phase * 2));
        p.setPen(QPen(QColor(220, 170, 255, 40 + 6 * (i % 3)), 14 - i % 4 * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(swirl);
    }
    p.end();
    content.AddJpeg(QStringLiteral("BGLilu"), image, 88);
}

}  // namespace vardle::libraries
