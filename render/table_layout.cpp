// Where the table's elements sit, how a hand fans out, and the fonts of the table.
#include "render/table_painter.h"

#include "render/card_art_pixels.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace vardle {
namespace {

struct SeatRects {
    QPoint hand, plate, say, trickCard;
};
// Design positions (760 x 500 surface); seat 1 left, 2 top, 3 right, 4 bottom.
constexpr int HandWidth = 190, HandHeight = 96;
const SeatRects SeatDesign[5] = {
    {},
    {{10, 178}, {28, 300}, {23, 278}, {0, 50}},
    {{285, 8}, {123, 18}, {299, 108}, {77, 0}},
    {{560, 178}, {578, 300}, {574, 278}, {154, 50}},
    {{285, 395}, {123, 402}, {299, 372}, {77, 100}},
};

}  // namespace

QRect MapDesignRect(const CardArt& art, int left, int top, int width, int height) {
    return QRect(art.MapX(left, width), art.MapY(top, height), art.Scaled(width), art.Scaled(height));
}

TableLayout LayoutTable(const CardArt& art, bool lanDeck) {
    TableLayout t;
    const int shift = art.Scaled(art.FaceShift());
    for (int seat = 1; seat <= 4; ++seat) {
        const SeatRects& d = SeatDesign[seat];
        // A hand is as tall as a card cell, whatever the scaled design height would be.
        t.hand[seat] = QRect(art.MapX(d.hand.x(), HandWidth), art.MapY(d.hand.y(), HandHeight),
                             art.Scaled(HandWidth), art.CardHeight());
        t.plate[seat] = MapDesignRect(art, d.plate.x(), d.plate.y(), 155, 95);
        t.say[seat] = MapDesignRect(art, d.say.x(), d.say.y(), 160, 20);
        t.trickCard[seat] = QPoint(art.Scaled(d.trickCard.x()) + shift, art.Scaled(d.trickCard.y()));
    }
    t.trickArea = MapDesignRect(art, 264, 150, 232, 200);
    t.deck = MapDesignRect(art, lanDeck ? 503 : 598, 3, 100, 170);
    t.panel = MapDesignRect(art, 10, 5, 110, 160);
    t.memo = MapDesignRect(art, 615, 30, 130, 90);
    const int buttonWidth = RoundDesign(art.ScaleX() * 170), buttonHeight = art.Scaled(30);
    const int buttonLeft = RoundDesign(art.ScaleX() * 570);
    t.actionButton = QRect(buttonLeft, RoundDesign(art.ScaleY() * 400), buttonWidth, buttonHeight);
    t.passButton = QRect(buttonLeft, RoundDesign(art.ScaleY() * 430), buttonWidth, buttonHeight);
    return t;
}

bool ApplyTableDesign(CardArt& art) {
    const ArtSelection& s = art.Selection();
    if (s.MainMenuDesign == s.TableDesign) return true;
    return art.LoadTableBackground(s.TableDesign == 1);
}

std::array<int, 6> HandFan(int cardCount, const CardArt& art) {
    std::array<int, 6> x{};
    const int n = std::clamp(cardCount, 0, 5);
    if (n == 0) return x;
    const double width = art.Scaled(HandWidth);
    const double step = art.CardWidth() + 3;
    if (width / n >= step) {
        // Room for all: centred with a small gap.
        const double centre = RoundDesign(width / 2);
        for (int k = 1; k <= n; ++k) x[k] = RoundDesign(centre - n * step / 2 + (k - 1) * step);
    } else {
        // Overlapping evenly from the left edge.
        const int d = n == 1 ? 0 : static_cast<int>(std::trunc(width / n - (step - width / n) / (n - 1)));
        for (int k = 1; k <= n; ++k) x[k] = (k - 1) * d;
    }
    return x;
}

// ---- Fonts ------------------------------------------------------------------------------------

bool FontRoleByKey(const QString& key, FontRole& role) {
    static const struct {
        const char* key;
        FontRole role;
    } keys[] = {{"decor", FontRole::Decor}, {"serif", FontRole::Serif}, {"fixed", FontRole::Fixed},
                {"conew", FontRole::Conew}};
    for (const auto& k : keys)
        if (key == QLatin1String(k.key)) {
            role = k.role;
            return true;
        }
    return false;
}

int FontSize(double base, FontRole role, const FontRoles& roles) {
    return RoundDesign(base * roles.percent[static_cast<int>(role)] / 100.0);
}

QString ResolveFontFace(const QString& face) {
    static QHash<QString, QString> resolved;
    auto it = resolved.constFind(face);
    if (it != resolved.constEnd()) return *it;
    // The Windows faces the settings name, and what stands in for them here.
    static const struct {
        const char* windows;
        const char* here;
    } standIns[] = {{"Comic Sans MS", "Comic Neue"},         {"FixedSys", "DejaVu Sans Mono"},
                    {"Courier New", "Liberation Mono"},      {"Arial", "Liberation Sans"},
                    {"Times New Roman", "Liberation Serif"}, {"Tahoma", "DejaVu Sans"},
                    {"Verdana", "DejaVu Sans"}};
    QString result = face;
    if (!QFontDatabase::hasFamily(face))
        for (const auto& s : standIns)
            if (face.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0 &&
                QFontDatabase::hasFamily(QLatin1String(s.here))) {
                result = QLatin1String(s.here);
                break;
            }
    resolved.insert(face, result);
    return result;
}

QFont RoleFont(const FontRoles& roles, FontRole role, int pixelSize, bool bold) {
    QFont font(ResolveFontFace(roles.face[static_cast<int>(role)]));
    if (role == FontRole::Fixed || role == FontRole::Conew) font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

TableFonts ApplyFonts(const CardArt& art, const FontRoles& roles) {
    TableFonts f;
    const double k = art.DesignSize() ? 1.0 : 0.9;
    const int buttonSize = RoundDesign(FontSize(20, FontRole::Decor, roles) * art.Scale() * k);
    f.actionButton = RoleFont(roles, FontRole::Decor, buttonSize);
    f.passButton = RoleFont(roles, FontRole::Decor, buttonSize, true);
    f.menuButton = f.actionButton;
    f.fixedList = art.DesignSize()
                      ? RoleFont(roles, FontRole::Fixed, FontSize(11, FontRole::Fixed, roles))
                      : RoleFont(roles, FontRole::Conew, FontSize(RoundDesign(art.Scale() * 16), FontRole::Conew, roles));
    f.waitButtons = RoleFont(roles, FontRole::Decor, FontSize(20, FontRole::Decor, roles));
    f.waitLabels = RoleFont(roles, FontRole::Serif, FontSize(16, FontRole::Serif, roles));
    return f;
}

TableButtonLook TableButtons(int tableDesign) {
    TableButtonLook look;
    if (tableDesign == 1) {
        look.scheme = DCards;
        look.text = QColor(200, 175, 50);
    }
    return look;
}

}  // namespace vardle
