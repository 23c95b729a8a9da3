// vardle-icon: draws the program's desktop icon at the sizes desktops look for, into
// FOLDER/hicolor/<n>x<n>/apps/<id>.png: two fanned cards on green felt with a gold coin of the bank.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

#include "platform/program_identity.h"

namespace {

// The shapes are drawn on a 256-unit square and scaled to each size.
void DrawCard(QPainter& p, double angle, const QColor& ink, bool heart) {
    p.save();
    p.translate(128, 150);
    p.rotate(angle);
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.setBrush(QColor(252, 252, 246));
    p.drawRoundedRect(QRectF(-52, -84, 104, 148), 12, 12);
    QPainterPath pip;
    if (heart) {
        pip.moveTo(0, 30);
        pip.cubicTo(-48, -6, -26, -44, 0, -18);
        pip.cubicTo(26, -44, 48, -6, 0, 30);
    } else {
        pip.moveTo(0, -36);
        pip.cubicTo(-48, 6, -26, 36, -4, 14);
        pip.lineTo(-12, 34);
        pip.lineTo(12, 34);
        pip.lineTo(4, 14);
        pip.cubicTo(26, 36, 48, 6, 0, -36);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(pip.translated(0, -8));
    p.restore();
}

QImage DrawIcon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    QRadialGradient felt(128, 110, 170);
    felt.setColorAt(0, QColor(40, 150, 70));
    felt.setColorAt(1, QColor(10, 80, 35));
    p.setPen(QPen(QColor(90, 50, 20), 10));
    p.setBrush(felt);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    DrawCard(p, -16, QColor(20, 20, 20), false);
    DrawCard(p, 14, QColor(200, 20, 30), true);
    QRadialGradient gold(190, 196, 40);
    gold.setColorAt(0, QColor(255, 230, 120));
    gold.setColorAt(1, QColor(200, 140, 10));
    p.setPen(QPen(QColor(130, 80, 0), 5));
    p.setBrush(gold);
    p.drawEllipse(QPointF(192, 198), 36, 36);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vardle-icon FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(vardle::ProgramDesktopId));
        if (!QDir().mkpath(folder) || !DrawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "vardle-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
