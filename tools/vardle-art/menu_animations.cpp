#include "menu_animations.h"

#include "paint_util.h"
#include "suit_shapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace vardle::art {
namespace {

constexpr QSize SceneSize(160, 200);
constexpr QSizeF CardSize(34, 48);
constexpr double Pi = 3.14159265358979323846;

struct SmallCard {
    Suit suit;
    const char *rank;
};

// A wooden frame round green felt with a soft light in its middle.
void drawTableGround(QPainter &p) {
    QLinearGradient wood(QPointF(0, 0), QPointF(160, 200));
    wood.setColorAt(0, QColor(130, 75, 30));
    wood.setColorAt(1, QColor(80, 40, 15));
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(SceneSize)), wood);
    const QRectF felt(7, 7, 146, 186);
    QRadialGradient cloth(felt.center(), 120);
    cloth.setColorAt(0, QColor(40, 150, 70));
    cloth.setColorAt(1, QColor(10, 80, 35));
    p.setPen(QPen(QColor(40, 20, 5), 2));
    p.setBrush(cloth);
    p.drawRoundedRect(felt, 10, 10);
}

// A small card centred on the origin of the painter's current transform.
void drawCardFace(QPainter &p, const SmallCard &card) {
    const QRectF r(-CardSize.width() / 2, -CardSize.height() / 2, CardSize.width(), CardSize.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(r.translated(1.5, 1.5), 3, 3);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(252, 252, 248));
    p.drawRoundedRect(r, 3, 3);
    const QColor ink = suitInk(card.suit);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(r.left() + 2, r.top() + 1, 14, 12), Qt::AlignCenter, QString::fromLatin1(card.rank));
    drawSuit(p, card.suit, QPointF(r.left() + 9, r.top() + 18), 7);
    drawSuit(p, card.suit, QPointF(3, 6), 16);
}

void drawCardBack(QPainter &p) {
    const QRectF r(-CardSize.width() / 2, -CardSize.height() / 2, CardSize.width(), CardSize.height());
    p.setPen(QPen(QColor(30, 30, 60), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(r, 3, 3);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(60, 80, 190));
    g.setColorAt(1, QColor(20, 30, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
    p.save();
    p.setClipRect(r.adjusted(3, 3, -3, -3));
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    for (double d = -40; d < 40; d += 6) p.drawLine(QPointF(d - 20, -24), QPointF(d + 20, 24));
    p.restore();
}

void placeCard(QPainter &p, QPointF centre, double angle, const SmallCard &card) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    drawCardFace(p, card);
    p.restore();
}

// 0 .. 1 .. 0 with gentle ends, for movements that start and stop softly.
double ease(double t) { return 0.5 - 0.5 * std::cos(Pi * std::clamp(t, 0.0, 1.0)); }

void drawFanScene(QPainter &p, int frame) {
    static const SmallCard hand[] = {{Suit::Spades, "A"}, {Suit::Hearts, "K"}, {Suit::Clubs, "Q"},
                                     {Suit::Diamonds, "J"}, {Suit::Hearts, "10"}};
    // The deck waits at the top; the hand opens wide at frame 0 and closes halfway.
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(80 + i * 1.5, 46 - i * 1.5);
        p.rotate(90);
        drawCardBack(p);
        p.restore();
    }
    const double open = 0.5 + 0.5 * std::cos(2 * Pi * frame / MenuSceneFrames);
    const QPointF pivot(80, 170);
    for (int i = 0; i < 5; ++i) {
        const double angle = (i - 2) * 17.0 * open;
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        p.translate(0, -42);
        drawCardFace(p, hand[i]);
        p.restore();
    }
}

// A few chips in a stack, the topmost with a glint that walks round with the frame.
void drawChipStack(QPainter &p, QPointF base, int chips, const QColor &colour, int frame) {
    for (int i = 0; i < chips; ++i) {
        const QRectF chip(base.x() - 11, base.y() - 7 - i * 3.5, 22, 8);
        p.setPen(QPen(colour.darker(220), 1));
        p.setBrush(i % 2 == 0 ? colour : colour.lighter(125));
        p.drawEllipse(chip);
    }
    const double a = 2 * Pi * frame / MenuSceneFrames;
    const QPointF glint(base.x() + 8 * std::cos(a), base.y() - 3 - (chips - 1) * 3.5 + 2.5 * std::sin(a));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(glint, 2, 1.2);
}

void drawTrickScene(QPainter &p, int frame) {
    static const SmallCard trick[] = {{Suit::Hearts, "A"}, {Suit::Hearts, "9"}, {Suit::Hearts, "Q"}, {Suit::Spades, "7"}};
    static const QPointF from[] = {QPointF(80, 230), QPointF(-30, 110), QPointF(80, -30), QPointF(190, 110)};
    static const QPointF laid[] = {QPointF(80, 138), QPointF(48, 104), QPointF(80, 72), QPointF(112, 106)};
    static const double angles[] = {-4, 80, 6, -78};
    const QPointF pile(128, 168);
    drawChipStack(p, QPointF(26, 40), 5, QColor(200, 30, 30), frame);
    drawChipStack(p, QPointF(46, 30), 3, QColor(30, 80, 200), frame + 12);
    drawChipStack(p, QPointF(134, 40), 4, QColor(230, 190, 40), frame + 25);
    // Frames 0-9 the trick lies; 10-21 it slides to the winner's pile; 22-27 the middle is empty;
    // 28-47 the four cards come in one by one; 48-49 the trick lies again.
    for (int i = 0; i < 4; ++i) {
        QPointF at = laid[i];
        double angle = angles[i];
        if (frame >= 10 && frame < 22) {
            const double t = ease((frame - 10) / 11.0);
            at = laid[i] + (pile - laid[i]) * t;
            angle = angles[i] * (1 - t);
        } else if (frame >= 22 && frame < 28 + i * 5) {
            continue;
        } else if (frame >= 28 && frame < 33 + i * 5) {
            const double t = ease((frame - 28 - i * 5) / 5.0);
            at = from[i] + (laid[i] - from[i]) * t;
        }
        placeCard(p, at, angle, trick[i]);
    }
    // The winner's pile of backs.
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.translate(pile + QPointF(i * 1.5, -i * 1.5));
        p.rotate(8);
        drawCardBack(p);
        p.restore();
    }
}

} // namespace

