// Resource names of the card art: style tags, libraries, card keys, back and table picture names.
#include "render/card_art.h"


#include <algorithm>

namespace vardle {
namespace {

// Indexed by face style 0..47, with entry 0 empty for the program's own faces. FaceStyleTag checks
// the range before indexing.
constexpr const char* StyleTags[48] = {
    "",    "Med", "Mod", "Anc", "Bar", "Cel", "Cor", "Cro", "Eng", "Fra", "His", "Nat",
    "Old", "Par", "Roy", "Sha", "Big", "004", "Lon", "Cl2", "Hea", "Sea", "Rhi", "Me2",
    "Doo", "Boy", "Epi", "USR", "Pla", "SkN", "SkT", "SkF", "Bel", "Dia", "Kny", "Pas",
    "Rus", "Sla", "May", "Lub", "Fra", "Mus", "BS1", "BS2", "BS3", "Chi", "BIt", "Cze"};

// Indexed by back style 0..12. BackStyleTag gives an empty string outside that range.
constexpr const char* BackTags[13] = {"",    "Cl1", "Cl2", "Car", "Cro", "Che", "Dia",
                                      "Kni", "Ani", "Flo", "Pla", "Oth", "Rus"};

// Entry 0 is only a placeholder, because BackPictureName accepts indices 1..10 only.
constexpr const char* BackNames[11] = {"",       "Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr",
                                       "Ob06Su", "Ob07Su", "Ob08XX", "Ob09XX", "Ob10XX"};

// Tint suffixes for tints 0..6, appended after the two-digit picture number.
constexpr const char* TintTags[7] = {"Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"};

// Styles whose number cards and aces borrow the pictures of another style.
struct BorrowedTags {
    int style;
    const char* pip;
    const char* ace;
};
// Styles listed here take their pip and ace pictures from the named tags; any other style uses its
// own tag for both. For example, style 6 takes pips from "Mod" and aces from "Cor".
constexpr BorrowedTags Borrowed[] = {{6, "Mod", "Cor"},  {7, "Mod", "Mod"},  {10, "Mod", "Mod"},
                                     {13, "Mod", "Mod"}, {19, "Sea", "Sea"}, {20, "Sea", "Sea"},
                                     {25, "Rhi", "Boy"}, {27, "Big", "USR"}};

// Returns nullptr for a style that borrows nothing, which sends FacePipTag and FaceAceTag back to
// the style's own tag.
const BorrowedTags* BorrowedFor(int style) {
    for (const BorrowedTags& b : Borrowed)
        if (b.style == style) return &b;
    return nullptr;
}

bool ValidFaceStyle(int style) { return style >= 0 && style <= 47; }

}  // namespace

// Mode 2 and any unknown mode give an empty, invalid QSize. For full screen, ApplyWindowSize uses
// the size the caller supplies.
QSize WindowClientSize(int mode) {
    switch (mode) {
    case 1: return {760, 500};
    case 3: return {990, 650};
    case 4: return {1290, 850};
    case 5: return {1520, 1000};
    default: return {};
    }
}

// Each style range lives in one of three libraries. Style 0 and values out of range give an empty
// name, which means the program's own faces.
QString FaceLibrary(int style) {
    if (style >= 1 && style <= 31) return QStringLiteral("QelCards06A.rcc");
    if (style >= 32 && style <= 39) return QStringLiteral("QelCards06B.rcc");
    if (style >= 40 && style <= 47) return QStringLiteral("QelCards06C.rcc");
    return {};
}

QString FaceStyleTag(int style) { return ValidFaceStyle(style) ? QString::fromLatin1(StyleTags[style]) : QString(); }

QString FacePipTag(int style) {
    const BorrowedTags* b = BorrowedFor(style);
    return b ? QString::fromLatin1(b->pip) : FaceStyleTag(style);
}

QString FaceAceTag(int style) {
    const BorrowedTags* b = BorrowedFor(style);
    return b ? QString::fromLatin1(b->ace) : FaceStyleTag(style);
}

// Style 11 takes its suit marks from "Mod". Every other style follows its pip tag, so styles that
// borrow pips also use the lender's marks.
QString SuitMarkTag(int style) { return style == 11 ? QStringLiteral("Mod") : FacePipTag(style); }

QString BackStyleTag(int style) {
    return style >= 0 && style <= 12 ? QString::fromLatin1(BackTags[style]) : QString();
}

bool IsWideFaceStyle(int style) { return (style >= 0 && style <= 27) || style == 40 || style == 45; }

int BackCountOfStyle(int style) { return style >= 8 && style <= 11 ? 10 : 7; }

// The key is the suit code followed by the value code. For example, suit index 1 with value 1
// gives "Ch06", and suit index 4 with value 9 gives "Pi5A".
QString CardResourceKey(Card card) {
    if (!IsCard(card)) return {};
    static const char* suitKeys[5] = {"", "Ch", "Bu", "Kr", "Pi"};
    static const char* valueKeys[10] = {"", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
    return QString::fromLatin1(suitKeys[SuitIndex(card.suit)]) + QString::fromLatin1(valueKeys[CardValue(card)]);
}

QString BackPictureName(int index) {
    return index >= 1 && index <= 10 ? QString::fromLatin1(BackNames[index]) : QString();
}

// Picture 2 with tint 0 has the short name "FonG". Every other pair is zero-padded, so picture 3
// with tint 1 gives "Fon03Re".
QString TablePictureName(int picture, int tint) {
    if (picture < 1 || picture > 10 || tint < 0 || tint > 6) return {};
    if (picture == 2 && tint == 0) return QStringLiteral("FonG");
    return QStringLiteral("Fon%1%2").arg(picture, 2, 10, QLatin1Char('0')).arg(QLatin1String(TintTags[tint]));
}

// Back styles 8..11 return 0 (random) whatever the mode and day. Mode 1 always returns 7, and an
// invalid date also falls back to 7.
int WeekdayBack(const QDate& day, int backChangeMode, int backStyle) {
    if (backStyle >= 8 && backStyle <= 11) return 0;
    if (backChangeMode == 1) return 7;
    // Qt counts Monday as 1 and Sunday as 7, which is the back order: Monday's back is the first.
    return day.isValid() ? day.dayOfWeek() : 7;
}

}  // namespace vardle
