// Vardle: the program entry.
#include <QApplication>

#include "table/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardle"));
    vardle::TForm1 form;
    form.move(0, 0);
    form.show();
    return app.exec();
}
