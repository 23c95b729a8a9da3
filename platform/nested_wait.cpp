#include "platform/nested_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace vardle {
namespace {

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

NestedWait::NestedWait() = default;
NestedWait::~NestedWait() = default;

bool NestedWait::Run(int deadlineMs) {
    dropped_ = 0;
    if (finished_) return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);  // a coarse timer may end a wait 5 % early
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop_ = &loop;
    QCoreApplication::instance()->installEventFilter(this);
    deadline.start(deadlineMs);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(this);
    loop_ = nullptr;
    return finished_;
}

void NestedWait::Finish() {
    finished_ = true;
    if (loop_) loop_->quit();
}

bool NestedWait::eventFilter(QObject*, QEvent* event) {
    if (!IsInputEvent(event->type())) return false;
    // Only the window system's close is the person's; a window the program closes itself (a dialog
    // that is done because a message arrived meanwhile) closes.
    if (event->type() == QEvent::Close && !event->spontaneous()) return false;
    ++dropped_;
    event->ignore();
    return true;
}

void PauseWithoutInput(int milliseconds) {
    NestedWait wait;
    wait.Run(milliseconds);
}

}  // namespace vardle
