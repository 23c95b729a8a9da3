#pragma once
// Card art: the chosen faces, backs and table picture, the scale of the table against its
// 760 x 500 design surface, and the painters of one card.
//
// The program's own pictures live in the resources under ":/art/" (the caller registers them once
// with vardle::initArtResources()). Selections that name a resource library are served through
// `libraryPictures`; while no library can be opened the program's own art takes over after a
// notice, and the selection falls back as the player would see it after a restart.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <functional>

#include "game/cards.h"

class QPainter;

namespace vardle {


enum class CardArtSize { Small, Medium, Large };

// The presentation choices the art depends on (kept in the settings).
struct ArtSelection {
    int CardFaceStyle = 0;        // 0..47, 0 the program's own faces
    int CardBackStyle = 0;        // 0..12, 0 the program's own backs
    int BackChangeMode = 0;       // 0 by weekday, 1 always the same, 2 random (back styles 8..11)
    int TableBackground = 2;      // 0..10, 0 none
    int TableBackgroundTint = 0;  // 0..6
    int WindowSizeMode = 1;       // 1 760x500, 2 full screen, 3 990x650, 4 1290x850, 5 1520x1000
    int MainMenuDesign = 0;       // 1 purple
    int TableDesign = 0;          // 1 purple
    int AuxDesignPurple = 0;      // cleared together with the two designs when the purple art is missing
    int Language = 0;             // column of the language table, for the missing-library notice

    friend bool operator==(const ArtSelection&, const ArtSelection&) = default;
};

// Client size of a fixed window size mode (1, 3, 4, 5); mode 2 has none of its own.
QSize WindowClientSize(int windowSizeMode);

// Library holding a face style ("" for the program's own), and the three-letter tags.
QString FaceLibrary(int faceStyle);
QString FaceStyleTag(int faceStyle);
QString FacePipTag(int faceStyle);
QString FaceAceTag(int faceStyle);
QString SuitMarkTag(int faceStyle);
QString BackStyleTag(int backStyle);
bool IsWideFaceStyle(int faceStyle);
int BackCountOfStyle(int backStyle);  // 10 for back styles 8..11, else 7
// "Ch06" .. "Pi5A"; empty for anything that is not a card.
QString CardResourceKey(Card card);
// "Ob01Mo" .. "Ob10XX" for back 1..10.
QString BackPictureName(int index);
// Name of table picture p (1..10) with tint t (0..6), without the size suffix.
QString TablePictureName(int picture, int tint);

// Back shown by a game started on `day` (1..7 by weekday, 7 for mode 1); 0 means "random".
int WeekdayBack(const QDate& day, int backChangeMode, int backStyle);

// A rectangle of the table's pixels in the device pixels of a picture held at `ratio`.
inline QRectF InDevicePixels(const QRect& r, qreal ratio) {
    return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
}

// Whether ApplyWindowSize loads the faces and backs at once, or leaves them for EnsureCardPictures
// (a window that first shows its intro and menu need not wait for 50 pictures).
enum class CardPictures { Now, WhenNeeded };

class CardArt {
public:
    CardArt();

    // Sets the window size and the scales for the selection, reloads the table picture, the faces
    // and the backs. Mode 2 (full screen) uses `fullScreenClient`. With WhenNeeded the card cell is
    // known at once but the faces and backs wait for EnsureCardPictures.
    void ApplyWindowSize(const ArtSelection& selection, QSize fullScreenClient = QSize(),
                         CardPictures cards = CardPictures::Now);
    // Loads the faces and backs a WhenNeeded ApplyWindowSize left out (nothing when they are there);
    // false when a library was missing and the program's own art stands in (the card cell may then
    // change with the face style).
    bool EnsureCardPictures();
    // Device pixels per pixel of the screen the table is shown on (2 on a display at 200 %); taken by
    // the next ApplyWindowSize. The table picture and the cards are then held at device pixels, and
    // the program's own large cards come from their twice-as-large pictures, so they stay sharp.
    void SetPixelRatio(qreal ratio) { pixelRatio_ = std::clamp(ratio, 1.0, 4.0); }
    qreal PixelRatio() const { return pixelRatio_; }

    const ArtSelection& Selection() const { return selection_; }

    QSize ClientSize() const { return client_; }
    double ScaleX() const { return scaleX_; }
    double ScaleY() const { return scaleY_; }
    double Scale() const { return scale_; }
    CardArtSize ArtSize() const { return artSize_; }
    bool WideFaces() const { return wideFaces_; }
    int CardWidth() const { return cardWidth_; }
    int CardHeight() const { return cardHeight_; }
    // True in the 760 x 500 window, where the small pictures are used unscaled.
    bool DesignSize() const { return selection_.WindowSizeMode == 1; }

