#include "render/main_menu_layout.h"

#include <algorithm>

#include "render/calendar_pictures.h"
#include "render/card_art_pixels.h"
#include "render/rounding.h"

namespace vardle {

int CentreX(const CardArt& art, double x, double w) {
    return RoundDesign(art.ScaleX() * x) + RoundDesign((art.ScaleX() - 1) * w / 2);
}

int CentreY(const CardArt& art, double y, double h) {
    return RoundDesign(art.ScaleY() * y) + RoundDesign((art.ScaleY() - 1) * h / 2);
}

int MenuButtonHeight(const CardArt& art) { return RoundDesign(art.Scale() * 30); }

namespace {

int SX(const CardArt& art, double x) { return RoundDesign(art.ScaleX() * x); }
int SY(const CardArt& art, double y) { return RoundDesign(art.ScaleY() * y); }

void PlaceTitles(const CardArt& art, MainMenuPlaces& m) {
    const int h = m.buttonHeight;
    m.title = QRect(SX(art, 230), SY(art, 90) - art.Scaled(5), SX(art, 300), 3 * h);
    m.caption = QRect(art.MapX(180, 400), art.MapY(12, 70), art.Scaled(400), art.Scaled(70));
    m.elite = QRect(art.MapX(205, 350), art.MapY(183, 40), art.Scaled(350), art.Scaled(40));
}

void PlaceButtons(const CardArt& art, MainMenuPlaces& m) {
    const int h = m.buttonHeight;
    const int membersTop = SY(art, 265);
    m.heading = QRect(SX(art, 180), membersTop - h - art.Scaled(10), SX(art, 400), h);
    for (int k = 1; k <= 5; ++k) m.members[k] = QRect(SX(art, 180), membersTop + (k - 1) * h, SX(art, 400), h);
    for (int k = 1; k <= 3; ++k) m.medals[k] = QRect(SX(art, 230), SY(art, 90) + (k - 1) * h, SX(art, 300), h);
    m.newPlayer = QRect(SX(art, 280), membersTop + 5 * h + art.Scaled(10), SX(art, 200), h);
    const int narrow = SX(art, 100);
    m.topTen = QRect(SX(art, 40), SY(art, 225), narrow, h);
    m.history = QRect(SX(art, 40), SY(art, 255), narrow, h);
    m.options = QRect(SX(art, 620), SY(art, 225), narrow, h);
    m.mode = QRect(SX(art, 620), SY(art, 255), narrow, h);
    m.exit = QRect(SX(art, 330), SY(art, 465), narrow, h);
}

void PlacePictures(const CardArt& art, bool calendarShown, MainMenuPlaces& m) {
    const int gifTop = CentreY(art, 290, 200);
    m.gif1 = QRect(QPoint(CentreX(art, 7, 160), gifTop), MenuGifSize);
    m.gif2 = QRect(QPoint(CentreX(art, 592, 160), gifTop), MenuGifSize);
    const int c = calendarShown ? CandleShiftForCalendar : 0;
    const int candleTop = CentreY(art, 30, 200);
    m.candleLeft = QRect(QPoint(CentreX(art, 60 - c, 100), candleTop), CandlestickSize);
    m.candleRight = QRect(QPoint(CentreX(art, 600 + c, 100), candleTop), CandlestickSize);
    const int calendarTop = CentreY(art, 95, 100);
    m.calendarLeft = QRect(QPoint(CentreX(art, 150, 60), calendarTop), CalendarPictureSize);
    m.calendarRight = QRect(QPoint(CentreX(art, 550, 60), calendarTop), CalendarPictureSize);
    m.clocks = PlaceMenuClocks(art, calendarShown);
}

void PlaceEdges(const CardArt& art, MainMenuPlaces& m) {
    for (int k = 0; k < LeftIconCount; ++k) m.leftIcons[k] = QRect(QPoint(5, 5 + 53 * k), MenuIconSize);
    const int right = art.ClientSize().width() - 53;
    for (int k = 0; k < RightIconCount; ++k) m.rightIcons[k] = QRect(QPoint(right, 5 + 53 * k), MenuIconSize);
}

// The shelves stand half way between the GIFs and "New Player", and between the last member button
// and the window's bottom.
void PlaceShelves(const CardArt& art, MainMenuPlaces& m) {
    const double belowMembers = art.ClientSize().height() + m.members[5].top() + m.members[5].height();
    const int newPlayerRight = m.newPlayer.left() + m.newPlayer.width();
    if (art.Scale() >= ShelvesFromScale) {
        const int top = RoundDesign(belowMembers / 2 - 62.5);
        m.radioShelf = QRect(QPoint(RoundDesign((m.gif1.left() + m.gif1.width() + m.newPlayer.left()) / 2.0 - 110), top),
                             MenuShelfSize);
        m.newsShelf = QRect(QPoint(RoundDesign((m.gif2.left() + newPlayerRight) / 2.0 - 110), top), MenuShelfSize);
        m.newsSiren = QRect(m.newsShelf->topLeft() + QPoint(50, 55), SirenSize);
        m.chatSiren = QRect(m.newsShelf->topLeft() + QPoint(140, 55), SirenSize);
        return;
    }
    const int middle = RoundDesign((m.gif2.left() + newPlayerRight) / 2.0 - 15);
    const int top = RoundDesign(belowMembers / 2 - 16.5);
    m.newsSiren = QRect(QPoint(middle - 25, top), SirenSize);
    m.chatSiren = QRect(QPoint(middle + 15, top), SirenSize);
}

}  // namespace

MainMenuPlaces PlaceMainMenu(const CardArt& art, bool calendarShown) {
    MainMenuPlaces m;
    m.buttonHeight = MenuButtonHeight(art);
    PlaceTitles(art, m);
    PlaceButtons(art, m);
    PlacePictures(art, calendarShown, m);
    PlaceEdges(art, m);
    PlaceShelves(art, m);
    return m;
}

int FlameFrame(int phase, int slot) {
    static constexpr int Frames[FlameFrameCount][6] = {{0, 1, 2, 2, 0, 3}, {1, 2, 3, 1, 5, 0}, {2, 3, 4, 0, 1, 4},
                                                       {3, 4, 5, 5, 4, 1}, {4, 5, 0, 4, 2, 5}, {5, 0, 1, 3, 3, 2}};
    if (phase < 0 || phase >= FlameFrameCount || slot < 0 || slot >= 6) return 0;
    return Frames[phase][slot];
}

QImage KeyedFlame(const QImage& frame) {
    QImage keyed = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] | 0xff000000) == FlameKeyColour) line[x] = 0;
    }
    return keyed;
}

namespace {

QRgb Tinted(QRgb pixel, int variant) {
    int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const int oldR = r, oldB = b;
    switch (variant) {
        case 2:
            if (r > g && r > b) {
                b = RoundHalfEven(std::min(b, g) * 0.7);
                g = b + RoundHalfEven((r - b) * 0.4);
            }
            break;
        case 3: g = r; break;
        case 4: std::swap(r, g); break;
        case 5: r = oldB; g = oldR; b = oldR; break;
        case 6: std::swap(r, b); break;
        case 7: b = r; break;
        default: break;
    }
    return qRgba(r, g, b, qAlpha(pixel));
}

}  // namespace

void TintPng(QImage& image, int variant) {
    if (variant < 2 || variant > 7 || image.isNull()) return;
    // Colours are changed as stored, not premultiplied by their alpha.
    if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = Tinted(line[x], variant);
    }
}

int NextCaptionTint(int tint) { return tint >= 1 && tint < 7 ? tint + 1 : 1; }

QString MenuPictureLanguageCode(int language) {
    static const char* const Codes[] = {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"};
    if (language < 0 || language >= int(std::size(Codes))) return QStringLiteral("Eng");
    return QString::fromLatin1(Codes[language]);
}

}  // namespace vardle
