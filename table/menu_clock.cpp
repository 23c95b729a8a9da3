#include "table/menu_clock.h"

#include <QPainter>
#include <QTimerEvent>

#include "table/element_image.h"

namespace vardle {

namespace {
constexpr int MenuTickMs = 20;
}

MenuClock::MenuClock(QWidget* window, const CardArt& art, std::unique_ptr<ClubFigures> club)
    : QObject(window), art_(art), club_(std::move(club)) {
    clock_ = new ElementImage(QStringLiteral("ImClock1"), window);
    panel_ = new ElementImage(QStringLiteral("ImClock2"), window);
    clock_->hide();
    panel_->hide();
    // The club answers later: the panel shows the answer once it is in.
    club_->WhenAnswered([this] {
        if (panel_->isVisible()) DrawPanel(panelKind_);
    });
}

void MenuClock::Show(bool menuShown, bool calendarShown) {
    const std::optional<MenuClockPlaces> places = menuShown ? PlaceMenuClocks(art_, calendarShown) : std::nullopt;
    if (!places) {
        tick_.stop();
        clock_->hide();
        panel_->hide();
        return;
    }
    clock_->Place(places->clock, art_.PixelRatio());
    panel_->Place(places->panel, art_.PixelRatio());
    const QTime now = QTime::currentTime();
    faceShown_.clear();
    DrawClockAt(now);
    DrawPanel(StatKindAt(now));
    clock_->show();
    panel_->show();
    tick_.start(MenuTickMs, this);
}

bool MenuClock::Shown() const { return clock_->isVisible(); }

void MenuClock::Tick(QTime now) {
    DrawClockAt(now);
    if (const std::optional<int> kind = rotation_.Tick(now)) DrawPanel(*kind);
}

void MenuClock::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tick_.timerId()) Tick(QTime::currentTime());
}

void MenuClock::DrawClockAt(QTime now) {
    std::vector<PlacedPicture> face = ClockFace(now);
    if (face == faceShown_) return;  // most ticks change nothing
    faceShown_ = std::move(face);
    Compose(clock_, DrawClock(now, pictures_));
}

void MenuClock::DrawPanel(int kind) {
    panelKind_ = kind;
    const StatPanel panel = ReadStatPanel(kind, *club_, art_.Selection().Language);
    panelHint_ = panel.hint;
    panel_->setToolTip(panelHint_);
    Compose(panel_, DrawStatPanel(panel, pictures_));
}

void MenuClock::Compose(ElementImage* element, const QImage& picture) {
    // The element is opaque: the table under it first, then the picture with its rounded corners.
    QPainter painter(&element->Picture());
    art_.DrawTable(painter, QPoint(0, 0), element->geometry());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), element->size()), picture);
    painter.end();
    element->Refresh();
}

}  // namespace vardle