QImage renderMenuSceneFrame(int scene, int frame) {
    QImage img = blankImage(SceneSize);
    QPainter p(&img);
    prepare(p);
    drawTableGround(p);
    if (scene == 1) drawFanScene(p, frame % MenuSceneFrames);
    else drawTrickScene(p, frame % MenuSceneFrames);
    return img;
}

Animation renderMenuScene(int scene) {
    Animation animation;
    animation.delayMs = 80;
    for (int frame = 0; frame < MenuSceneFrames; ++frame) animation.frames.push_back(renderMenuSceneFrame(scene, frame));
    return animation;
}

Animation renderSiren(bool blue) {
    const QColor light = blue ? QColor(40, 110, 255) : QColor(235, 25, 25);
    Animation animation;
    animation.delayMs = 100;
    for (int frame = 0; frame < SirenFrames; ++frame) {
        QImage img = blankImage(QSize(30, 33));
        QPainter p(&img);
        prepare(p);
        const double turn = 2 * Pi * frame / SirenFrames;
        const double facing = std::cos(turn);  // 1: the lamp's mirror looks at us
        // Rays while the beam faces the viewer.
        if (facing > 0.3) {
            p.setPen(QPen(QColor(light.red(), light.green(), light.blue(), int(200 * facing)), 1.6, Qt::SolidLine, Qt::RoundCap));
            for (double a : {-150.0, -120.0, -90.0, -60.0, -30.0}) {
                const double r = a * Pi / 180;
                p.drawLine(QPointF(15 + 11 * std::cos(r), 16 + 11 * std::sin(r)), QPointF(15 + 14.5 * std::cos(r), 16 + 14.5 * std::sin(r)));
            }
        }
        // The dome, with a bright band where the beam is.
        QPainterPath dome;
        dome.moveTo(6, 26);
        dome.lineTo(6, 17);
        dome.cubicTo(6, 8, 24, 8, 24, 17);
        dome.lineTo(24, 26);
        dome.closeSubpath();
        QLinearGradient glass(QPointF(6, 0), QPointF(24, 0));
        const double beam = std::clamp(0.5 + 0.45 * std::sin(turn), 0.05, 0.95);
        // The dome glows while the mirror faces the viewer and dims while it looks away.
        const QColor body = mix(light.darker(190), light, 0.5 + 0.5 * facing);
        const QColor bright = facing > 0 ? light.lighter(int(130 + 70 * facing)) : body.lighter(130);
        glass.setColorAt(0, body.darker(170));
        glass.setColorAt(std::max(0.0, beam - 0.2), body);
        glass.setColorAt(beam, bright);
        glass.setColorAt(std::min(1.0, beam + 0.2), body);
        glass.setColorAt(1, body.darker(170));
        p.setPen(QPen(light.darker(250), 1));
        p.setBrush(glass);
        p.drawPath(dome);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QRectF(9, 12, 3, 5));
        // The base.
        QLinearGradient metal(QPointF(3, 0), QPointF(27, 0));
        metal.setColorAt(0, QColor(60, 60, 66));
        metal.setColorAt(0.4, QColor(190, 190, 200));
        metal.setColorAt(1, QColor(50, 50, 56));
        p.setPen(QPen(QColor(30, 30, 34), 1));
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(3, 25.5, 24, 6.5), 2, 2);
        p.end();
        animation.frames.push_back(img);
    }
    return animation;
}

} // namespace vardle::art
