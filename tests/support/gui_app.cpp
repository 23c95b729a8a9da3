#include "tests/support/gui_app.h"

#include <QDir>
#include <QTimer>

namespace vardle::testing {

void EnsureWidgetApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "vardle_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QString ScreenshotFolder() {
    const QString folder = qEnvironmentVariable("VARDLE_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder)) return QString();
    return folder;
}

QImage Screenshot(QWidget& widget, const QString& fileName) {
    const QImage picture = widget.grab().toImage();
    const QString folder = ScreenshotFolder();
    if (!folder.isEmpty()) picture.save(QDir(folder).filePath(fileName));
    return picture;
}

ModalAnswer::ModalAnswer(std::function<bool(QWidget* modal)> answer, int timeoutMs)
    : answer_(std::move(answer)), poll_(std::make_unique<QTimer>()) {
    constexpr int StepMs = 5;
    ticksLeft_ = timeoutMs / StepMs + 1;
    QObject::connect(poll_.get(), &QTimer::timeout, [this] { Look(); });
    poll_->start(StepMs);
}

ModalAnswer::~ModalAnswer() { poll_->stop(); }

void ModalAnswer::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && answer_(modal)) answered_ = true;
    if (answered_ || --ticksLeft_ <= 0) poll_->stop();
}

}  // namespace vardle::testing
