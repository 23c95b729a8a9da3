#pragma once
// The program's one way of waiting on the window thread: a local event loop in which the windows go
// on painting and timers, sockets and replies run, while the person's input (keys, mouse, wheel,
// touch, the window system's close) is dropped. Nothing the person does starts halfway through a
// wait, and nothing done during a long one fires late after it. A wait ends when it is finished or
// at its deadline, whichever comes first.
#include <QObject>

class QEventLoop;

namespace vardle {

class NestedWait : public QObject {
public:
    NestedWait();
    ~NestedWait() override;

    // Waits until Finish() or `deadlineMs`; true when finished before the deadline. A wait finished
    // before it runs returns at once.
    bool Run(int deadlineMs);
    void Finish();
    // The input events the last run dropped.
    int Dropped() const { return dropped_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QEventLoop* loop_ = nullptr;
    bool finished_ = false;
    int dropped_ = 0;
};

// Waits `milliseconds` in the same way (a pause the person sees, such as before the next deal).
void PauseWithoutInput(int milliseconds);

}  // namespace vardle
