#pragma once
// The window tests need a widget application; the records test program starts without one.
#include <QApplication>
#include <QDir>
#include <QWidget>

namespace vardle::testing {

inline void EnsureWidgetApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "records_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Saves a picture of `widget` when VARDLE_SCREENSHOT_DIR names a folder; returns the picture.
inline QImage Screenshot(QWidget& widget, const QString& fileName) {
    const QImage picture = widget.grab().toImage();
    const QString folder = qEnvironmentVariable("VARDLE_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder)) picture.save(QDir(folder).filePath(fileName));
    return picture;
}

}  // namespace vardle::testing
