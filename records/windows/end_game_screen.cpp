#include "records/windows/end_game_screen.h"

#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

#include <cmath>

#include "extras/language.h"
#include "records/windows/history_heading.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "platform/library_pictures.h"
#include "platform/window_services.h"
#include "records/windows/presentation.h"
#include "render/table_painter.h"

namespace vardle {
namespace {

constexpr int CaptionRow = 49;
constexpr int CongratulationsRow = 50;
constexpr int BestRow = 51;
constexpr int GoodRow = 53;
constexpr int TopTenRow = 54;
constexpr int RegretsRow = 55;
constexpr int WishBestRow = 56;
constexpr int NotTopTenRow = 57;
constexpr int ResultRow = 58;
constexpr int PlaceRow = 59;
constexpr int VicePresidentRow = 61;
constexpr int MasterRow = 65;
constexpr int BachelorRow = 66;
constexpr int WaitRow = 153;

constexpr int ClientWidth = 560;
constexpr int ClientHeight = 640;
constexpr QRect Image1Rect(5, 0, 450, 570);
constexpr QRect BandRect(5, 6, 550, 60);
constexpr int PaintedFrameCount = 30;
constexpr int FrameMs = 80;

const QColor Purple(128, 0, 128), Maroon(128, 0, 0), Navy(0, 0, 128), Green(0, 128, 0);

bool RatedGame(const RanksInput& ranks) { return ranks.accountState == AccountRated && !ranks.lanGame; }

QColor OutcomeColour(RanksOutcome outcome, bool purple) {
    if (purple) return QColor(255, 255, 0);
    switch (outcome) {
    case RanksOutcome::Best: return Purple;
    case RanksOutcome::Good: return Maroon;
    case RanksOutcome::Poor: return Navy;
    }
    return Navy;
}

QString ResultText(const RanksInput& ranks) {
    QString text = UiText(ResultRow) + QString::number(ranks.score);
    if (OutcomeOf(ranks) == RanksOutcome::Poor && ranks.place > 10)
        text += QStringLiteral(" ; ") + UiText(PlaceRow) + QString::number(ranks.place);
    return text;
}

QFont SerifFont(int pixelHeight) {
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    return RoleFont(roles, FontRole::Serif, FontSize(pixelHeight, FontRole::Serif, roles));
}

// A picture of the program's own resources, when the build carries it.
QImage OwnPicture(const QString& name) {
    const QString path = QStringLiteral(":/art/%1.png").arg(name);
    return QFile::exists(path) ? QImage(path) : QImage();
}

// ---- Drawn pictures, used where the program has no picture of its own ---------------------------

void PaintMedal(QPainter& painter, const QRect& area, int place) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int cx = area.center().x();
    // Ribbon.
    QPainterPath ribbon;
    ribbon.moveTo(cx - 34, area.top());
    ribbon.lineTo(cx - 8, area.top() + 70);
    ribbon.lineTo(cx + 8, area.top() + 70);
    ribbon.lineTo(cx + 34, area.top());
    ribbon.closeSubpath();
    painter.fillPath(ribbon, QColor(170, 0, 0));
    painter.fillRect(QRect(cx - 6, area.top(), 12, 70), QColor(20, 40, 160));
    // Disc.
    const QRect disc(cx - 45, area.top() + 55, 90, 90);
    QRadialGradient gold(disc.center() - QPoint(15, 15), 70);
    const bool first = place == 1;
    gold.setColorAt(0, first ? QColor(255, 245, 170) : QColor(245, 245, 250));
    gold.setColorAt(1, first ? QColor(190, 140, 20) : QColor(140, 140, 155));
    painter.setBrush(gold);
    painter.setPen(QPen(first ? QColor(120, 80, 0) : QColor(90, 90, 100), 3));
    painter.drawEllipse(disc);
    painter.setPen(QPen(first ? QColor(150, 100, 10) : QColor(110, 110, 120), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(8, 8, -8, -8));
    QFont font = SerifFont(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(first ? QColor(110, 60, 0) : QColor(60, 60, 80));
    painter.drawText(disc, Qt::AlignCenter, QString::number(place));
    painter.restore();
}

void PaintAccountMark(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 90, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(area.left() + 10, area.top() + 2, 12, 12));
    painter.drawRoundedRect(QRect(area.left() + 5, area.top() + 16, 22, 14), 6, 6);
    painter.restore();
}

// The club emblem: a shield in the club's colour with a crown.
void PaintEmblem(QPainter& painter, const QRect& area, const QString& emblem) {
    const QColor colour = emblem == QLatin1String("GClubB") ? QColor(30, 60, 170)
                          : emblem == QLatin1String("GClubG") ? QColor(0, 120, 40) : QColor(160, 0, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(area).adjusted(4, 16, -4, -3);
    QPainterPath shield;
    shield.moveTo(r.topLeft());
    shield.lineTo(r.topRight());
    shield.lineTo(r.right(), r.top() + r.height() * 0.55);
    shield.quadTo(r.right(), r.bottom() - 8, r.center().x(), r.bottom());
    shield.quadTo(r.left(), r.bottom() - 8, r.left(), r.top() + r.height() * 0.55);
    shield.closeSubpath();
    painter.fillPath(shield, colour);
    painter.setPen(QPen(QColor(230, 190, 60), 3));
    painter.drawPath(shield);
    QPainterPath crown;
    const double top = area.top() + 2, base = area.top() + 15, cx = area.center().x();
    crown.moveTo(cx - 18, base);
    crown.lineTo(cx - 20, top + 3);
    crown.lineTo(cx - 9, top + 9);
    crown.lineTo(cx, top);
    crown.lineTo(cx + 9, top + 9);
    crown.lineTo(cx + 20, top + 3);
    crown.lineTo(cx + 18, base);
    crown.closeSubpath();
    painter.fillPath(crown, QColor(240, 200, 40));
    painter.setPen(QPen(QColor(240, 220, 150), 2));
    painter.drawLine(QPointF(cx, r.top() + 10), QPointF(cx, r.bottom() - 12));
    painter.drawLine(QPointF(cx - 12, r.top() + 22), QPointF(cx + 12, r.top() + 22));
    painter.restore();
}

void PaintCup(QPainter& painter, const QRectF& area, double grown, int frame) {
    const double w = 70 * grown, h = 110 * grown;
    const QPointF base(area.center().x(), area.bottom() - 20);
    QLinearGradient gold(base.x() - w / 2, 0, base.x() + w / 2, 0);
    gold.setColorAt(0, QColor(170, 120, 10));
    gold.setColorAt(0.4, QColor(255, 230, 120));
    gold.setColorAt(1, QColor(160, 110, 0));
    QPainterPath cup;
    cup.moveTo(base.x() - w / 2, base.y() - h);
    cup.lineTo(base.x() + w / 2, base.y() - h);
    cup.quadTo(base.x() + w / 2, base.y() - h * 0.35, base.x() + w * 0.08, base.y() - h * 0.3);
    cup.lineTo(base.x() + w * 0.08, base.y() - h * 0.1);
    cup.lineTo(base.x() + w * 0.3, base.y());
    cup.lineTo(base.x() - w * 0.3, base.y());
    cup.lineTo(base.x() - w * 0.08, base.y() - h * 0.1);
    cup.lineTo(base.x() - w * 0.08, base.y() - h * 0.3);
    cup.quadTo(base.x() - w / 2, base.y() - h * 0.35, base.x() - w / 2, base.y() - h);
    painter.fillPath(cup, gold);
    painter.setPen(QPen(QColor(120, 80, 0), 1.5));
    painter.drawPath(cup);
    painter.setPen(QColor(255, 240, 120));
    for (int i = 0; i < 6 && grown >= 1.0; ++i) {
        const double angle = (i * 60 + frame * 12) * M_PI / 180.0;
        const QPointF c(base.x() + std::cos(angle) * 42, base.y() - h * 0.75 + std::sin(angle) * 42);
        painter.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
        painter.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
    }
}

void PaintStar(QPainter& painter, const QRectF& area, double grown, int frame) {
    QPainterPath star;
    const QPointF c = area.center();
    const double outer = 42 * grown, inner = 18 * grown, turn = frame * 15.0 * (1.0 - grown + 0.0001);
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = (i * 36 - 90 + turn) * M_PI / 180.0;
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0) star.moveTo(p);
        else star.lineTo(p);
    }
    star.closeSubpath();
    QRadialGradient fill(c, outer + 1);
    fill.setColorAt(0, QColor(255, 250, 170));
    fill.setColorAt(1, QColor(220, 120, 0));
    painter.fillPath(star, fill);
    painter.setPen(QPen(QColor(150, 60, 0), 1.5));
    painter.drawPath(star);
}

void PaintRain(QPainter& painter, const QRectF& area, int frame) {
    const QPointF c(area.center().x(), area.top() + 60);
    painter.setBrush(QColor(120, 130, 150));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c + QPointF(-30, 0), 22, 18);
    painter.drawEllipse(c + QPointF(0, -10), 28, 24);
    painter.drawEllipse(c + QPointF(28, 2), 20, 16);
    painter.drawRect(QRectF(c.x() - 40, c.y(), 78, 16));
    painter.setPen(QPen(QColor(40, 80, 200), 2));
    for (int i = 0; i < 7; ++i) {
        const double x = c.x() - 36 + i * 12;
        const double y = c.y() + 24 + std::fmod(frame * 6.0 + i * 17.0, 90.0);
        painter.drawLine(QPointF(x, y), QPointF(x - 3, y + 9));
    }
}

}  // namespace

