#include "art_catalogue.h"

#include "button_caps.h"
#include "card_backs.h"
#include "card_faces.h"
#include "clock_pictures.h"
#include "flags.h"
#include "intro_pictures.h"
#include "menu_animations.h"
#include "menu_furniture.h"
#include "menu_icons.h"
#include "menu_titles.h"
#include "paint_util.h"
#include "player_buttons.h"
#include "table_pictures.h"

namespace vardle::art {
namespace {

constexpr quint64 FeltSeed = 0x5EEDFE17ull;

using Catalogue = std::vector<ArtPicture>;

void add(Catalogue &list, const QString &name, QSize size, std::function<QImage()> render,
         FileFormat format = FileFormat::Png) {
    list.push_back({name, size, format, std::move(render), {}});
}

void addAnimation(Catalogue &list, const QString &name, QSize size, std::function<Animation()> animate) {
    list.push_back({name, size, FileFormat::Gif, {}, std::move(animate)});
}

// A large card picture and its "@2x" twin at twice the pixels, for screens with two device pixels
// to a pixel: the cards stay sharp there instead of being stretched.
void addLargeCard(Catalogue &list, const QString &name, QSize size, const std::function<QImage()> &render) {
    add(list, name, size, render);
    add(list, name + "@2x", size * 2, [render] {
        SharperRendering twice(2);
        return render();
    });
}

// Faces: the bare key at small size, key + "B" for the pictures the larger windows scale.
void addFaces(Catalogue &list) {
    for (Suit suit : AllSuits)
        for (Rank rank : AllRanks) {
            add(list, cardKey(suit, rank), cardPictureSize(CardSize::Small),
                [=] { return renderFace(suit, rank, CardSize::Small); });
            addLargeCard(list, cardKey(suit, rank) + "B", cardPictureSize(CardSize::Large),
                         [=] { return renderFace(suit, rank, CardSize::Large); });
        }
}

void addSuitMarks(Catalogue &list) {
    for (int i = 0; i < 4; ++i) {
        add(list, suitMarkName(AllSuits[i]), QSize(20, 20), [i] { return renderSuitMark(i, 20); });
        add(list, suitMarkName(AllSuits[i]) + "B", QSize(40, 40), [i] { return renderSuitMark(i, 40); });
    }
}

// Backs: upright and quarter-turned ("R" before the size suffix), small and "B".
void addBacks(Catalogue &list) {
    for (int day = 1; day <= BackCount; ++day) {
        const QSize small = cardPictureSize(CardSize::Small), large = cardPictureSize(CardSize::Large);
        add(list, backName(day), small, [=] { return renderBack(day, CardSize::Small); });
        add(list, backName(day) + "R", small.transposed(), [=] { return turnQuarter(renderBack(day, CardSize::Small)); });
        addLargeCard(list, backName(day) + "B", large, [=] { return renderBack(day, CardSize::Large); });
        addLargeCard(list, backName(day) + "RB", large.transposed(),
                     [=] { return turnQuarter(renderBack(day, CardSize::Large)); });
    }
}

void addSpecialCards(Catalogue &list) {
    struct Special { const char *name; std::function<QImage(CardSize)> render; };
    const Special specials[] = {
        {"GCard0", [](CardSize s) { return renderBlankCard(s); }},
        {"GKnockY", [](CardSize s) { return renderKnockCard(true, s); }},
        {"GKnockN", [](CardSize s) { return renderKnockCard(false, s); }},
    };
    struct Coloured { const char *name; QColor colour; };
    const Coloured coloured[] = {
        {"Black", QColor(34, 34, 38)},   {"Red", QColor(206, 22, 22)},   {"Navy", QColor(22, 32, 128)},
        {"Green", QColor(22, 140, 52)},  {"Yellow", QColor(240, 204, 32)}, {"Violet", QColor(140, 52, 190)},
        {"Aqua", QColor(0, 196, 208)},   {"Orang", QColor(244, 134, 22)},
    };
    for (const Special &sp : specials)
        for (CardSize size : {CardSize::Small, CardSize::Large})
            add(list, QString::fromLatin1(sp.name) + (size == CardSize::Small ? "Sm" : "Bg"), cardPictureSize(size),
                [render = sp.render, size] { return render(size); });
    for (const Coloured &c : coloured)
        for (CardSize size : {CardSize::Small, CardSize::Large})
            add(list, "GCard" + QString::fromLatin1(c.name) + (size == CardSize::Small ? "Sm" : "Bg"),
                cardPictureSize(size), [colour = c.colour, size] { return renderColourCard(colour, size); });
}

void addTable(Catalogue &list) {
    add(list, "FonG", QSize(760, 500), [] { return renderFelt(QSize(760, 500), FeltSeed); }, FileFormat::Jpeg);
    add(list, "FonGB", QSize(1520, 1000), [] { return renderFelt(QSize(1520, 1000), FeltSeed); }, FileFormat::Jpeg);
    add(list, "TabloSm", QSize(155, 95), [] { return renderSeatPlate(1); });
    add(list, "TabloBg", QSize(310, 190), [] { return renderSeatPlate(2); });
    struct Box { const char *name; QColor colour; };
    const Box boxes[] = {{"SPBlue", QColor(30, 88, 206)},  {"SPGreen", QColor(28, 146, 48)},
                         {"SPRed", QColor(208, 30, 30)},   {"SPYellow", QColor(214, 158, 0)},
                         {"SPFiolet", QColor(146, 58, 198)}};
    for (const Box &b : boxes) {
        add(list, b.name, QSize(160, 20), [c = b.colour] { return renderSpeechBox(c, 1); });
        add(list, QString::fromLatin1(b.name) + "B", QSize(320, 40), [c = b.colour] { return renderSpeechBox(c, 2); });
    }
    add(list, "GKolodaSmall", QSize(58, 25), [] { return renderDeckLabel(1); });
    add(list, "GKolodaSmallB", QSize(116, 50), [] { return renderDeckLabel(2); });
    add(list, "GKolodaLarge", QSize(60, 60), [] { return renderEmptyDeck(1); });
    add(list, "GKolodaLargeB", QSize(120, 120), [] { return renderEmptyDeck(2); });
    add(list, "RamkaABSm", QSize(110, 160), [] { return renderDealPanel(1); });
    add(list, "RamkaABBg", QSize(220, 320), [] { return renderDealPanel(2); });
    add(list, "Hand_UpSm", QSize(20, 30), [] { return renderPointingHandUp(1); });
    add(list, "Hand_RightSm", QSize(30, 20), [] { return turnQuarter(renderPointingHandUp(1)); });
    add(list, "Hand_Up", QSize(40, 60), [] { return renderPointingHandUp(2); });
    add(list, "Hand_Right", QSize(60, 40), [] { return turnQuarter(renderPointingHandUp(2)); });
    add(list, "ZvezdaRSm", QSize(24, 24), [] { return renderStar(true, 24); });
    add(list, "ZvezdaYSm", QSize(24, 24), [] { return renderStar(false, 24); });
    add(list, "ZvezdaR", QSize(50, 50), [] { return renderStar(true, 50); });
    add(list, "ZvezdaY", QSize(50, 50), [] { return renderStar(false, 50); });
    add(list, "GTimerY", QSize(88, 60), [] { return renderMoveTimer(false, 2); });
    add(list, "GTimerR", QSize(88, 60), [] { return renderMoveTimer(true, 2); });
}

void addButtonCaps(Catalogue &list) {
    struct Part { ButtonPart part; const char *suffix; };
    const Part parts[] = {{ButtonPart::LeftCap, "_L"}, {ButtonPart::RightCap, "_R"}, {ButtonPart::Middle, "_2"}};
    for (ButtonStyle style : {ButtonStyle::Classic, ButtonStyle::New})
        for (int rows : ButtonBandRows)
            for (const Part &pt : parts)
                add(list, QString(style == ButtonStyle::Classic ? "R" : "Q") + QString::number(rows) + pt.suffix,
                    QSize(capWidth(rows), rows), [=] { return renderButtonPart(style, pt.part, rows); });
}

// The flags before the languages and the card-face styles, drawn at twice the list's 14 x 12.
void addFlags(Catalogue &list) {
    for (const QString &code : flagCodes())
        add(list, "FlagO" + code, QSize(28, 24), [code] { return renderFlag(code, QSize(28, 24)); });
}

// The web playlist's buttons.
void addPlayerButtons(Catalogue &list) {
    const std::pair<const char *, PlayerButton> buttons[] = {{"MP_Play", PlayerButton::Play},
                                                             {"MP_Pause", PlayerButton::Pause},
                                                             {"MP_Next", PlayerButton::Next},
                                                             {"MP_Volume", PlayerButton::Volume}};
    for (const auto &[name, kind] : buttons)
        add(list, name, QSize(60, 60), [kind = kind] { return renderPlayerButton(kind); });
}

// The menu's clock and statistics panel (its icons "Android" and "Account48" are the menu's
// shortcut icons, drawn smaller there): digit sets (prefix + "0".."9", prefix + "M" for minus),
// the clock's separator, the panel ground and the icons of the statistics kinds.
void addClockPanel(Catalogue &list) {
    for (const DigitSetColour &set : digitSets()) {
        const QString prefix = QString::fromLatin1(set.prefix);
        for (int digit = 0; digit <= 9; ++digit)
            add(list, prefix + QString::number(digit), QSize(DigitWidth, DigitHeight),
                [digit, lit = set.lit] { return renderSegmentDigit(digit, lit); });
        add(list, prefix + "M", QSize(DigitWidth, DigitHeight), [lit = set.lit] { return renderSegmentDigit(10, lit); });
    }
    add(list, "GBClockP", QSize(5, 18), [] { return renderClockSeparator(digitSets().front().lit); });
    add(list, "GClockBG", QSize(115, 64), [] { return renderClockGround(); });
    add(list, "Windows", QSize(16, 16), [] { return renderWindowsIcon(); });
    add(list, "Account48", QSize(48, 48), [] { return renderAccountIcon(48); });
}

// The intro's logo and the four small cards that run round its ring.
void addIntro(Catalogue &list) {
    add(list, "Logo", QSize(36, 36), [] { return renderIntroLogo(); });
    for (int sprite = 1; sprite <= 4; ++sprite)
        add(list, "IntroSprite" + QString::number(sprite), QSize(60, 70), [sprite] { return renderIntroSprite(sprite - 1); });
}

// The main menu's lettering: the title, and the caption and club banners in every language.
void addMenuLettering(Catalogue &list) {
    add(list, "GTitle", QSize(600, 180), [] { return renderMenuTitle(); });
    for (const QString &code : menuLanguageCodes()) {
        add(list, "Cap" + code, QSize(800, 140), [code] { return renderCaption(code); });
        add(list, "Elite" + code, QSize(700, 80), [code] { return renderClubBanner(code, false); });
        add(list, "Net__" + code, QSize(700, 80), [code] { return renderClubBanner(code, true); });
    }
}

// The candlesticks, the flames the menu lights on them, the two scenes with their stills and the sirens.
void addMenuAnimations(Catalogue &list) {
    add(list, "SvLeft", QSize(100, 200), [] { return renderCandlestick(false); });
    add(list, "SvRight", QSize(100, 200), [] { return renderCandlestick(true); });
    for (int frame = 0; frame < FlameFrames; ++frame)
        add(list, "Flame" + QString::number(frame), QSize(20, 30), [frame] { return renderFlame(frame); });
    for (int scene = 1; scene <= 2; ++scene) {
        addAnimation(list, "GifMenu" + QString::number(scene), QSize(160, 200), [scene] { return renderMenuScene(scene); });
        add(list, "PngMenu" + QString::number(scene), QSize(160, 200), [scene] { return renderMenuSceneFrame(scene, 0); });
    }
    addAnimation(list, "GSirenaB", QSize(30, 33), [] { return renderSiren(true); });
    addAnimation(list, "GSirenaR", QSize(30, 33), [] { return renderSiren(false); });
}

// The shortcut icons along the menu's edges and the account lamps.
void addMenuIcons(Catalogue &list) {
    const std::pair<const char *, std::function<QImage()>> icons[] = {
        {"AdvGiftR", [] { return renderGiftIcon(QColor(210, 30, 30)); }},
        {"AdvGiftG", [] { return renderGiftIcon(QColor(30, 160, 50)); }},
        {"Android", [] { return renderPhoneIcon(); }},
        {"GooglePlay", [] { return renderStoreIcon(); }},
        {"Earth48", [] { return renderGlobeIcon(); }},
        {"Stats", [] { return renderChartIcon(); }},
        {"HelpIcon48", [] { return renderHelpIcon(); }},
        {"Tour48", [] { return renderCupIcon(); }},
    };
    for (const auto &[name, render] : icons) add(list, name, QSize(48, 48), render);
    add(list, "LampR24", QSize(24, 24), [] { return renderLamp(QColor(235, 30, 20)); });
    add(list, "LampY24", QSize(24, 24), [] { return renderLamp(QColor(250, 200, 20)); });
    add(list, "LampG24", QSize(24, 24), [] { return renderLamp(QColor(40, 210, 50)); });
}

// The two shelves: the radio with its status overlays, the newspaper and the chat.
void addMenuShelves(Catalogue &list) {
    add(list, "GPolkaNw", QSize(220, 54), [] { return renderShelf(); });
    add(list, "GRadioA", QSize(146, 70), [] { return renderRadio(); });
    add(list, "GRadioB", QSize(146, 70), [] { return renderRadioStatus(RadioStatus::Unavailable); });
    add(list, "GRadioR", QSize(146, 70), [] { return renderRadioStatus(RadioStatus::Off); });
    add(list, "GRadioG", QSize(146, 70), [] { return renderRadioStatus(RadioStatus::On); });
    add(list, "GNews072", QSize(72, 54), [] { return renderNewspaper(); });
    add(list, "GChat072", QSize(72, 54), [] { return renderChatBubbles(); });
}

} // namespace

QString ArtPicture::fileName() const {
    switch (format) {
    case FileFormat::Jpeg: return name + ".jpg";
    case FileFormat::Gif: return name + ".gif";
    case FileFormat::Png: break;
    }
    return name + ".png";
}

std::vector<ArtPicture> artCatalogue() {
    Catalogue list;
    addFaces(list);
    addSuitMarks(list);
    addBacks(list);
    addSpecialCards(list);
    addTable(list);
    addButtonCaps(list);
    addFlags(list);
    addPlayerButtons(list);
    addClockPanel(list);
    addIntro(list);
    addMenuLettering(list);
    addMenuAnimations(list);
    addMenuIcons(list);
    addMenuShelves(list);
    return list;
}

} // namespace vardle::art
