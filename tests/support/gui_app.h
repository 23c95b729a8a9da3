#pragma once
// What the window tests share: a widget application, pictures saved for a person to look at, and
// a modal window answered once it shows.
#include <QApplication>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace vardle::testing {

// Test programs that start without a widget application get one here.
void EnsureWidgetApplication();

// The folder named by VARDLE_SCREENSHOT_DIR (created), or empty when pictures are not wanted.
QString ScreenshotFolder();
// Saves a picture of `widget` into the screenshot folder when one is named; returns the picture.
QImage Screenshot(QWidget& widget, const QString& fileName);

// Looks every few milliseconds, for at most `timeoutMs`, for a modal window that `answer` takes
// (it returns true when it handled the window it was shown), and answers it once. Make it before
// the call that runs the modal window; Answered() then tells whether the window really showed. A
// modal window is never closed by a single timer that might fire before it shows. The looking
// stops when the object goes, so it cannot answer a later test's window.
class ModalAnswer {
public:
    ModalAnswer(std::function<bool(QWidget* modal)> answer, int timeoutMs = 10000);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    bool Answered() const { return answered_; }

private:
    void Look();
    std::function<bool(QWidget*)> answer_;
    std::unique_ptr<QTimer> poll_;
    int ticksLeft_ = 0;
    bool answered_ = false;
};

// The answer for a modal window of type T.
template <typename T>
std::function<bool(QWidget*)> AnswerFor(std::function<void(T&)> answer) {
    return [answer](QWidget* modal) {
        T* window = qobject_cast<T*>(modal);
        if (!window) return false;
        answer(*window);
        return true;
    };
}

}  // namespace vardle::testing
