// Where the table's elements sit, how a hand fans out, and the fonts of the table.
#include "render/table_painter.h"

#include "render/card_art_pixels.h"

#include "extras/language.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vardle {
namespace {

// Top-left corners of one seat's elements in design pixels. trickCard is an offset inside the
// trick area, not a window position, so LayoutTable only scales it.
struct SeatRects {
    QPoint hand, plate, say, trickCard;
};
// Design positions (760 x 500 surface); seat 1 left, 2 top, 3 right, 4 bottom.
constexpr int HandWidth = 190, HandHeight = 96;
// Entry 0 is left empty so the seat number indexes the table directly; only entries 1 to 4 are
// read.
const SeatRects SeatDesign[5] = {
    {},
    {{10, 178}, {28, 300}, {23, 278}, {0, 50}},
    {{285, 8}, {123, 18}, {299, 108}, {77, 0}},
    {{560, 178}, {578, 300}, {574, 278}, {154, 50}},
    {{285, 395}, {123, 402}, {299, 372}, {77, 100}},
};

}  // namespace

// The corner goes through MapX/MapY, which are also given the design width and height. The size
// uses only the uniform Scaled, so a rectangle keeps its design proportions wherever its corner
// lands.
QRect MapDesignRect(const CardArt& art, int left, int top, int width, int height) {
    return QRect(art.MapX(left, width), art.MapY(top, height), art.Scaled(width), art.Scaled(height));
}

TableLayout LayoutTable(const CardArt& art, bool lanDeck) {
    TableLayout t;
    // The face shift is added to every seat's trick card x, so the four cards move together inside
    // the trick area.
    const int shift = art.Scaled(art.FaceShift());
    for (int seat = 1; seat <= 4; ++seat) {
        const SeatRects& d = SeatDesign[seat];
        // A hand is as tall as a card cell, whatever the scaled design height would be.
        t.hand[seat] = QRect(art.MapX(d.hand.x(), HandWidth), art.MapY(d.hand.y(), HandHeight),
                             art.Scaled(HandWidth), art.CardHeight());
        t.plate[seat] = MapDesignRect(art, d.plate.x(), d.plate.y(), 155, 95);
        // The speech box belongs to its hand: it keeps the design's distance from the hand's cards
        // at the uniform scale (below them, or above the person's own), so neither a window wider
        // than the design nor a card art taller than the scale pulls the two apart.
        const QSize saySize(art.Scaled(160), art.Scaled(20));
        // The horizontal distance is the design's, scaled: seat 1 has its hand at x 10 and its box
        // at 23, so the box starts Scaled(13) right of the mapped hand.
        const int sayLeft = t.hand[seat].left() + art.Scaled(d.say.x() - d.hand.x());
        // Seats 1 to 3 have the box below the hand, so seat 1 gets hand bottom + 1 + Scaled(278 -
        // 274), i.e. Scaled(4) below it. Seat 4 has the box above, at hand top - Scaled(395 - 392)
        // - box height. The + 1 is there because QRect::bottom() is the last row, not the one
        // after it.
        const int sayTop = d.say.y() > d.hand.y()
                               ? t.hand[seat].bottom() + 1 + art.Scaled(d.say.y() - (d.hand.y() + HandHeight))
                               : t.hand[seat].top() - art.Scaled(d.hand.y() - (d.say.y() + 20)) - saySize.height();
        t.say[seat] = QRect(QPoint(sayLeft, sayTop), saySize);
        // A card art taller than the scale must not push the box onto the plate under it.
        const int plateGap = art.Scaled(2);
        const QRect& plate = t.plate[seat];
        // The box is moved only when the plate starts below the box's top, overlaps it across, and
        // the box's bottom comes within plateGap of it; plateGap free rows are then left between
        // them. In design terms seat 1's box ends at row 297 and its plate starts at 300, so at
        // scale 1 nothing moves.
        if (plate.top() > t.say[seat].top() && plate.left() < t.say[seat].right() &&
            plate.right() > t.say[seat].left() && t.say[seat].bottom() + plateGap >= plate.top())
            t.say[seat].moveBottom(plate.top() - plateGap - 1);
        // This is only Scaled, not MapX/MapY: the point is relative to the trick area, whose own
        // corner is mapped with MapDesignRect below.
        t.trickCard[seat] = QPoint(art.Scaled(d.trickCard.x()) + shift, art.Scaled(d.trickCard.y()));
    }
    t.trickArea = MapDesignRect(art, 264, 150, 232, 200);
    // With lanDeck the deck sits at design x 503 instead of 598.
    t.deck = MapDesignRect(art, lanDeck ? 503 : 598, 3, 100, 170);
    t.panel = MapDesignRect(art, 10, 5, 110, 160);
    t.memo = MapDesignRect(art, 615, 30, 130, 90);
    // The buttons' left edge and width follow ScaleX and their top follows ScaleY, so they stretch
    // with the window. Their height keeps the uniform scale.
    const int buttonWidth = RoundDesign(art.ScaleX() * 170), buttonHeight = art.Scaled(30);
    const int buttonLeft = RoundDesign(art.ScaleX() * 570);
    t.actionButton = QRect(buttonLeft, RoundDesign(art.ScaleY() * 400), buttonWidth, buttonHeight);
    t.passButton = QRect(buttonLeft, RoundDesign(art.ScaleY() * 430), buttonWidth, buttonHeight);
    return t;
}

