// The one wait of the window thread: it ends when finished or at its deadline, keeps timers running,
// and drops the person's input instead of delivering it late.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/nested_wait.h"

namespace vardle {
namespace {

class InputCounter : public QWidget {
public:
    int keys = 0, clicks = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

TEST(NestedWait, EndsWhenFinishedOrAtItsDeadline) {
    {
        NestedWait wait;
        QTimer::singleShot(20, &wait, &NestedWait::Finish);
        EXPECT_TRUE(wait.Run(10000)) << "a timer finished it";
    }
    {
        NestedWait wait;
        EXPECT_FALSE(wait.Run(30)) << "nothing finished it";
    }
    {
        NestedWait wait;
        wait.Finish();
        EXPECT_TRUE(wait.Run(10000)) << "finished before it ran: it returns at once";
    }
}

TEST(NestedWait, ThePersonsInputIsDroppedNotDeliveredLate) {
    InputCounter widget;
    widget.show();
    NestedWait wait;
    QTimer::singleShot(10, &widget, [&widget] {
        QTest::keyClick(&widget, Qt::Key_A);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier));
    });
    QTimer::singleShot(60, &wait, &NestedWait::Finish);
    ASSERT_TRUE(wait.Run(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, 0);
    EXPECT_EQ(widget.clicks, 0);
    EXPECT_GE(wait.Dropped(), 3);
    QTest::keyClick(&widget, Qt::Key_C);
    EXPECT_EQ(widget.keys, 1) << "after the wait the window takes input again";
}

}  // namespace
}  // namespace vardle
