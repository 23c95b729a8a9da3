// Vardle: the program entry.
#include <QApplication>

#include "platform/window_services.h"
#include "render/desktop_services.h"
#include "table/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardle"));
    vardle::DesktopServices desktop;
    vardle::InstallServices(&desktop);
    vardle::TForm1 form;
    form.move(0, 0);
    form.show();
    const int code = app.exec();
    vardle::InstallServices(nullptr);
    return code;
}
