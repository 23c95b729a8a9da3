// The trump-choice dialog: its size follows the window's scale, and each suit is drawn in its card
// colour on a light ground.
#include "table/trump_dialog.h"

#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include "game/cards.h"

using namespace vardle;

namespace {

struct Ink {
    int red = 0, dark = 0, light = 0, cyan = 0;
};

Ink InkOf(QWidget* w) {
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 90) ++ink.red;
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++ink.dark;
            else if (c.red() > 225 && c.green() > 220 && c.blue() > 200) ++ink.light;
            if (c.red() < 100 && c.green() > 150 && c.blue() > 150) ++ink.cyan;
        }
    return ink;
}

TEST(TrumpDialog, SuitsInTheirColoursOnALightGround) {
    TFMast dialog(nullptr, 1.0);
    dialog.show();
    for (int u = 1; u <= 4; ++u) {
        SCOPED_TRACE(u);
        QPushButton* button = dialog.SuitButton(u);
        const Ink ink = InkOf(button);
        const int area = button->width() * button->height();
        EXPECT_GT(ink.light, area / 2) << "the ground is light";
        EXPECT_EQ(ink.cyan, 0);
        if (u <= 2) {
            EXPECT_GT(ink.red, 40) << "hearts and diamonds are red";
            EXPECT_LT(ink.dark, ink.red / 4);
        } else {
            EXPECT_GT(ink.dark, 40) << "clubs and spades are black";
            EXPECT_LT(ink.red, ink.dark / 4);
        }
    }
}

TEST(TrumpDialog, GrowsWithTheWindowsScale) {
    struct Case {
        double scale;
    };
    TFMast small(nullptr, 1.0);
    small.show();
    for (const Case c : {Case{1.3}, Case{1.7}, Case{2.0}}) {
        SCOPED_TRACE(c.scale);
        TFMast dialog(nullptr, c.scale);
        dialog.show();
        EXPECT_GE(dialog.width(), int(small.width() * c.scale * 0.9));
        EXPECT_GE(dialog.height(), int(small.height() * c.scale * 0.9));
        EXPECT_NEAR(dialog.SuitButton(1)->height(), small.SuitButton(1)->height() * c.scale, 1.0);
        EXPECT_NEAR(dialog.SuitButton(4)->width(), small.SuitButton(4)->width() * c.scale, 1.0);
    }
}

TEST(TrumpDialog, OnlyASuitClosesIt) {
    TFMast dialog(nullptr, 1.0);
    dialog.show();
    EXPECT_FALSE(dialog.close());  // the close box does nothing without a choice
    EXPECT_TRUE(dialog.isVisible());
    dialog.SuitButton(3)->click();
    EXPECT_EQ(dialog.Chosen(), SuitByIndex[3]);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