    // Design length to pixels; design position of an object of design size w (h) to pixels.
    int Scaled(double v) const;
    int MapX(double x, double w) const;
    int MapY(double y, double h) const;
    // Design pixels added to the x of trick cards and turned trump cards (narrow faces stay centred).
    int FaceShift() const;

    // Each returns false when a library was missing and the program's own art was used instead.
    bool LoadCardFaces();
    bool LoadCardBacks();
    bool LoadTableBackground(bool purple);

    // Chosen at the start of each game: with "to change decks" the first game of a run takes the
    // weekday's back and every later game (`laterGame`) the next one, so the back changes from game
    // to game, not between the deals of one game; "always one" keeps the seventh; random styles
    // draw one.
    void ChooseCardBack(const QDate& today, bool laterGame = false);
    int CardBackIndex() const { return backIndex_; }
    int BackCount() const { return backCount_; }

    // A card of the game at the top-left corner of its cell; EmptyCard draws nothing.
    void DrawCard(QPainter& painter, int x, int y, Card card) const;
    // "##", "No", "--", "Fr", "KY", "KN", or "X" + colour letter (b r n g y v a o).
    void DrawSpecial(QPainter& painter, int x, int y, const char* code) const;
    // The back of the current game; turned: quarter-turned for the side seats and the deck.
    void DrawCardBack(QPainter& painter, int x, int y, bool turned = false) const;
    void DrawScaledPng(QPainter& painter, int x, int y, const QImage& image, bool roundCorners, int w,
                       int h) const;

    const QImage& TableBackground() const { return background_; }  // fitted to the client; null when none
    QColor TableColour() const;
    // Paints the table under `area` (window coordinates) with its top-left at `to`: the picture, and
    // the table colour where the picture does not reach.
    void DrawTable(QPainter& painter, QPoint to, const QRect& area) const;

    const QImage& SmallSuitMark(int suitIndex) const;  // 20 x 20, 1 hearts .. 4 spades
    const QImage& LargeSuitMark(int suitIndex) const;

    // One of the program's own pictures; a missing one is a visible stand-in and one warning.
    QImage Picture(const QString& name) const;
    // The picture smoothly resized to `size` (cached; the picture itself when it already fits).
    const QImage& PictureAt(const QString& name, QSize size) const;
    // The table under `area` (window coordinates) with `picture` drawn at the area's top-left, opaque;
    // composed once per area and picture, so a plate or a box shown again is a single copy.
    const QImage& PictureOnTable(const QImage& picture, const QRect& area) const;

    // Shown when a library cannot be opened: language row 93, a space and the file name.
    std::function<void(const QString&)> notice;
    // Reads `resource` from resource library `library` into `image`; false when the library cannot
    // be opened, true with a null image when it lacks the picture (the notice then names both).
    // Unset: no library is available and the program's own art is used. See render/library_pictures.h.
    std::function<bool(const QString& library, const QString& resource, QImage& image)> libraryPictures;

private:
    bool LoadFromLibrary(const QString& library, const QString& resource, QImage& image) const;
    bool LoadOwnPicture(const QString& name, QImage& image) const;
    void ReportMissingLibrary(const QString& library) const;
    void ComputeCardCell();
    void LoadOwnFaces();
    bool LoadLibraryFaces(const QString& library);
    QString BackSuffix() const;
    bool LoadBacksFrom(const QString& library, const QString& tag, int count);
    QImage FitToClient(const QImage& picture) const;
    QImage LargeOwnPicture(const QString& name) const;
    const QImage& ScaledCached(const QImage& image, int w, int h, bool roundCorners) const;
    void DrawSmallOutline(QPainter& painter, int x, int y, int w, int h) const;
    void ClearScaledCache() const;

    ArtSelection selection_;
    QSize client_{760, 500};
    double scaleX_ = 1.0, scaleY_ = 1.0, scale_ = 1.0;
    CardArtSize artSize_ = CardArtSize::Small;
    bool wideFaces_ = true;
    int cardWidth_ = 71, cardHeight_ = 96;
    qreal pixelRatio_ = 1.0;
    bool cardPicturesPending_ = false;
    int backIndex_ = 7;
    int backCount_ = 7;

    std::array<QImage, 37> faces_;        // by card number 1..36
    std::array<QImage, 5> smallMarks_;    // by suit index 1..4
    std::array<QImage, 5> largeMarks_;
    std::array<QImage, 11> backs_;        // 1..10
    std::array<QImage, 11> turnedBacks_;
    QImage background_;

    mutable QString missingResource_;  // picture an opened library lacked, for the notice
    mutable QHash<QString, QImage> pictures_;
    mutable QHash<QString, QImage> fittedPictures_;
    mutable QHash<QString, QImage> scaledCards_;
    mutable QHash<QString, QImage> picturesOnTable_;
};

}  // namespace vardle
