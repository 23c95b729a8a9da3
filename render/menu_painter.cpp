#include "render/menu_painter.h"

#include "render/cards_button_paint.h"
#include "render/table_painter.h"

namespace vardle {

QFont ClubTableFont(const CardArt& art, bool bold, int language) {
    QFont font(LanguageFace(QStringLiteral("DejaVu Sans Mono"), language, true));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(art.Scaled(14));
    font.setBold(bold);
    return font;
}

}  // namespace vardle
