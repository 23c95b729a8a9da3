#include "menu_titles.h"

#include "paint_util.h"
#include "suit_shapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <array>

namespace vardle::art {
namespace {

struct LanguageTexts {
    const char *code;
    const char *name;
    const char *cardGame;
    const char *eliteClub;
    const char *networkClub;
};

const std::array<LanguageTexts, 8> &languageTexts() {
    static const std::array<LanguageTexts, 8> texts{{
        {"Eng", "Vardle", "card game", "Elite club", "Network club"},
        {"Rus", "Вардле", "карточная игра", "Элитный клуб", "Сетевой клуб"},
        {"Deu", "Vardle", "Kartenspiel", "Elite-Club", "Netzwerk-Club"},
        {"Fra", "Vardle", "jeu de cartes", "Club d'élite", "Club en réseau"},
        {"Spa", "Vardle", "juego de cartas", "Club de élite", "Club en red"},
        {"Chi", "瓦德勒", "纸牌游戏", "精英俱乐部", "网络俱乐部"},
        {"Ita", "Vardle", "gioco di carte", "Club d'élite", "Club in rete"},
        {"Cze", "Vardle", "karetní hra", "Elitní klub", "Síťový klub"},
    }};
    return texts;
}

const LanguageTexts &textsFor(const QString &code) {
    for (const LanguageTexts &t : languageTexts())
        if (code == QLatin1String(t.code)) return t;
    return languageTexts().front();
}

// A face that holds the script: the serif of the Latin and Cyrillic texts lacks the Chinese signs.
QFont letteringFont(const QString &code) {
    QFont font(code == QLatin1String("Chi") ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("DejaVu Serif"));
    font.setPixelSize(100);
    font.setWeight(QFont::Black);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// The text's outline scaled to fit `box` (keeping its proportions) and centred in it.
QPainterPath fittedText(const QString &text, const QFont &font, const QRectF &box) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty()) return path;
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

struct LetterColours {
    QColor light, middle, dark, outline, shadow;
};

const LetterColours Gold{QColor(255, 246, 170), QColor(230, 176, 40), QColor(140, 84, 10), QColor(70, 36, 0),
                         QColor(0, 0, 0, 110)};
const LetterColours Red{QColor(255, 120, 100), QColor(214, 10, 30), QColor(128, 0, 8), QColor(70, 0, 0),
                        QColor(40, 0, 0, 120)};

// Shadow, dark outline, a vertical gradient over the letters and a thin light edge at their top.
void drawLettering(QPainter &p, const QPainterPath &letters, const LetterColours &c, double outline) {
    const QRectF b = letters.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(c.shadow);
    p.drawPath(letters.translated(outline * 0.8, outline * 0.8));
    p.setPen(QPen(c.outline, outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    QLinearGradient fill(b.topLeft(), b.bottomLeft());
    fill.setColorAt(0, c.light);
    fill.setColorAt(0.45, c.middle);
    fill.setColorAt(0.55, c.middle.darker(112));
    fill.setColorAt(1, c.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(letters);
    p.save();
    p.setClipPath(letters);
    p.setPen(QPen(c.light, std::max(1.0, outline * 0.5)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters.translated(0, outline * 0.6));
    p.restore();
}

// A thin tapering rule with a diamond in its middle, as under the caption's name.
void drawRule(QPainter &p, QPointF from, QPointF to, const QColor &colour) {
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 0));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(QPen(QBrush(g), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

} // namespace

const QStringList &menuLanguageCodes() {
    static const QStringList codes = [] {
        QStringList list;
        for (const LanguageTexts &t : languageTexts()) list << QLatin1String(t.code);
        return list;
    }();
    return codes;
}

QImage renderMenuTitle() {
    QImage img = blankImage(QSize(600, 180));
    QPainter p(&img);
    prepare(p);
    QFont font = letteringFont(QStringLiteral("Eng"));
    font.setItalic(true);
    const QPainterPath letters = fittedText(QStringLiteral("Vardle"), font, QRectF(90, 18, 420, 128));
    // Flourishes: a swash under the name ending in curls, and a suit mark at each end.
    QPainterPath swash;
    swash.moveTo(70, 150);
    swash.cubicTo(200, 178, 400, 178, 530, 150);
    swash.moveTo(70, 150);
    swash.cubicTo(40, 140, 40, 118, 60, 118);
    swash.moveTo(530, 150);
    swash.cubicTo(560, 140, 560, 118, 540, 118);
    p.setPen(QPen(Gold.outline, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(swash);
    p.setPen(QPen(Gold.middle, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(swash);
    drawSuit(p, Suit::Hearts, QPointF(48, 70), 46, QColor(200, 20, 30));
    drawSuit(p, Suit::Spades, QPointF(552, 70), 46, QColor(30, 24, 20));
    drawLettering(p, letters, Gold, 4);
    return img;
}

QImage renderCaption(const QString &code) {
    const LanguageTexts &t = textsFor(code);
    QImage img = blankImage(QSize(800, 140));
    QPainter p(&img);
    prepare(p);
    const QFont font = letteringFont(code);
    drawLettering(p, fittedText(QString::fromUtf8(t.name), font, QRectF(150, 6, 500, 88)), Red, 3.5);
    drawRule(p, QPointF(120, 104), QPointF(680, 104), Red.dark);
    drawLettering(p, fittedText(QString::fromUtf8(t.cardGame), font, QRectF(220, 108, 360, 28)), Red, 1.5);
    return img;
}

QImage renderClubBanner(const QString &code, bool network) {
    const LanguageTexts &t = textsFor(code);
    QImage img = blankImage(QSize(700, 80));
    QPainter p(&img);
    prepare(p);
    const QString text = QString::fromUtf8(network ? t.networkClub : t.eliteClub);
    drawLettering(p, fittedText(text, letteringFont(code), QRectF(70, 8, 560, 62)), Red, 2.5);
    // A small card mark at each side: diamonds for the elite club, clubs for the network club.
    const Suit mark = network ? Suit::Clubs : Suit::Diamonds;
    drawSuit(p, mark, QPointF(36, 40), 36, Red.middle);
    drawSuit(p, mark, QPointF(664, 40), 36, Red.middle);
    return img;
}

} // namespace vardle::art
