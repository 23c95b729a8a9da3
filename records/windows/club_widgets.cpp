#include <QLabel>
#include "records/windows/club_widgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <cstring>

#include "render/cards_button.h"
#include "render/table_painter.h"
#include "records/settings.h"

namespace vardle {
namespace {

constexpr int FrameCount = 36;
constexpr int FrameMilliseconds = 80;

bool PurpleDesign() { return CurrentSettings().AuxDesignPurple != 0; }

int HeadingHeight(bool purple, int gray) {
    if (purple) return 60;
    if (gray == 1) return 48;
    if (gray == 3) return 90;
    return 64;
}

QFont HeadingFont(int pixels) {
    QFont font(LanguageFace(QStringLiteral("Comic Sans MS"), CurrentSettings().Language));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void PaintStrip(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillRect(r, fill);
}

// Red ribbons across the strip, the third gray design.
void PaintRibbons(QPainter& p, const QRect& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 20, 20));
    p.drawRect(QRect(r.left(), r.top() + 8, r.width(), 10));
    p.drawRect(QRect(r.left(), r.bottom() - 17, r.width(), 10));
}

// A five-pointed star centred on `c`.
QPainterPath Star(QPointF c, double outer, double inner, double turn) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = turn + i * M_PI / 5 - M_PI / 2;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    return path;
}

void PaintCup(QPainter& p, const QRectF& r) {
    QLinearGradient gold(r.topLeft(), r.topRight());
    gold.setColorAt(0, QColor(150, 110, 10));
    gold.setColorAt(0.45, QColor(255, 225, 90));
    gold.setColorAt(1, QColor(150, 110, 10));
    p.setPen(QPen(QColor(110, 80, 0), 1.5));
    p.setBrush(gold);
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    QPainterPath bowl;
    bowl.moveTo(x + 0.2 * w, y + 0.25 * h);
    bowl.lineTo(x + 0.8 * w, y + 0.25 * h);
    bowl.cubicTo(x + 0.8 * w, y + 0.6 * h, x + 0.6 * w, y + 0.68 * h, x + 0.5 * w, y + 0.68 * h);
    bowl.cubicTo(x + 0.4 * w, y + 0.68 * h, x + 0.2 * w, y + 0.6 * h, x + 0.2 * w, y + 0.25 * h);
    p.drawPath(bowl);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 160, 30), 0.06 * w));
    p.drawArc(QRectF(x + 0.08 * w, y + 0.3 * h, 0.2 * w, 0.22 * h), 90 * 16, 180 * 16);
    p.drawArc(QRectF(x + 0.72 * w, y + 0.3 * h, 0.2 * w, 0.22 * h), -90 * 16, 180 * 16);
    p.setPen(QPen(QColor(110, 80, 0), 1.5));
    p.setBrush(gold);
    p.drawRect(QRectF(x + 0.45 * w, y + 0.68 * h, 0.1 * w, 0.12 * h));
    p.drawRoundedRect(QRectF(x + 0.3 * w, y + 0.8 * h, 0.4 * w, 0.1 * h), 3, 3);
}

// Bars of a little score chart, rising and falling with the frame.
void PaintScoreBoard(QPainter& p, const QRectF& r, int frame) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(250, 250, 240));
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 6, 6);
    const QColor colours[] = {QColor(200, 30, 30), QColor(30, 120, 30), QColor(30, 60, 180), QColor(220, 160, 0)};
    const double left = r.left() + 14, bottom = r.bottom() - 14, barWidth = (r.width() - 36) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const double phase = 2 * M_PI * (frame + i * 9) / FrameCount;
        const double height = (0.35 + 0.25 * (1 + std::sin(phase))) * (r.height() - 32);
        p.setPen(Qt::NoPen);
        p.setBrush(colours[i]);
        p.drawRect(QRectF(left + i * (barWidth + 2), bottom - height, barWidth, height));
    }
}

}  // namespace

// ---- Heading -----------------------------------------------------------------------------------

ClubHeading::ClubHeading(QWidget* parent)
    : QWidget(parent), purple_(PurpleDesign()), gray_(CurrentSettings().AuxDesignGray) {
    setFixedHeight(HeadingHeight(purple_, gray_));
    setMinimumWidth(200);
}

void ClubHeading::SetTitle(const QString& title) {
    title_ = title;
    updateGeometry();
    update();
}

QSize ClubHeading::sizeHint() const {
    const QFont font = HeadingFont(height() >= 60 ? 24 : 20);
    return QSize(QFontMetrics(font).horizontalAdvance(title_.toUpper()) + 40, height());
}

void ClubHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect();
    QString text = title_;
    QColor textColour = Qt::black;
    if (purple_) {
        PaintStrip(p, r, QColor(90, 0, 110), QColor(20, 0, 30));
        textColour = QColor(255, 220, 0);
    } else if (gray_ == 1) {
        PaintStrip(p, r, QColor(235, 235, 235), QColor(190, 190, 190));
    } else {
        PaintStrip(p, r, QColor(110, 110, 110), QColor(40, 40, 40));
        if (gray_ == 3) PaintRibbons(p, r);
        text = text.toUpper();
        textColour = QColor(255, 220, 0);
    }
    p.setFont(HeadingFont(r.height() >= 60 ? 24 : 20));
    p.setPen(textColour);
    p.drawText(r, Qt::AlignCenter, text);
}

// ---- Design ------------------------------------------------------------------------------------

void ApplyAuxDesign(QDialog* dialog) {
    QPalette palette = dialog->palette();
    if (PurpleDesign()) {
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, QColor(255, 220, 0));
    } else {
        palette.setColor(QPalette::Window, QColor(240, 240, 240));
        palette.setColor(QPalette::WindowText, Qt::black);
    }
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

QColor AuxTextColour() { return PurpleDesign() ? QColor(255, 220, 0) : QColor(Qt::black); }

QLabel* AuxLabel(QWidget* parent, const QString& text, const QColor& colour, int pixels, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

TQelCardsButton* MakeAuxButton(const QString& caption, QWidget* parent) {
    auto* button = new TQelCardsButton(caption, parent);
    if (PurpleDesign()) {
        button->SetColorSB(DCards);
    } else {
        button->SetColorSB(DRed);
        button->SetFontColor(Qt::white);
    }
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setMinimumWidth(100);
    return button;
}

// ---- Pictures ----------------------------------------------------------------------------------

QPixmap ClubEmblemPicture(ClubGameKind kind, int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    struct Look {
        QColor ground;
        const char* mark;
    };
    static const Look looks[] = {
        {QColor(20, 110, 40), "PC"},    // local club
        {QColor(20, 60, 150), "LAN"},   // network club
        {QColor(150, 20, 20), "\xe2\x98\x85"},  // online rating: a star
        {QColor(120, 40, 140), "T"},    // tournament
    };
    const Look& look = looks[static_cast<int>(kind)];
    QRadialGradient ground(QPointF(size * 0.35, size * 0.3), size * 0.7);
    ground.setColorAt(0, look.ground.lighter(170));
    ground.setColorAt(1, look.ground);
    p.setPen(QPen(QColor(200, 160, 30), std::max(2, size / 16)));
    p.setBrush(ground);
    const double inset = size * 0.06;
    p.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(static_cast<int>(size * (std::strlen(look.mark) > 2 ? 0.3 : 0.42)));
    p.setFont(font);
    p.setPen(QColor(255, 235, 150));
    p.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(look.mark));
    return picture;
}

QPixmap AccountLampPicture(int accountState, int diameter) {
    QPixmap picture(diameter, diameter);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = accountState >= 3 ? QColor(20, 190, 40) : accountState == 2 ? QColor(240, 210, 0) : QColor(220, 20, 20);
    QRadialGradient glass(QPointF(diameter * 0.35, diameter * 0.3), diameter * 0.6);
    glass.setColorAt(0, Qt::white);
    glass.setColorAt(0.3, colour.lighter(130));
    glass.setColorAt(1, colour.darker(160));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(glass);
    p.drawEllipse(QRectF(1, 1, diameter - 2, diameter - 2));
    return picture;
}

// ---- Animation ---------------------------------------------------------------------------------

ClubAnimation::ClubAnimation(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setFixedSize(sizeHint());
    timer_ = new QTimer(this);
    timer_->setInterval(FrameMilliseconds);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % FrameCount;
        update();
    });
    if (CurrentSettings().GifAnimationOn) timer_->start();
    else frame_ = FrameCount / 4;  // a still frame with the shine in view
}

bool ClubAnimation::Running() const { return timer_->isActive(); }

void ClubAnimation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (kind_ == Kind::GeneralScore) {
        PaintScoreBoard(p, r, frame_);
        return;
    }
    PaintCup(p, r.adjusted(8, 8, -8, -4));
    // A star circles the cup.
    const double angle = 2 * M_PI * frame_ / FrameCount;
    const QPointF centre(r.center().x() + 0.36 * r.width() * std::cos(angle), r.top() + 22 + 12 * std::sin(angle));
    p.setPen(QPen(QColor(200, 120, 0), 1));
    p.setBrush(QColor(255, 240, 120));
    p.drawPath(Star(centre, 9, 4, angle));
}

QHBoxLayout* OkButtonRow(QDialog* dialog, TQelCardsButton*& ok) {
    ok = MakeAuxButton(QStringLiteral("Ok"), dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 14);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    return buttons;
}

}  // namespace vardle
