#include "render/salute.h"


#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/nested_wait.h"
#include "platform/library_pictures.h"
#include "platform/window_services.h"

namespace vardle {
namespace {

// The firework strip of the interface-graphics library, read for this one effect.
QImage LibraryStrip() {
    QImage strip;
    HeldLibraryPicture(GraphicsLibrary, QStringLiteral("GTouch"), strip);
    return strip;
}

// A small frameless window over the cursor that shows the saved screen patch with one frame of
// the strip on top. It takes no focus and lets the mouse through.
class SaluteOverlay : public QWidget {
public:
    SaluteOverlay(const QPixmap& background, const QImage& strip)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          background_(background), strip_(strip) {
        setObjectName(QStringLiteral("SaluteOverlay"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (background_.isNull()) setAttribute(Qt::WA_TranslucentBackground);
    }
    void ShowFrame(int frame) {
        frame_ = frame;
        repaint();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!background_.isNull()) p.drawPixmap(0, 0, background_);
        p.drawImage(-(frame_ - 1) * SaluteFrameSize, 0, strip_);
    }

private:
    QPixmap background_;
    QImage strip_;
    int frame_ = 1;
};

QPixmap GrabAroundCursor(QPoint cursor) {
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return QPixmap();
    const QPoint corner = cursor - screen->geometry().topLeft() - QPoint(50, 50);
    return screen->grabWindow(0, corner.x(), corner.y(), SaluteFrameSize, SaluteFrameSize);
}

bool StripUsable(const QImage& strip) {
    if (strip.isNull()) return false;
    if (strip.width() >= SaluteFrameCount * SaluteFrameSize && strip.height() >= SaluteFrameSize) return true;
    static bool warned = false;
    if (!warned) {
        warned = true;
        qWarning("The firework strip GTouch is %dx%d, smaller than %d frames of %dx%d; no salute",
                 strip.width(), strip.height(), SaluteFrameCount, SaluteFrameSize, SaluteFrameSize);
    }
    return false;
}

}  // namespace

int PlaySalute() {
    // A timer firing inside the effect's own loop must not start a second one on top of it.
    static bool playing = false;
    if (playing) return 0;
    const QImage strip = LibraryStrip();
    // The overlay is a widget: without a widget application (a console tool) there is nothing to show.
    const QCoreApplication* app = QCoreApplication::instance();
    if (!StripUsable(strip) || !app || !app->inherits("QApplication")) return 0;

    playing = true;
    const QPoint cursor = QCursor::pos();
    SaluteOverlay overlay(GrabAroundCursor(cursor), strip);
    overlay.setGeometry(cursor.x() - 50, cursor.y() - 50, SaluteFrameSize, SaluteFrameSize);
    overlay.show();

    // Other windows go on painting while the caller waits; the person's input is not taken until
    // the effect is over.
    int shown = 1;
    NestedWait wait;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(SaluteFrameMs);
    QObject::connect(&tick, &QTimer::timeout, &wait, [&] {
        if (shown == SaluteFrameCount) {
            wait.Finish();
            return;
        }
        overlay.ShowFrame(++shown);
    });
    overlay.ShowFrame(1);
    tick.start();
    wait.Run(SaluteFrameCount * SaluteFrameMs + SaluteGuardMs);
    overlay.hide();
    playing = false;
    return shown;
}

}  // namespace vardle
