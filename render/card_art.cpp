// Window size, scales and the loading of faces, backs and the table picture.
#include "render/card_art.h"

#include "extras/language.h"
#include "platform/library_pictures.h"
#include "platform/resource_library.h"
#include "render/card_art_pixels.h"
#include "render/rounding.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vardle {
namespace {

const QString CardsB = QStringLiteral("QelCards06B.rcc");
const QString BackgroundLibrary = QStringLiteral("QelBackG03.rcc");

double FixedScale(int mode) {
    switch (mode) {
    case 3: return 1.3;
    case 4: return 1.7;
    case 5: return 2.0;
    default: return 1.0;
    }
}

int Clamped(int v, int lo, int hi, int fallback) { return v < lo || v > hi ? fallback : v; }

// Out-of-range selections (a hand-edited settings file) take their defaults.
ArtSelection Sanitised(ArtSelection s) {
    s.CardFaceStyle = Clamped(s.CardFaceStyle, 0, 47, 0);
    s.CardBackStyle = Clamped(s.CardBackStyle, 0, 12, 0);
    s.BackChangeMode = Clamped(s.BackChangeMode, 0, 2, 0);
    s.TableBackground = Clamped(s.TableBackground, 0, 10, 2);
    s.TableBackgroundTint = Clamped(s.TableBackgroundTint, 0, 6, 0);
    s.WindowSizeMode = Clamped(s.WindowSizeMode, 1, 5, 1);
    s.MainMenuDesign = Clamped(s.MainMenuDesign, 0, 1, 0);
    s.TableDesign = Clamped(s.TableDesign, 0, 1, 0);
    s.Language = Clamped(s.Language, 0, LanguageCount - 1, 0);
    return s;
}

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// A picture drawn into a cell of its own size at small size (library pictures may differ by a pixel).
QImage IntoCell(const QImage& picture, QSize cell) {
    if (picture.size() == cell) return Argb(picture);
    QImage out(cell, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawImage(0, 0, picture);
    return out;
}

}  // namespace

CardArt::CardArt() = default;

int CardArt::Scaled(double v) const { return RoundDesign(v * scale_); }

int CardArt::MapX(double x, double w) const {
    return RoundDesign(scaleX_ * x) + RoundDesign((scaleX_ - scale_) * w / 2);
}

int CardArt::MapY(double y, double h) const {
    return RoundDesign(scaleY_ * y) + RoundDesign((scaleY_ - scale_) * h / 2);
}

int CardArt::FaceShift() const { return wideFaces_ || DesignSize() ? 0 : 5; }

void CardArt::ApplyWindowSize(const ArtSelection& selection, QSize fullScreenClient, CardPictures cards) {
    selection_ = Sanitised(selection);
    if (selection_.WindowSizeMode == 2 && fullScreenClient.width() > 0 && fullScreenClient.height() > 0) {
        client_ = fullScreenClient;
        scaleX_ = client_.width() / 760.0;
        scaleY_ = client_.height() / 500.0;
        scale_ = std::min(scaleX_, scaleY_);
    } else {
        // Full screen without a known client area behaves as the design size until it is known.
        if (selection_.WindowSizeMode == 2) selection_.WindowSizeMode = 1;
        client_ = WindowClientSize(selection_.WindowSizeMode);
        scaleX_ = scaleY_ = scale_ = FixedScale(selection_.WindowSizeMode);
    }
    artSize_ = scale_ < 1.3 ? CardArtSize::Small : scale_ < 2.0 ? CardArtSize::Medium : CardArtSize::Large;
    LoadTableBackground(selection_.MainMenuDesign == 1);
    cardPicturesPending_ = cards == CardPictures::WhenNeeded;
    if (cardPicturesPending_) {
        wideFaces_ = IsWideFaceStyle(selection_.CardFaceStyle);
        ComputeCardCell();
        return;
    }
    LoadCardFaces();
}

bool CardArt::EnsureCardPictures() {
    if (!cardPicturesPending_) return true;
    cardPicturesPending_ = false;
    return LoadCardFaces();
}

void CardArt::ComputeCardCell() {
    switch (artSize_) {
    case CardArtSize::Small:
        cardWidth_ = 71;
        cardHeight_ = 96;
        break;
    case CardArtSize::Medium:
        cardWidth_ = Scaled(wideFaces_ ? 71 : 61);
        cardHeight_ = Scaled(96);
        break;
    case CardArtSize::Large:
        cardWidth_ = wideFaces_ ? 146 : 126;
        cardHeight_ = 198;
        break;
    }
}

bool CardArt::LoadFromLibrary(const QString& library, const QString& resource, QImage& image) const {
    if (library.isEmpty()) {
        image = Picture(resource);
        return true;
    }
    missingResource_.clear();
    if (!libraryPictures || !libraryPictures(library, resource, image)) return false;
    if (!image.isNull()) return true;
    missingResource_ = resource;  // the library opened but lacks this picture: fall back as if missing
    return false;
}

void CardArt::ReportMissingLibrary(const QString& library) const {
    const QString missing = missingResource_.isEmpty() ? library : library + QLatin1Char('/') + missingResource_;
    missingResource_.clear();
    const QString text = LangText(CantFindFileRow, selection_.Language) + QLatin1Char(' ') + missing;
    if (notice)
        notice(text);
    else
        qWarning("%s", qPrintable(text));
}

void CardArt::ClearScaledCache() const {
    scaledCards_.clear();
    fittedPictures_.clear();
    picturesOnTable_.clear();
}

// ---- Faces ------------------------------------------------------------------------------------

void CardArt::LoadOwnFaces() {
    const bool small = artSize_ == CardArtSize::Small;
    const QString suffix = small ? QString() : QStringLiteral("B");
    for (int n = 1; n <= 36; ++n) {
        const QString name = CardResourceKey(CardFromNumber(n)) + suffix;
        faces_[n] = small ? IntoCell(Picture(name), QSize(69, 94)) : LargeOwnPicture(name);
    }
    static const char* markKeys[5] = {"", "Cher", "Bubi", "Kres", "Piki"};
    for (int s = 1; s <= 4; ++s) {
        smallMarks_[s] = IntoCell(Picture(QString::fromLatin1(markKeys[s])), QSize(20, 20));
        largeMarks_[s] = Argb(Picture(QString::fromLatin1(markKeys[s]) + QStringLiteral("B")));
    }
}

// Library faces: all 36 pictures and the marks, or false when the library cannot be opened.
bool CardArt::LoadLibraryFaces(const QString& library) {
    const int style = selection_.CardFaceStyle;
    const bool small = artSize_ == CardArtSize::Small;
    const QString suffix = small ? QString() : QStringLiteral("B");
    std::array<QImage, 37> faces;
    for (int n = 1; n <= 36; ++n) {
        const Card card = CardFromNumber(n);
        const int value = CardValue(card);
        const QString tag = value <= 5 ? FacePipTag(style) : value == 9 ? FaceAceTag(style) : FaceStyleTag(style);
        QImage picture;
        if (!LoadFromLibrary(library, CardResourceKey(card) + tag + suffix, picture)) return false;
        faces[n] = small ? IntoCell(picture, QSize(69, 94)) : Argb(picture);
        // Library faces are stored with one ellipse inverted; turn it back.
        InvertEllipse(faces[n], StoredFaceEllipse(small, IsWideFaceStyle(style)));
    }
    static const char* markKeys[5] = {"", "Cher", "Bubi", "Kres", "Piki"};
    std::array<QImage, 5> smallMarks, largeMarks;
    for (int s = 1; s <= 4; ++s) {
        QImage mark, large;
        const QString key = QString::fromLatin1(markKeys[s]);
        if (!LoadFromLibrary(library, key + SuitMarkTag(style), mark)) return false;
        if (!LoadFromLibrary(library, key + FacePipTag(style) + QStringLiteral("B"), large)) return false;
        smallMarks[s] = SilverKeyed(mark, style == 26 && s == 2);
        largeMarks[s] = Argb(large);
    }
    faces_ = faces;
    smallMarks_ = smallMarks;
    largeMarks_ = largeMarks;
    return true;
}

bool CardArt::LoadCardFaces() {
    ClearScaledCache();
    bool ok = true;
    const QString library = FaceLibrary(selection_.CardFaceStyle);
    if (!library.isEmpty() && !LoadLibraryFaces(library)) {
        ReportMissingLibrary(library);
        selection_.CardFaceStyle = 0;
        ok = false;
    }
    if (selection_.CardFaceStyle == 0) LoadOwnFaces();
    wideFaces_ = IsWideFaceStyle(selection_.CardFaceStyle);
    ComputeCardCell();
    const bool backsOk = LoadCardBacks();
    return ok && backsOk;
}

// ---- Backs ------------------------------------------------------------------------------------

QString CardArt::BackSuffix() const {
    if (artSize_ == CardArtSize::Small) return {};
    return wideFaces_ ? QStringLiteral("B") : QStringLiteral("U");
}

bool CardArt::LoadBacksFrom(const QString& library, const QString& tag, int count) {
    const bool small = artSize_ == CardArtSize::Small;
    const QString suffix = BackSuffix();
    std::array<QImage, 11> backs, turned;
    for (int i = 1; i <= count; ++i) {
        if (library.isEmpty() && !small) {
            backs[i] = LargeOwnPicture(BackPictureName(i) + suffix);
            turned[i] = LargeOwnPicture(BackPictureName(i) + QStringLiteral("R") + suffix);
            continue;
        }
        QImage upright, side;
        if (!LoadFromLibrary(library, BackPictureName(i) + tag + suffix, upright)) return false;
        if (!LoadFromLibrary(library, BackPictureName(i) + tag + QStringLiteral("R") + suffix, side)) return false;
        backs[i] = small ? IntoCell(upright, QSize(69, 94)) : Argb(upright);
        turned[i] = small ? IntoCell(side, QSize(94, 69)) : Argb(side);
    }
    backs_ = backs;
    turnedBacks_ = turned;
    backCount_ = count;
    return true;
}

bool CardArt::LoadCardBacks() {
    ClearScaledCache();
    const int style = selection_.CardBackStyle;
    const bool ownServes = style == 0 && (wideFaces_ || artSize_ == CardArtSize::Small);
    if (!ownServes && LoadBacksFrom(CardsB, BackStyleTag(style), BackCountOfStyle(style))) {
        backIndex_ = std::clamp(backIndex_, 1, backCount_);
        return true;
    }
    bool ok = true;
    if (!ownServes) {
        ReportMissingLibrary(CardsB);
        ok = false;
        selection_.CardBackStyle = 0;
        if (style == 0) {
            // The narrow faces have no backs of their own here: go back to the program's faces,
            // which reload these backs in turn.
            selection_.CardFaceStyle = 0;
            LoadCardFaces();
            return false;
        }
    }
    LoadBacksFrom(QString(), QString(), 7);
    backIndex_ = std::clamp(backIndex_, 1, backCount_);
    return ok;
}

void CardArt::ChooseCardBack(const QDate& today, bool laterGame) {
    const int back = WeekdayBack(today, selection_.BackChangeMode, selection_.CardBackStyle);
    if (back == 0) {
        // A fresh generator per game, seeded from the system, as the random backs are meant to be.
        QRandomGenerator generator(QRandomGenerator::system()->generate());
        backIndex_ = generator.bounded(1, backCount_ + 1);
    } else if (selection_.BackChangeMode == 0 && laterGame) {
        backIndex_ = std::clamp(backIndex_, 1, backCount_) % backCount_ + 1;
    } else {
        backIndex_ = std::clamp(back, 1, backCount_);
    }
}

// ---- Table picture ----------------------------------------------------------------------------

bool CardArt::LoadTableBackground(bool purple) {
    ClearScaledCache();
    bool ok = true;
    background_ = QImage();
    if (purple) {
        QImage picture;
        if (LoadFromLibrary(GraphicsLibrary, QStringLiteral("BGLilu"), picture)) {
            background_ = FitToClient(picture);
            return true;
        }
        ReportMissingLibrary(ResourceLibraryFileName(GraphicsLibrary));
        selection_.AuxDesignPurple = selection_.MainMenuDesign = selection_.TableDesign = 0;
        ok = false;
    }
    if (selection_.TableBackground == 0) return ok;
    const QString suffix = DesignSize() ? QString() : QStringLiteral("B");
    QImage picture;
    const bool own = selection_.TableBackground == 2 && selection_.TableBackgroundTint == 0;
    if (!own) {
        const QString name = TablePictureName(selection_.TableBackground, selection_.TableBackgroundTint);
        if (!LoadFromLibrary(BackgroundLibrary, name + suffix, picture)) {
            ReportMissingLibrary(BackgroundLibrary);
            selection_.TableBackground = 2;
            selection_.TableBackgroundTint = 0;
            ok = false;
        }
    }
    if (picture.isNull() && !LoadOwnPicture(QStringLiteral("FonG") + suffix, picture)) return ok;
    background_ = FitToClient(picture);
    return ok;
}

QImage CardArt::FitToClient(const QImage& picture) const {
    // The design size shows the picture as it is; the larger windows stretch it once, to the
    // device pixels of the screen.
    const QSize pixels = DesignSize() && pixelRatio_ == 1.0 ? picture.size() : client_ * pixelRatio_;
    QImage fitted = picture.size() == pixels ? picture
                                             : picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    fitted = fitted.convertToFormat(QImage::Format_RGB32);
    fitted.setDevicePixelRatio(pixelRatio_);
    return fitted;
}

// A large card of the program's own: at a ratio above 1 its twice-as-large twin when there is one.
QImage CardArt::LargeOwnPicture(const QString& name) const {
    if (pixelRatio_ > 1.0) {
        QImage sharper(QStringLiteral(":/art/") + name + QStringLiteral("@2x.png"));
        if (!sharper.isNull()) {
            sharper = Argb(sharper);
            sharper.setDevicePixelRatio(2.0);
            return sharper;
        }
    }
    return Argb(Picture(name));
}

void CardArt::DrawTable(QPainter& painter, QPoint to, const QRect& area) const {
    const QRect covered =
        background_.isNull() ? QRect() : area.intersected(QRect(QPoint(0, 0), background_.deviceIndependentSize().toSize()));
    if (covered != area) painter.fillRect(QRect(to, area.size()), TableColour());
    if (covered.isEmpty()) return;
    painter.drawImage(QRectF(to + covered.topLeft() - area.topLeft(), covered.size()), background_,
                      InDevicePixels(covered, background_.devicePixelRatio()));
}

QColor CardArt::TableColour() const {
    static const QColor tints[7] = {{0, 128, 0},   {128, 0, 0},   {128, 64, 0}, {128, 128, 0},
                                    {0, 128, 128}, {0, 0, 128}, {128, 0, 128}};
    QColor colour = tints[std::clamp(selection_.TableBackgroundTint, 0, 6)];
    if (selection_.TableBackground == 0) colour = QColor(0, 128, 0);
    if (selection_.MainMenuDesign == 1) colour = QColor(120, 0, 200);
    return colour;
}

// ---- The program's own pictures ---------------------------------------------------------------

bool CardArt::LoadOwnPicture(const QString& name, QImage& image) const {
    const bool jpeg = name == QLatin1String("FonG") || name == QLatin1String("FonGB");
    const QString path = QStringLiteral(":/art/") + name + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    image = QImage(path);
    if (!image.isNull()) return true;
    static QSet<QString> warned;
    if (!warned.contains(name)) {
        warned.insert(name);
        qWarning("Picture %s is missing from the program's resources", qPrintable(name));
    }
    return false;
}

QImage CardArt::Picture(const QString& name) const {
    auto it = pictures_.constFind(name);
    if (it != pictures_.constEnd()) return *it;
    QImage image;
    if (!LoadOwnPicture(name, image)) image = MissingPictureStandIn();
    return *pictures_.insert(name, Argb(image));
}

const QImage& CardArt::PictureAt(const QString& name, QSize size) const {
    const QString key = name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto it = fittedPictures_.constFind(key);
    if (it != fittedPictures_.constEnd()) return *it;
    const QImage picture = Picture(name);
    QImage fitted = picture.size() == size || size.isEmpty()
                        ? picture
                        : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return *fittedPictures_.insert(key, fitted);
}

const QImage& CardArt::PictureOnTable(const QImage& picture, const QRect& area) const {
    const QString key = QStringLiteral("%1:%2,%3:%4x%5")
                            .arg(picture.cacheKey())
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height());
    auto it = picturesOnTable_.constFind(key);
    if (it != picturesOnTable_.constEnd()) return *it;
    QImage composed(area.size().expandedTo(QSize(1, 1)) * pixelRatio_, QImage::Format_RGB32);
    composed.setDevicePixelRatio(pixelRatio_);
    QPainter p(&composed);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawTable(p, QPoint(0, 0), area);
    p.drawImage(0, 0, picture);
    p.end();
    return *picturesOnTable_.insert(key, composed);
}

const QImage& CardArt::SmallSuitMark(int suitIndex) const {
    static const QImage none;
    return suitIndex >= 1 && suitIndex <= 4 ? smallMarks_[suitIndex] : none;
}

const QImage& CardArt::LargeSuitMark(int suitIndex) const {
    static const QImage none;
    return suitIndex >= 1 && suitIndex <= 4 ? largeMarks_[suitIndex] : none;
}

}  // namespace vardle
