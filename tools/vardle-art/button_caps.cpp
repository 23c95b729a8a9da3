#include "button_caps.h"

#include "paint_util.h"

#include <algorithm>
#include <cmath>

namespace vardle::art {
namespace {

const QColor Border(128, 0, 0);

// Rows first .. last (1-based, inclusive) fade linearly from one colour to another.
void fade(std::vector<QColor> &rows, int first, int last, QColor from, QColor to) {
    for (int r = first; r <= last; ++r) rows[r - 1] = mix(from, to, static_cast<double>(r - first) / (last - first));
}

std::vector<QColor> classicRows(int rows) {
    std::vector<QColor> c(rows);
    if (rows == 29) {
        const int highlight[] = {232, 223, 215, 207, 200, 194, 188, 184, 180, 178, 176};
        const int shadow[] = {173, 163, 153, 145, 136, 127, 117, 108, 99, 89, 80};
        c[0] = Border;
        c[1] = QColor(17, 0, 0);
        c[2] = QColor(135, 91, 91);
        for (int i = 0; i < 11; ++i) c[3 + i] = QColor(highlight[i], shadow[i], shadow[i]);
        c[14] = QColor(152, 36, 36);
        const int red[] = {136, 144, 153, 161, 170, 178, 187, 195, 204, 212, 221, 229, 238};
        for (int i = 0; i < 13; ++i) c[15 + i] = QColor(red[i], 0, 0);
        c[28] = Border;
        return c;
    }
    const bool band45 = rows == 44;
    c[0] = Border;
    c[1] = band45 ? QColor(11, 0, 0) : QColor(9, 0, 0);
    c[2] = band45 ? QColor(132, 93, 93) : QColor(131, 94, 94);
    const int split = band45 ? 23 : 30;   // the dark line between highlight and red
    if (band45) fade(c, 4, 22, QColor(239, 180, 180), QColor(175, 74, 74));
    else fade(c, 4, 29, QColor(243, 183, 183), QColor(172, 71, 71));
    c[split - 1] = band45 ? QColor(153, 34, 34) : QColor(150, 33, 33);
    if (band45) fade(c, 24, 43, QColor(136, 0, 0), QColor(244, 0, 0));
    else fade(c, 31, 58, QColor(132, 0, 0), QColor(246, 0, 0));
    c[rows - 1] = Border;
    return c;
}

// The new style: a bright red body with a soft gloss, kept close enough to pure red that the
// purple scheme still recolours all of it.
std::vector<QColor> newStyleRows(int rows) {
    std::vector<QColor> c(rows);
    const QColor top(255, 96, 96), bottom(196, 0, 0), edge(150, 0, 0);
    for (int r = 0; r < rows; ++r) {
        const double t = static_cast<double>(r) / (rows - 1);
        QColor body = mix(top, bottom, t);
        if (t < 0.45) body = mix(body, QColor(255, 118, 118), 0.6 * (1 - t / 0.45));
        c[r] = body;
    }
    c.front() = edge;
    c.back() = edge;
    return c;
}

// Share of the pixel (x, y) inside the left end of a rounded bar of the given radius.
double coverage(int x, int y, int rows, double radius, double inset) {
    const int n = 4;
    int inside = 0;
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
            const double px = x + (sx + 0.5) / n, py = y + (sy + 0.5) / n;
            const double cy = std::clamp(py, radius, rows - radius);
            const double dx = std::max(0.0, radius - px), dy = py - cy;
            inside += std::hypot(dx, dy) <= radius - inset ? 1 : 0;
        }
    return static_cast<double>(inside) / (n * n);
}

QImage renderLeftCap(const std::vector<QColor> &rowColours, int width, const QColor &edge) {
    const int rows = static_cast<int>(rowColours.size());
    const double radius = std::min(width - 0.5, rows / 2.0);
    QImage img(width, rows, QImage::Format_ARGB32);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const double shape = coverage(x, y, rows, radius, 0);
            const double body = coverage(x, y, rows, radius, 1.0);
            // Inside the 1-pixel rim the row's colour shows; the rim itself is the edge colour.
            const QColor c = mix(edge, rowColours[y], shape > 0 ? body / shape : 0);
            img.setPixel(x, y, qRgba(c.red(), c.green(), c.blue(), static_cast<int>(std::lround(255 * shape))));
        }
    return img;
}

QImage renderMiddle(const std::vector<QColor> &rowColours, int width) {
    QImage img(width, static_cast<int>(rowColours.size()), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb c = rowColours[y].rgb();
        for (int x = 0; x < width; ++x) img.setPixel(x, y, c);
    }
    return img;
}

} // namespace

int capWidth(int rows) { return rows <= 30 ? 8 : rows <= 45 ? 13 : 17; }

std::vector<QColor> buttonRowColours(ButtonStyle style, int rows) {
    return style == ButtonStyle::Classic ? classicRows(rows) : newStyleRows(rows);
}

QImage renderButtonPart(ButtonStyle style, ButtonPart part, int rows) {
    const std::vector<QColor> colours = buttonRowColours(style, rows);
    const int width = capWidth(rows);
    if (part == ButtonPart::Middle) return renderMiddle(colours, width);
    const QColor edge = style == ButtonStyle::Classic ? Border : QColor(150, 0, 0);
    const QImage left = renderLeftCap(colours, width, edge);
    return part == ButtonPart::LeftCap ? left : left.mirrored(true, false);
}

} // namespace vardle::art