// Nothing is loaded when the menu and table designs match, and that counts as success. Otherwise
// the result is LoadTableBackground's, asked whether the design is 1.
bool ApplyTableDesign(CardArt& art) {
    const ArtSelection& s = art.Selection();
    if (s.MainMenuDesign == s.TableDesign) return true;
    return art.LoadTableBackground(s.TableDesign == 1);
}

// Slots 1..n get an x; index 0 and slots past n stay 0. The count is clamped to 0..5, and 0
// returns all zeros.
std::array<int, 6> HandFan(int cardCount, const CardArt& art) {
    std::array<int, 6> x{};
    const int n = std::clamp(cardCount, 0, 5);
    if (n == 0) return x;
    const double width = art.Scaled(HandWidth);
    // Each card takes its width plus a 3-pixel gap.
    const double step = art.CardWidth() + 3;
    // Take a scale where Scaled(HandWidth) is 190 and CardWidth is 71, so step is 74. Two cards
    // get 95 each, which is enough room, so centre 95 puts them at 21 and 95.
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
    // The match is exact and case-sensitive; on failure role is left unchanged.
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

// The role's percentage scales the base: base 20 at 120 percent gives RoundDesign(24.0).
int FontSize(double base, FontRole role, const FontRoles& roles) {
    return RoundDesign(base * roles.percent[static_cast<int>(role)] / 100.0);
}

QString ResolveFontFace(const QString& face) {
    // Results are cached per name as given, including names kept unchanged, so QFontDatabase is
    // asked once per name.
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

namespace {

// Every character the language's column shows, spaces and controls left out.
const QList<char32_t>& LanguageLetters(int language) {
    // The list is built once per language and kept from then on. Its order follows the set and
    // carries no meaning, since callers only count missing letters.
    static QHash<int, QList<char32_t>> letters;
    auto it = letters.constFind(language);
    if (it != letters.constEnd()) return *it;
    QSet<char32_t> seen;
    for (int row : ListedLangRows())
        for (char32_t c : LangText(row, language).toUcs4())
            if (c > 0x20 && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control) seen.insert(c);
    return *letters.insert(language, QList<char32_t>(seen.begin(), seen.end()));
}

// How many of `letters` the installed face `family` lacks; all of them when it is not installed.
qsizetype MissingLetters(const QString& family, const QList<char32_t>& letters) {
    // An empty list gives 0. A face that is missing, or whose raw font cannot be loaded, counts as
    // lacking every letter.
    if (!QFontDatabase::hasFamily(family)) return letters.size();
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    if (!raw.isValid()) return letters.size();
    qsizetype missing = 0;
    for (char32_t c : letters)
        if (!raw.supportsCharacter(c)) ++missing;
    return missing;
}

// Faces to try, in order, when the chosen one lacks letters of a language: the rounded faces are
// nearest to the decorative one; each CJK language has its own forms of the shared characters.
QStringList StandInFaces(int language, bool fixedPitch) {
    // Every language not named here gets the default lists. Order matters, because LanguageFace
    // keeps the earliest face among equals.
    switch (language) {
    case LangChinese:
        return fixedPitch ? QStringList{"Noto Sans Mono CJK SC", "Noto Sans CJK SC", "Droid Sans Fallback"}
                          : QStringList{"Noto Sans CJK SC", "Droid Sans Fallback"};
    case LangJapanese:
        return fixedPitch ? QStringList{"Noto Sans Mono CJK JP", "Noto Sans CJK JP", "Droid Sans Fallback"}
                          : QStringList{"Noto Sans CJK JP", "Droid Sans Fallback"};
    case LangKorean:
        return fixedPitch ? QStringList{"Noto Sans Mono CJK KR", "NanumGothicCoding", "Noto Sans CJK KR"}
                          : QStringList{"NanumSquareRound", "Noto Sans CJK KR", "NanumGothic"};
    default:
        return fixedPitch ? QStringList{"DejaVu Sans Mono", "Liberation Mono"}
                          : QStringList{"Comfortaa", "DejaVu Sans", "Liberation Sans"};
    }
}

}  // namespace

QString LanguageFace(const QString& face, int language, bool fixedPitch) {
    static QHash<QString, QString> chosen;
    // The key marks fixed-pitch requests with "/m", so one face and language can cache both a
    // monospaced and a proportional answer.
    const QString key = face + QLatin1Char('/') + QString::number(language) + (fixedPitch ? "/m" : "");
    auto it = chosen.constFind(key);
    if (it != chosen.constEnd()) return *it;
    const QString own = ResolveFontFace(face);
    QString best = own;
    // A language outside the table skips the check and caches the resolved face as it is.
    if (language >= 0 && language < LanguageCount) {
        const QList<char32_t>& letters = LanguageLetters(language);
        // The own face is counted first, and a candidate replaces the best only with strictly
        // fewer missing letters, so ties keep the earlier face. The scan stops once a face misses
        // nothing.
        qsizetype fewest = MissingLetters(own, letters);
        for (const QString& candidate : StandInFaces(language, fixedPitch)) {
            if (fewest == 0) break;
            const qsizetype missing = MissingLetters(candidate, letters);
            if (missing < fewest) {
                fewest = missing;
                best = candidate;
            }
        }
    }
    chosen.insert(key, best);
    return best;
}

// Nothing here is cached: each call counts the text's letters in every face it tries.
QString TextFace(const QString& face, const QString& text) {
    QList<char32_t> letters;
    for (char32_t c : text.toUcs4())
        if (c > 0x20 && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control) letters.push_back(c);
    const QRawFont own = QRawFont::fromFont(QFont(face));
    // The face is checked as named, before resolving. With no letters to check, all_of is true and
    // the face comes back whenever its raw font is valid.
    if (own.isValid() && std::all_of(letters.begin(), letters.end(), [&](char32_t c) { return own.supportsCharacter(c); }))
        return face;
    QString best = ResolveFontFace(face);
    qsizetype fewest = MissingLetters(best, letters);
    for (int language = 0; language < LanguageCount && fewest > 0; ++language)
        for (const QString& candidate : StandInFaces(language, false)) {
            const qsizetype missing = MissingLetters(candidate, letters);
            if (missing < fewest) {
                fewest = missing;
                best = candidate;
            }
        }
    return best;
}

QFont RoleFont(const FontRoles& roles, FontRole role, int pixelSize, bool bold) {
    const bool fixedPitch = role == FontRole::Fixed || role == FontRole::Conew;
    QFont font(LanguageFace(roles.face[static_cast<int>(role)], roles.language, fixedPitch));
    if (fixedPitch) font.setStyleHint(QFont::TypeWriter);
    // The size is clamped to at least 1 pixel, since a scaled size can round down to 0.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

TableFonts ApplyFonts(const CardArt& art, const FontRoles& roles) {
    TableFonts f;
    // Away from the design size the button text is set at 90 percent: at Scale 1.5 and 100
    // percent, 20 × 1.5 × 0.9 gives 27.
    const double k = art.DesignSize() ? 1.0 : 0.9;
    const int buttonSize = RoundDesign(FontSize(20, FontRole::Decor, roles) * art.Scale() * k);
    f.actionButton = RoleFont(roles, FontRole::Decor, buttonSize);
    f.passButton = RoleFont(roles, FontRole::Decor, buttonSize, true);
    f.menuButton = f.actionButton;
    // At design size the list uses the Fixed role at an unscaled 11; otherwise it uses the Conew
    // role at 16 scaled.
    f.fixedList = art.DesignSize()
                      ? RoleFont(roles, FontRole::Fixed, FontSize(11, FontRole::Fixed, roles))
                      : RoleFont(roles, FontRole::Conew, FontSize(RoundDesign(art.Scale() * 16), FontRole::Conew, roles));
    // The wait fonts are not scaled with the art.
    f.waitButtons = RoleFont(roles, FontRole::Decor, FontSize(20, FontRole::Decor, roles));
    f.waitLabels = RoleFont(roles, FontRole::Serif, FontSize(16, FontRole::Serif, roles));
    return f;
}

TableButtonLook TableButtons(int tableDesign) {
    TableButtonLook look;
    // Any design other than 1 keeps the defaults: scheme DRed with white text.
    if (tableDesign == 1) {
        look.scheme = DCards;
        look.text = QColor(200, 175, 50);
    }
    return look;
}

}  // namespace vardle