QString RanksTitle(const RanksInput& ranks) {
    if (ranks.lanGame) return UiText(BachelorRow);
    if (ranks.accountState == AccountRated) return UiText(VicePresidentRow);
    if (ranks.accountState == AccountLoggedOut) return UiText(MasterRow);
    return QString();
}

QList<RanksLine> RanksLines(const RanksInput& ranks, bool purple) {
    const RanksOutcome outcome = OutcomeOf(ranks);
    const QColor colour = OutcomeColour(outcome, purple);
    const QColor result = purple ? (outcome == RanksOutcome::Poor ? QColor(255, 0, 0) : QColor(0, 200, 0)) : Green;
    const int top = purple ? 50 : 100;
    auto line = [&](const QString& text, int height, int index, const QColor& c) {
        return RanksLine{text, height, top + 75 * index, c};
    };
    const int small = purple ? 20 : 22;   // the fourth line of the best and good outcomes
    const int poorSmall = purple ? 18 : 20;
    switch (outcome) {
    case RanksOutcome::Best:
        return {line(UiText(CongratulationsRow), 32, 0, colour), line(UiText(BestRow), 28, 1, colour),
                line(ResultText(ranks), 28, 2, result), line(RanksTitle(ranks), small, 3, colour)};
    case RanksOutcome::Good:
        return {line(UiText(CongratulationsRow), 32, 0, colour), line(UiText(GoodRow), 28, 1, colour),
                line(ResultText(ranks), 28, 2, result), line(UiText(TopTenRow), small, 3, colour)};
    case RanksOutcome::Poor:
        return {line(UiText(RegretsRow), 32, 0, colour), line(UiText(WishBestRow), poorSmall, 1, colour),
                line(ResultText(ranks), 28, 2, result), line(UiText(NotTopTenRow), poorSmall, 3, colour)};
    }
    return {};
}

