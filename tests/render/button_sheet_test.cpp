// A sheet of buttons in every scheme, height, style and state, for looking at the art as a whole.
// Set VARDLE_BUTTON_SHEET to a file name to keep the sheet as a PNG.
#include "render/cards_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace vardle {
namespace {

enum class Look { Normal, Hover, Disabled, Default };
constexpr Look kLooks[] = {Look::Normal, Look::Hover, Look::Disabled, Look::Default};
constexpr int kHeights[] = {30, 45, 60, 26, 40};
constexpr int kCellWidth = 130, kGap = 6;
const char* const kSchemeNames[] = {"Red", "Green", "Blue", "Navy", "Yellow", "Violet", "Orang", "Cards"};

QImage GrabInLook(QWidget& window, TQelCardsButton& button, Look look) {
    button.setEnabled(look != Look::Disabled);
    if (look == Look::Hover) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
    }
    if (look == Look::Default) {
        QApplication::setActiveWindow(&window);
        button.setFocus();
        QApplication::processEvents();
        // activating the window may report the (virtual) cursor as entering the button
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }
    QImage image = button.grab().toImage();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    button.clearFocus();
    return image;
}

struct Sheet {
    QImage image;
    int cellsDrawn = 0;
    int cellsSameAsNormal = 0;
};

Sheet BuildSheet() {
    QWidget window;
    window.resize(kCellWidth, 70);
    auto* button = new TQelCardsButton(&window);
    button->SetColorMouse(QColor(255, 255, 0));
    button->SetLightFont(true);
    button->SetGrayDis(true);
    button->SetFontColor(Qt::white);
    window.show();

    const int columns = 2 * int(std::size(kLooks));
    int rowsHeight = 0;
    for (int h : kHeights) rowsHeight += ColorSchemeCount * (h + kGap);
    Sheet sheet;
    sheet.image = QImage(columns * (kCellWidth + kGap) + kGap, rowsHeight + kGap, QImage::Format_ARGB32);
    sheet.image.fill(QColor(212, 208, 200));
    QPainter painter(&sheet.image);

    int y = kGap;
    for (int h : kHeights) {
        for (int s = 0; s < ColorSchemeCount; ++s) {
            button->resize(kCellWidth, h);
            button->SetColorSB(TColorSB(s));
            int x = kGap;
            for (bool newStyle : {false, true}) {
                button->SetNata(newStyle);
                button->setText(QString("%1 %2").arg(kSchemeNames[s]).arg(h));
                QImage normal;
                for (Look look : kLooks) {
                    const QImage cell = GrabInLook(window, *button, look);
                    if (look == Look::Normal) normal = cell;
                    else sheet.cellsSameAsNormal += cell == normal;
                    painter.drawImage(x, y, cell);
                    ++sheet.cellsDrawn;
                    x += kCellWidth + kGap;
                }
            }
            y += h + kGap;
        }
    }
    return sheet;
}

TEST(ButtonSheet, EveryStateLooksDifferentFromTheNormalButton) {
    const Sheet sheet = BuildSheet();
    EXPECT_EQ(sheet.cellsDrawn, int(std::size(kHeights)) * ColorSchemeCount * 2 * int(std::size(kLooks)));
    EXPECT_EQ(sheet.cellsSameAsNormal, 0);
    const QByteArray out = qgetenv("VARDLE_BUTTON_SHEET");
    if (!out.isEmpty()) {
        EXPECT_TRUE(sheet.image.save(QString::fromLocal8Bit(out)));
    }
}

}  // namespace
}  // namespace vardle
