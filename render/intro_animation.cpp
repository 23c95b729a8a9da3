#include "render/intro_animation.h"

#include "extras/language.h"
#include "render/table_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace vardle {

namespace {

constexpr std::array<const char*, LanguageCount> Credits = {
    "By the Vardle team", "Команда Vardle", "Vom Vardle-Team", "Par l`équipe Vardle", "Por el equipo Vardle",
    "Vardle 團隊出品", "Dal team Vardle", "Tým Vardle", "Vardle チーム制作", "Vardle 팀 제작",
};

constexpr std::array<const char*, LanguageCount> ReleaseDates = {
    "October 18, 2022", "18 октября 2022", "18. Oktober 2022", "18 octobre 2022", "18 de octubre de 2022",
    "2022年10月18日", "18 ottobre 2022", "18. října 2022", "2022年10月18日", "2022년 10월 18일",
};

// Letter k (1-based) takes palette slot LetterSlots[k - 1] (1-based).
constexpr std::array<int, IntroTitleMostLetters> LetterSlots = {9, 8, 7, 6, 5, 4, 3, 2, 1, 10};

constexpr std::array<QRgb, IntroPaletteSlots> StartPalette = {
    qRgb(128, 0, 0), qRgb(0, 0, 255),   qRgb(255, 255, 0),  qRgb(0, 128, 0), qRgb(255, 0, 0),
    qRgb(0, 0, 128), qRgb(255, 128, 64), qRgb(0, 255, 255), qRgb(128, 0, 128), qRgb(0, 255, 0),
};

constexpr std::array<QPoint, IntroSpriteCount> StartSprites = {
    QPoint(155, 68), QPoint(550, 68), QPoint(155, 362), QPoint(550, 362)};

const QColor Silver(192, 192, 192);
constexpr int TitleTop = 175;
constexpr int TitleHeight = 44;
// The room between the logos (at 250 and 445, their coins 10 pixels in) for the date line.
constexpr int DateLineWidth = 150;

QString InLanguage(const std::array<const char*, LanguageCount>& texts, int language) {
    return QString::fromUtf8(texts[language >= 0 && language < LanguageCount ? language : LangEnglish]);
}

bool IsWideLetter(QChar c) { return QStringLiteral("WMМЖЮ").contains(c); }
bool IsNarrowLetter(QChar c) { return c == u'I' || c == QChar(0x00CD); }  // "I", "Í"

// A raised two-pixel edge, then 5 pixels inside a sunken one.
void DrawBevelledPanel(QPainter& p, QRect panel) {
    p.fillRect(panel, Silver);
    auto edge = [&p](QRect r, QColor lightSide, QColor darkSide) {
        for (int i = 0; i < 2; ++i) {
            const QRect ring = r.adjusted(i, i, -i, -i);
            p.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), lightSide);
            p.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), lightSide);
            p.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), darkSide);
            p.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), darkSide);
        }
    };
    edge(panel, Qt::white, Qt::black);
    edge(panel.adjusted(5, 5, -5, -5), Qt::black, Qt::white);
}

