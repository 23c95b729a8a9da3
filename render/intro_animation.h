#pragma once
// The start-up intro: a black card with two bevelled silver panels, the credit, date and version
// lines, the title in cycling colours and four small pictures running round the silver ring.
//
// Everything is laid out on a 760 x 500 card; the window shows it stretched to its size.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

namespace vardle {

constexpr QSize IntroCardSize(760, 500);
constexpr int IntroTitleMostLetters = 10;
constexpr int IntroPaletteSlots = 10;
constexpr int IntroSpriteCount = 4;
constexpr QSize IntroSpriteSize(60, 70);

// The title in capitals ("VARDLE"), the credit line and the release-date line in a language column.
QString IntroTitle(int language);
QString IntroCredit(int language);
QString IntroReleaseDate(int language);

// Left edge of each title letter (at most ten): centred by the count, wide letters pushing the
// later ones right, narrow letters and the hyphen pulling them left.
std::vector<int> IntroLetterXs(const QString& title);

// The ring the sprites run round, clockwise.
constexpr QPoint IntroRingTopLeft(155, 68);
constexpr QPoint IntroRingBottomRight(550, 362);
// One pixel clockwise along the ring.
QPoint NextRingPosition(QPoint at);

class IntroAnimation {
public:
    // `sprites` and `logo` may be null pictures: they are then left out.
    IntroAnimation(const QString& title, int language, const std::array<QImage, IntroSpriteCount>& sprites,
                   const QImage& logo, const QString& version);

    // One step: the title in the present colours, the sprites where they stand; then the palette
    // turns every tenth tick and the sprites move on.
    void Tick();

    // The parts of the card a tick changes: the title's band and the sprites with the pixels they
    // leave; a window need show only these again.
    std::vector<QRect> TickAreas() const;

    // The card as it stands after the last tick (760 x 500).
    const QImage& Card() const { return card_; }
    int TicksCounted() const { return tickCounter_; }
    const std::array<QColor, IntroPaletteSlots>& Palette() const { return palette_; }
    // The colour letter `k` (1-based) takes from the palette now.
    QColor LetterColour(int k) const;
    const std::array<QPoint, IntroSpriteCount>& SpritePositions() const { return sprites_; }

private:
    void DrawBackground(const QImage& logo, int language, const QString& version);
    void DrawTitle();
    void DrawSprites();

    QString title_;
    QFont titleFont_;
    std::vector<int> letterXs_;
    std::array<QImage, IntroSpriteCount> spritePictures_;
    QImage card_;
    std::array<QColor, IntroPaletteSlots> palette_;
    std::array<QPoint, IntroSpriteCount> sprites_;
    int tickCounter_ = 0;
};

}  // namespace vardle
