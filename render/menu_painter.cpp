#include "render/menu_painter.h"

#include "render/cards_button_paint.h"
#include "render/table_painter.h"

namespace vardle {

namespace {

const QColor TitleColour(255, 215, 0);

QFont TitleFont(const CardArt& art, int designSize) {
    QFont title(ResolveFontFace(QStringLiteral("Comic Sans MS")));
    title.setPixelSize(art.Scaled(designSize));
    title.setBold(true);
    return title;
}

}  // namespace

MenuLayout LayoutMainMenu(const CardArt& art, int rowButtons) {
    MenuLayout menu;
    const int w = art.Scaled(420), h = art.Scaled(30), gap = art.Scaled(6);
    const int x = (art.ClientSize().width() - w) / 2;
    const int y0 = art.Scaled(130);
    int y = y0;
    for (int slot = 1; slot <= 5; ++slot) {
        menu.members[slot] = QRect(x, y, w, h);
        y += h + gap;
    }
    menu.heading = QRect(x + CaptionIndent(h), y0 - h - gap, w - CaptionIndent(h), h);
    menu.newPlayer = QRect(x, y + gap, w, h);
    y += h + 3 * gap;
    if (rowButtons > 0) {
        const int cell = (w + gap) / rowButtons;
        for (int i = 0; i < rowButtons; ++i) menu.row.push_back(QRect(x + i * cell, y + gap, cell - gap, h));
    }
    return menu;
}

QFont ClubTableFont(const CardArt& art, bool bold, int language) {
    QFont font(LanguageFace(QStringLiteral("DejaVu Sans Mono"), language, true));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(art.Scaled(14));
    font.setBold(bold);
    return font;
}

void PaintMenuTitle(QPainter& painter, const CardArt& art, QSize window) {
    painter.setFont(TitleFont(art, 48));
    painter.setPen(TitleColour);
    painter.drawText(QRect(0, art.Scaled(5), window.width(), art.Scaled(90)), Qt::AlignCenter, QStringLiteral("Vardle"));
}

}  // namespace vardle