Wave RanksWave(RanksOutcome outcome) {
    switch (outcome) {
    case RanksOutcome::Best: return Wave::RanksBest;
    case RanksOutcome::Good: return Wave::RanksGood;
    case RanksOutcome::Poor: return Wave::RanksPoor;
    }
    return Wave::RanksPoor;
}

RanksAnimation RanksAnimationOf(const RanksInput& ranks) {
    switch (OutcomeOf(ranks)) {
    case RanksOutcome::Best: return {"GEndBest", false, 25, 25};
    case RanksOutcome::Good: return {"GEndGood", false, 24, 24};
    case RanksOutcome::Poor: break;
    }
    // A rated posting that came back with place 0 is shown like a club result outside the Top Ten.
    return {"GEndBads", true, -1, ranks.place > 10 ? 24 : 3};
}

QString RanksEmblem(const RanksInput& ranks) {
    if (ranks.lanGame) return QStringLiteral("GClubG");
    if (ranks.accountState == AccountRated) return QStringLiteral("GClubB");
    if (ranks.accountState == AccountLoggedOut) return QStringLiteral("GClubF");
    return QString();
}

QRect WaitPlateRect(const QSize& client) {
    const int left = static_cast<int>(std::nearbyint(client.width() / 2.0 - 175));
    const int top = static_cast<int>(std::nearbyint(client.height() / 2.0 - 40));
    return QRect(left, top, 350, 80);
}

