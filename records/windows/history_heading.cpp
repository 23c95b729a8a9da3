/*
 * Draws the red title band and fits a font to a width, working in pixel sizes; PaintTitleBand
 * relies on FittedFont to keep the upper-cased title 12 px inside each side of the band.
 */
#include "records/windows/history_heading.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vardle {

QFont FittedFont(QFont font, const QString& text, int width, int smallestPixelSize) {
    // A font set in points reports a pixel size of -1, so its metric height becomes the starting
    // size.
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    font.setPixelSize(size);
    // The loop stops at `smallestPixelSize` even when the text is still too wide.
    while (size > smallestPixelSize && QFontMetrics(font).horizontalAdvance(text) > width) {
        --size;
        font.setPixelSize(size);
    }
    return font;
}

void PaintTitleBand(QPainter& painter, const QRect& rect, const QString& title, QFont font) {
    // Saving and restoring keeps the caller's pen, font and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ribbon(rect.topLeft(), rect.bottomLeft());
    ribbon.setColorAt(0.0, QColor(150, 20, 20));
    ribbon.setColorAt(0.45, QColor(110, 0, 0));
    ribbon.setColorAt(1.0, QColor(70, 0, 0));
    QPainterPath band;
    band.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(band, ribbon);
    painter.setPen(QPen(QColor(230, 190, 90), 2));
    painter.drawPath(band);
    const QString text = title.toUpper();
    painter.setFont(FittedFont(font, text, rect.width() - 24));
    painter.setPen(QColor(40, 0, 0));
    // A dark copy 2 px down and right is drawn first, so the yellow title gets a shadow.
    painter.drawText(rect.translated(2, 2), Qt::AlignCenter, text);
    painter.setPen(QColor(255, 255, 0));
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace vardle