QFont IntroFont(const QString& face, int pixelSize, bool bold, int language) {
    QFont font(LanguageFace(face, language));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QString IntroTitle(int) { return QStringLiteral("VARDLE"); }
QString IntroCredit(int language) { return InLanguage(Credits, language); }
QString IntroReleaseDate(int language) { return InLanguage(ReleaseDates, language); }

std::vector<int> IntroLetterXs(const QString& title) {
    const int n = int(std::min<qsizetype>(title.size(), IntroTitleMostLetters));
    int start = 381 - 13 * n;
    std::vector<int> shift(n, 0);
    auto shiftLater = [&shift, n](int k, int by) {
        for (int later = k + 1; later < n; ++later) shift[later] += by;
    };
    for (int k = 0; k < n; ++k) {
        const QChar c = title[k];
        if (IsWideLetter(c)) {
            shiftLater(k, 8);
            start -= 5;
        } else if (c == u'Q') {
            shiftLater(k, 6);
            start -= 4;
        } else if (IsNarrowLetter(c)) {
            shiftLater(k, -12);
            start += 6;
            shift[k] += 3;
        } else if (c == u'-') {
            shiftLater(k, -10);
            start += 6;
            shift[k] += 3;
        }
    }
    std::vector<int> xs(n);
    for (int k = 0; k < n; ++k) xs[k] = start + 26 * k + shift[k];
    return xs;
}

QPoint NextRingPosition(QPoint at) {
    const QPoint tl = IntroRingTopLeft, br = IntroRingBottomRight;
    if (at.y() == tl.y() && at.x() < br.x()) return at + QPoint(1, 0);
    if (at.x() == br.x() && at.y() < br.y()) return at + QPoint(0, 1);
    if (at.y() == br.y() && at.x() > tl.x()) return at - QPoint(1, 0);
    if (at.x() == tl.x() && at.y() > tl.y()) return at - QPoint(0, 1);
    return at;  // off the ring: stays
}

IntroAnimation::IntroAnimation(const QString& title, int language, const std::array<QImage, IntroSpriteCount>& sprites,
                               const QImage& logo, const QString& version)
    : title_(title.left(IntroTitleMostLetters)),
      titleFont_(IntroFont(QStringLiteral("Arial"), 38, true, LangEnglish)),  // a 44-pixel line
      letterXs_(IntroLetterXs(title_)),
      spritePictures_(sprites),
      sprites_(StartSprites) {
    for (int slot = 0; slot < IntroPaletteSlots; ++slot) palette_[slot] = QColor(StartPalette[slot]);
    DrawBackground(logo, language, version);
    DrawSprites();
}

QColor IntroAnimation::LetterColour(int k) const { return palette_[LetterSlots[(k - 1) % IntroTitleMostLetters] - 1]; }

std::vector<QRect> IntroAnimation::TickAreas() const {
    std::vector<QRect> areas{QRect(230, TitleTop, 300, TitleHeight + 4)};
    for (QPoint at : sprites_) areas.push_back(QRect(at - QPoint(1, 1), IntroSpriteSize + QSize(2, 2)));
    return areas;
}

void IntroAnimation::DrawBackground(const QImage& logo, int language, const QString& version) {
    card_ = QImage(IntroCardSize, QImage::Format_RGB32);
    card_.fill(Qt::black);
    QPainter p(&card_);
    DrawBevelledPanel(p, QRect(QPoint(130, 50), QPoint(630, 450)));
    DrawBevelledPanel(p, QRect(QPoint(230, 150), QPoint(530, 350)));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont lines = IntroFont(QStringLiteral("Comic Sans MS"), 20, false, language);  // a 24-pixel line
    auto centred = [&p, &lines](int y, QColor colour, const QString& text) {
        p.setFont(lines);
        p.setPen(colour);
        p.drawText(QRect(230, y, 300, 24), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    centred(240, QColor(255, 0, 0), IntroCredit(language));
    // The date line passes between the two logos: a long date is set smaller to keep clear of them.
    QFont dateFont = lines;
    while (dateFont.pixelSize() > 12 && QFontMetrics(dateFont).horizontalAdvance(IntroReleaseDate(language)) > DateLineWidth)
        dateFont.setPixelSize(dateFont.pixelSize() - 1);
    p.setFont(dateFont);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(230, 265, 300, 24), Qt::AlignHCenter | Qt::AlignTop, IntroReleaseDate(language));
    centred(315, QColor(0, 100, 100), version);
    if (!logo.isNull()) {
        p.drawImage(QPoint(250, 270), logo);
        p.drawImage(QPoint(445, 270), logo);
    }
}

void IntroAnimation::DrawTitle() {
    QPainter p(&card_);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(titleFont_);
    for (size_t i = 0; i < letterXs_.size(); ++i) {
        p.setPen(LetterColour(int(i) + 1));
        p.drawText(QRect(letterXs_[i], TitleTop, 40, TitleHeight), Qt::AlignLeft | Qt::AlignTop, title_.at(qsizetype(i)));
    }
}

void IntroAnimation::DrawSprites() {
    QPainter p(&card_);
    for (int k = 0; k < IntroSpriteCount; ++k) {
        // The silver ground of a sprite covers the pixel it has left.
        p.fillRect(QRect(sprites_[k], IntroSpriteSize), Silver);
        if (!spritePictures_[k].isNull()) p.drawImage(sprites_[k], spritePictures_[k]);
    }
}

void IntroAnimation::Tick() {
    DrawTitle();
    if (tickCounter_ == 10) {
        tickCounter_ = 0;
        const QColor first = palette_[0];
        for (int slot = 0; slot + 1 < IntroPaletteSlots; ++slot) palette_[slot] = palette_[slot + 1];
        palette_[IntroPaletteSlots - 1] = first;
    }
    ++tickCounter_;
    DrawSprites();
    for (QPoint& at : sprites_) at = NextRingPosition(at);
}

}  // namespace vardle