void PaintWaitPlate(QPainter& painter, const QRect& plate) {
    painter.save();
    const QImage bar = OwnPicture(QStringLiteral("AdvBar3"));
    if (!bar.isNull()) {
        painter.drawImage(plate, bar);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(plate.topLeft(), plate.bottomLeft());
        ground.setColorAt(0, QColor(255, 250, 220));
        ground.setColorAt(1, QColor(235, 215, 160));
        painter.setBrush(ground);
        painter.setPen(QPen(QColor(128, 0, 0), 3));
        painter.drawRoundedRect(QRectF(plate).adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
    }
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    const QString text = UiText(WaitRow);
    const QFont font = FittedFont(RoleFont(roles, FontRole::Decor, FontSize(32, FontRole::Serif, roles)), text, plate.width() - 16);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    const int height = QFontMetrics(font).height();
    painter.drawText(QRect(plate.left(), plate.top() + 22, plate.width(), height), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.restore();
}

// ---- The animation area ------------------------------------------------------------------------

RanksAnimationView::RanksAnimationView(const RanksAnimation& animation, bool animate, QWidget* parent)
    : QWidget(parent), animation_(animation) {
    const QString gif = QStringLiteral(":/art/%1.gif").arg(QLatin1String(animation.name));
    if (QFile::exists(gif)) {
        movie_ = new QMovie(gif, QByteArray(), this);
        connect(movie_, &QMovie::frameChanged, this, [this](int frame) {
            frame_ = frame;
            if (!animation_.loops && frame >= animation_.stopFrame) movie_->setPaused(true);
            update();
        });
    }
    timer_ = new QTimer(this);
    timer_->setInterval(FrameMs);
    connect(timer_, &QTimer::timeout, this, &RanksAnimationView::Advance);
    if (!animate) {
        ShowFrame(animation_.stillFrame);
    } else if (movie_) {
        movie_->start();
    } else {
        ShowFrame(0);
        timer_->start();
    }
}

int RanksAnimationView::FrameCount() const { return movie_ ? movie_->frameCount() : PaintedFrameCount; }

bool RanksAnimationView::Running() const {
    return movie_ ? movie_->state() == QMovie::Running : timer_->isActive();
}

void RanksAnimationView::Stop() {
    if (movie_) movie_->setPaused(true);
    timer_->stop();
}

void RanksAnimationView::Advance() {
    const int next = frame_ + 1;
    if (!animation_.loops && next >= animation_.stopFrame) {
        ShowFrame(animation_.stopFrame);
        timer_->stop();
        return;
    }
    ShowFrame(next % FrameCount());
}

void RanksAnimationView::ShowFrame(int frame) {
    frame_ = frame;
    if (movie_) movie_->jumpToFrame(frame);
    update();
}

void RanksAnimationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (movie_) {
        painter.drawPixmap(0, 0, movie_->currentPixmap());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const QString name = QLatin1String(animation_.name);
    if (name == QLatin1String("GEndBest")) PaintCup(painter, area, std::min(1.0, (frame_ + 1) / 20.0), frame_);
    else if (name == QLatin1String("GEndGood")) PaintStar(painter, area, std::min(1.0, (frame_ + 1) / 20.0), frame_);
    else PaintRain(painter, area, frame_);
}

// ---- The screen --------------------------------------------------------------------------------

TFormEndGame::TFormEndGame(QWidget* parent, const RanksInput& ranks)
    : QDialog(parent), ranks_(ranks), outcome_(OutcomeOf(ranks)) {
    Settings& settings = CurrentSettings();
    // The purple design's pictures come from the interface-graphics library; without them the
    // screen, and every later auxiliary window, falls back to the plain design.
    if (settings.AuxDesignPurple) {
        if (!HeldLibraryPicture(GraphicsLibrary, QStringLiteral("GFormEndG"), purpleGround_)) {
            settings.AuxDesignPurple = 0;
            settings.AuxDesignGray = 2;
        } else {
            HeldLibraryPicture(GraphicsLibrary, LanguageResourceName(QStringLiteral("GFormEndG"), settings.Language),
                               purpleHeading_);
        }
    }
    purple_ = settings.AuxDesignPurple != 0;
    setModal(true);
    setWindowTitle(UiText(CaptionRow));
    lines_ = RanksLines(ranks_, purple_);
    if (purple_) {
        QPalette ground = palette();
        ground.setColor(QPalette::Window, Qt::black);
        setPalette(ground);
        setAutoFillBackground(true);
    }

    image1_ = new QLabel(this);
    image1_->setAttribute(Qt::WA_TranslucentBackground);
    image1_->setPixmap(PaintImage1());

    animation_ = new RanksAnimationView(RanksAnimationOf(ranks_), settings.GifAnimationOn != 0, this);
    const QString emblem = RanksEmblem(ranks_);
    if (!emblem.isEmpty()) {
        QPixmap picture(60, 75);
        picture.fill(Qt::transparent);
        const QImage own = OwnPicture(emblem);
        QPainter painter(&picture);
        if (!own.isNull()) painter.drawImage(picture.rect(), own);
        else PaintEmblem(painter, picture.rect(), emblem);
        auto* label = new QLabel(this);
        label->setPixmap(picture);
        emblem_ = label;
    }

    button1_ = new TQelCardsButton(QStringLiteral("Ok"), this);
    button1_->SetColorSB(DRed);
    button1_->SetFontColor(Qt::white);
    button1_->SetColorMouse(QColor(255, 255, 0));
    const FontRoles roles = FontRolesFrom(settings);
    button1_->setFont(RoleFont(roles, FontRole::Decor, FontSize(20, FontRole::Decor, roles), true));
    button1_->setDefault(true);
    connect(button1_, &QPushButton::clicked, this, &TFormEndGame::Button1Click);
    PlaceControls();
}

void TFormEndGame::PlaceControls() {
    if (purple_) {
        const QSize size = purpleGround_.size().expandedTo(QSize(ClientWidth, ClientHeight));
        image1_->setGeometry(QRect(QPoint(0, 0), Image1Rect.size()));
        animation_->setGeometry(517, 260, 100, 200);
        if (emblem_) emblem_->setGeometry(527, 42, 60, 75);
        button1_->setGeometry(size.width() - 110, size.height() - 42, 100, 32);
        setFixedSize(size);
        return;
    }
    const int gray = CurrentSettings().AuxDesignGray;
    image1_->setGeometry(Image1Rect);
    animation_->setGeometry(455, gray == 2 ? 240 : gray == 3 ? 280 : 220, 100, 200);
    if (emblem_) emblem_->setGeometry(335, gray == 1 ? 480 : gray == 3 ? 550 : 495, 60, 75);
    button1_->setGeometry(ClientWidth - 110, ClientHeight - 42, 100, 32);
    setFixedSize(ClientWidth, gray == 3 ? ClientHeight + 15 : ClientHeight);
    if (gray == 3) button1_->move(button1_->x(), height() - 42);
}

QPixmap TFormEndGame::PaintImage1() {
    QPixmap picture(Image1Rect.size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int left = purple_ ? 0 : 50, right = 400;
    for (const RanksLine& line : lines_) {
        if (line.text.isEmpty()) continue;
        const QFont font = FittedFont(SerifFont(line.pixelHeight), line.text, right - left);
        painter.setFont(font);
        painter.setPen(line.colour);
        painter.drawText(QRect(left, line.y, right - left, QFontMetrics(font).height() + 4), Qt::AlignHCenter | Qt::AlignTop,
                         line.text);
    }
    if (ranks_.place >= 1 && ranks_.place <= 10) {
        const QImage medal = OwnPicture(QStringLiteral("GMedal"));
        const QImage place = OwnPicture(QStringLiteral("GPlace%1").arg(ranks_.place, 2, 10, QLatin1Char('0')));
        if (purple_) {
            // The purple design shows only the place, in the top right corner.
            if (!place.isNull()) painter.drawImage(248, 27, place);
            else PaintMedal(painter, QRect(248, 27 - 55, 104, 150), ranks_.place);
        } else if (!medal.isNull() && !place.isNull()) {
            painter.drawImage(173, 370, medal);
            painter.drawImage(173, 370, place);
        } else {
            PaintMedal(painter, QRect(173, 370, 104, 150), ranks_.place);
        }
        medalShown_ = true;
    }
    if (RatedGame(ranks_)) {
        const QImage account = OwnPicture(QStringLiteral("Account48"));
        const QRect mark = purple_ ? QRect(328, 15, 32, 32) : QRect(358, 70, 32, 32);
        if (!account.isNull()) painter.drawImage(mark, account);
        else PaintAccountMark(painter, mark);
    }
    return picture;
}

void TFormEndGame::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    if (purple_) {
        painter.drawImage(0, 0, purpleGround_);
        if (!purpleHeading_.isNull()) painter.drawImage(0, 0, purpleHeading_);
        return;
    }
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    PaintTitleBand(painter, BandRect, UiText(CaptionRow), RoleFont(roles, FontRole::Serif, FontSize(36, FontRole::Serif, roles), true));
}

void TFormEndGame::showEvent(QShowEvent* event) {
    ApplyNewButtons(this);
    button1_->setFocus();
    QDialog::showEvent(event);
    if (!soundPlayed_) Services().PlayWave(RanksWave(outcome_), false);
    soundPlayed_ = true;
}

void TFormEndGame::Button1Click() {
    animation_->Stop();
    accept();
}

}  // namespace vardle
