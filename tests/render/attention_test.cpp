#include "render/attention.h"
#include "render/cards_button.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRawFont>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

#include "tests/support/gui_app.h"

namespace vardle {
namespace {

struct WidthCase {
    int widest, width;
};

class AttentionWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(AttentionWidth, WidestTextPlusMarginThenPaddedOrMinimum) {
    EXPECT_EQ(AttentionDialogWidth(GetParam().widest, 20), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Widths, AttentionWidth,
                         ::testing::Values(WidthCase{0, 400}, WidthCase{200, 400}, WidthCase{329, 400},
                                           WidthCase{330, 400},   // 350 + 50
                                           WidthCase{331, 401}, WidthCase{380, 450}, WidthCase{600, 670}));

TEST(AttentionNotice, AMessageOfSeveralLinesBecomesItsTwoPlainLines) {
    struct Case {
        QString text, first, second;
    } cases[] = {
        {"One line", "One line", ""},
        {"Your time is up!\nYou lose!", "Your time is up!", "You lose!"},
        {"The last game just was completed.\n\rThe sum were in Bank.", "The last game just was completed.",
         "The sum were in Bank."},
        {"a\r\nb\nc", "a", "b c"},
    };
    for (const Case& c : cases) {
        const auto [first, second] = AttentionLines(c.text);
        EXPECT_EQ(first, c.first) << c.text.toStdString();
        EXPECT_EQ(second, c.second) << c.text.toStdString();
    }
}

// Runs `check` on the notice once it is showing, then closes it with `close`.
void WithShownNotice(const std::function<void(AttentionDialog*)>& check, const QString& t1, const QString& t2,
                     const QString& t3) {
    const testing::ModalAnswer answer(testing::AnswerFor<AttentionDialog>([&](AttentionDialog& dialog) {
        check(&dialog);
        if (dialog.isVisible()) dialog.reject();
    }));
    ShowAttention(nullptr, t1, t2, t3);
    EXPECT_TRUE(answer.Answered());
}

TEST(AttentionNotice, ShowsItsLinesInTheNoticeFont) {
    WithShownNotice(
        [](AttentionDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Attention");
            EXPECT_TRUE(d->isModal());
            ASSERT_EQ(d->Lines().size(), 3);
            EXPECT_EQ(d->Lines()[0]->text(), "File not found");
            EXPECT_EQ(d->Lines()[1]->text(), "QelCGraph1.dll");
            EXPECT_EQ(d->Lines()[2]->text(), "www.example.com");
            for (QLabel* line : d->Lines()) {
                EXPECT_TRUE(line->font().bold());
                EXPECT_EQ(line->font().pixelSize(), 20);
                EXPECT_EQ(line->font().family(), "Comic Sans MS");
            }
            EXPECT_FALSE(d->Lines()[0]->font().underline());
            EXPECT_TRUE(d->Lines()[2]->font().underline());
            EXPECT_EQ(d->LinkLine(), d->Lines()[2]);
            EXPECT_EQ(d->Lines()[0]->x(), AttentionLeftMargin);
            EXPECT_LT(d->Lines()[0]->y(), d->Lines()[1]->y());
            EXPECT_LT(d->Lines()[1]->y(), d->Lines()[2]->y());
            EXPECT_LT(d->Lines()[2]->geometry().bottom(), d->OkButton()->y());
        },
        "File not found", "QelCGraph1.dll", "www.example.com");
}

TEST(AttentionNotice, EmptyTextsLeaveNoLine) {
    WithShownNotice(
        [](AttentionDialog* d) {
            ASSERT_EQ(d->Lines().size(), 1);
            EXPECT_EQ(d->Lines()[0]->text(), "Only the third");
            EXPECT_TRUE(d->Lines()[0]->font().underline());
        },
        "", "", "Only the third");
}

TEST(AttentionNotice, WidthFollowsTheWidestTextAndOkFillsIt) {
    const QString shortText = "Short";
    const QString longText = "A much longer line of text that certainly needs more than four hundred pixels";
    const QFontMetrics metrics(AttentionFont());
    struct Case {
        QString t1, t2;
        int widest;
    };
    for (const Case& c : {Case{shortText, "", metrics.horizontalAdvance(shortText)},
                          Case{shortText, longText, metrics.horizontalAdvance(longText)}}) {
        WithShownNotice(
            [&](AttentionDialog* d) {
                EXPECT_EQ(d->width(), AttentionDialogWidth(c.widest));
                EXPECT_EQ(d->OkButton()->width(), d->width() - 10);
                EXPECT_EQ(d->OkButton()->text(), "OK");
                EXPECT_EQ(d->OkButton()->height(), 30);
                EXPECT_LE(d->OkButton()->geometry().bottom(), d->height() - 1);
            },
            c.t1, c.t2, "");
    }
}

TEST(AttentionNotice, EscapeCloses) {
    bool stillOpen = true;
    WithShownNotice(
        [&](AttentionDialog* d) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d, &escape);
            stillOpen = d->isVisible();
            EXPECT_EQ(d->result(), QDialog::Rejected);
        },
        "Close me", "", "");
    EXPECT_FALSE(stillOpen);
}

TEST(AttentionNotice, OkCloses) {
    bool stillOpen = true;
    WithShownNotice(
        [&](AttentionDialog* d) {
            d->OkButton()->click();
            stillOpen = d->isVisible();
            EXPECT_EQ(d->result(), QDialog::Accepted);
        },
        "Close me", "", "");
    EXPECT_FALSE(stillOpen);
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST(AttentionNotice, ClickingTheThirdLineOpensItsAddress) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "Open");
    WithShownNotice(
        [](AttentionDialog* d) {
            QLabel* link = d->LinkLine();
            ASSERT_NE(link, nullptr);
            const QPointF inside(5, 5);
            QMouseEvent press(QEvent::MouseButtonPress, inside, link->mapToGlobal(inside), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, inside, link->mapToGlobal(inside), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(link, &press);
            QApplication::sendEvent(link, &release);
            // the first line is plain text and opens nothing
            QApplication::sendEvent(d->Lines()[0], &press);
            QApplication::sendEvent(d->Lines()[0], &release);
        },
        "Visit", "", "www.example.com");
    QDesktopServices::unsetUrlHandler("http");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl("http://www.example.com"));
}

TEST(AttentionNotice, EachLineIsSetInAFaceThatHoldsAllItsLetters) {
    for (const QString& text : {QStringLiteral("Не найден файл!"), QStringLiteral("找不到文件！"),
                                QStringLiteral("ファイルが見つかりません"), QStringLiteral("파일을 찾을 수 없습니다")}) {
        WithShownNotice(
            [&](AttentionDialog* d) {
                ASSERT_EQ(d->Lines().size(), 1);
                const QRawFont raw = QRawFont::fromFont(d->Lines()[0]->font());
                for (char32_t c : text.toUcs4())
                    if (c != ' ') {
                        EXPECT_TRUE(raw.supportsCharacter(c))
                            << text.toStdString() << " in " << raw.familyName().toStdString();
                    }
            },
            text, "", "");
    }
}

}  // namespace
}  // namespace vardle

#include "attention_test.moc"
