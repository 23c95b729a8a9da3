#include "render/menu_balloon.h"

#include <QPainter>

#include <algorithm>
#include <QTimerEvent>
#include <QVariantAnimation>

namespace vardle {
namespace {

const QColor BalloonGround(255, 255, 225);
const QColor BalloonEdge(220, 0, 0);
constexpr int Margin = 6;
constexpr int Gap = 4;

}  // namespace

MenuBalloon::MenuBalloon(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MenuBalloon"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    opening_ = new QVariantAnimation(this);
    opening_->setDuration(OpeningMs);
    opening_->setStartValue(0.0);
    opening_->setEndValue(1.0);
    connect(opening_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double share = std::max(0.05, value.toDouble());
        QRect now(0, 0, std::max(1, int(full_.width() * share)), std::max(1, int(full_.height() * share)));
        now.moveCenter(full_.center());
        setGeometry(now);
    });
}

QSize MenuBalloon::FullSize() const {
    QFont bold = font_;
    bold.setBold(true);
    const QFontMetrics titleMetrics(bold), textMetrics(font_);
    const int width = std::max(titleMetrics.horizontalAdvance(title_), textMetrics.horizontalAdvance(text_));
    return QSize(width + 2 * Margin, titleMetrics.height() + textMetrics.height() + 2 * Margin + 2);
}

QRect MenuBalloon::FullPlace(QWidget* element) const {
    const QSize size = FullSize();
    const QRect at = element->geometry();
    const int room = parentWidget()->width();
    int x = at.right() + Gap;
    if (x + size.width() > room) x = at.left() - Gap - size.width();
    x = std::clamp(x, 0, std::max(0, room - size.width()));
    const int y = std::clamp(at.center().y() - size.height() / 2, 0, std::max(0, parentWidget()->height() - size.height()));
    return QRect(QPoint(x, y), size);
}

void MenuBalloon::Open(QWidget* element, const QString& title, const QString& text, const QFont& font) {
    if (!element || element->parentWidget() != parentWidget()) return;
    title_ = title;
    text_ = text;
    font_ = font;
    full_ = FullPlace(element);
    opening_->stop();
    setGeometry(QRect(full_.center(), QSize(1, 1)));
    show();
    raise();
    opening_->start();
    closing_.start(ShownMs, this);
}

void MenuBalloon::Close() {
    opening_->stop();
    closing_.stop();
    hide();
}

void MenuBalloon::timerEvent(QTimerEvent* event) {
    if (event->timerId() == closing_.timerId()) Close();
}

void MenuBalloon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(BalloonEdge, 1.5));
    p.setBrush(BalloonGround);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    if (size() != full_.size()) return;  // the texts come when it is open
    QFont bold = font_;
    bold.setBold(true);
    p.setPen(Qt::black);
    p.setFont(bold);
    const int titleHeight = QFontMetrics(bold).height();
    p.drawText(QRect(Margin, Margin, width() - 2 * Margin, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);
    p.setFont(font_);
    p.drawText(QRect(Margin, Margin + titleHeight + 2, width() - 2 * Margin, height() - titleHeight - 2 * Margin - 2),
               Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace vardle
