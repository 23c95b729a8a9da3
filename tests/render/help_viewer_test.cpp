// The help viewer: opens a page at its anchor, follows links with Back and Forward, takes its title
// from the page, reads Cyrillic pages, and shows a message for a page that is not there.
#include "render/help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "render/cards_button.h"
#include "tests/support/gui_app.h"

namespace vardle {
namespace {

// Two pages: a long one with an anchor far down, and a Russian one that links back.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QByteArray longPage = "<html><head><meta charset=\"utf-8\"><title>Long page</title></head><body>"
                              "<h1>Top heading</h1>";
        for (int i = 0; i < 80; ++i) longPage += "<p>Filler paragraph " + QByteArray::number(i) + "</p>";
        longPage += "<h2><a name=\"target\"></a>Target heading</h2>";
        for (int i = 0; i < 80; ++i) longPage += "<p>After " + QByteArray::number(i) + "</p>";
        longPage += "<p><a href=\"ru.html\">Russian</a></p></body></html>";
        Write("long.html", longPage);
        Write("ru.html", "<html><head><meta charset=\"utf-8\"><title>Правила игры</title></head><body>"
                         "<p>Колода из 36 карт.</p><p><a href=\"long.html#target\">back</a></p></body></html>");
        viewer.resize(600, 400);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    }

    void Write(const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // The text of the line at the top of the visible page.
    QString TopLine() const {
        return viewer.Browser()->cursorForPosition(QPoint(4, 4)).block().text();
    }
    int Scroll() const { return viewer.Browser()->verticalScrollBar()->value(); }

    QTemporaryDir dir;
    THelpViewer viewer;
};

TEST_F(HelpViewerTest, OpensAtTheAnchorAndTakesThePagesTitle) {
    viewer.Open(Path("long.html"), QString(), Path("long.html"));
    EXPECT_EQ(Scroll(), 0);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Long page - Vardle"));
    viewer.Open(Path("long.html"), QStringLiteral("target"), Path("long.html"));
    EXPECT_GT(Scroll(), 0);
    EXPECT_EQ(TopLine(), QStringLiteral("Target heading"));
    // The same page again at its top, then at the anchor: the place follows every time.
    viewer.Open(Path("long.html"), QStringLiteral("target"), Path("long.html"));
    EXPECT_EQ(TopLine(), QStringLiteral("Target heading"));
}

TEST_F(HelpViewerTest, BackForwardAndHomeFollowTheLinks) {
    viewer.Open(Path("long.html"), QString(), Path("long.html"));
    EXPECT_FALSE(viewer.BackButton()->isEnabled());
    viewer.Browser()->setSource(QUrl::fromLocalFile(Path("ru.html")));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Правила игры - Vardle")) << "a Cyrillic title read as UTF-8";
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Колода из 36 карт.")));
    ASSERT_TRUE(viewer.BackButton()->isEnabled());
    QTest::mouseClick(viewer.BackButton(), Qt::LeftButton);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Long page - Vardle"));
    ASSERT_TRUE(viewer.ForwardButton()->isEnabled());
    QTest::mouseClick(viewer.ForwardButton(), Qt::LeftButton);
    EXPECT_TRUE(viewer.Browser()->source().toLocalFile().endsWith(QStringLiteral("ru.html")));
    QTest::mouseClick(viewer.HomeButton(), Qt::LeftButton);
    EXPECT_TRUE(viewer.Browser()->source().toLocalFile().endsWith(QStringLiteral("long.html")));
}

TEST_F(HelpViewerTest, AMissingPageShowsAMessageNotAnEmptyWindow) {
    viewer.Open(QString(), QString(), QString(), QStringLiteral("help/en/index.html"));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Help not found")));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("help/en/index.html")));
    EXPECT_FALSE(viewer.HomeButton()->isEnabled());
    // A link to a page that is gone.
    viewer.Open(Path("long.html"), QString(), Path("long.html"));
    QFile::remove(Path("ru.html"));
    viewer.Browser()->setSource(QUrl::fromLocalFile(Path("ru.html")));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Help not found")));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Help not found - Vardle"));
}

TEST_F(HelpViewerTest, TheTextGrowsAndShrinksWithinLimits) {
    viewer.Open(Path("ru.html"), QString(), Path("ru.html"));
    const qreal base = viewer.Browser()->font().pointSizeF();
    viewer.ZoomBy(2);
    EXPECT_GT(viewer.Browser()->font().pointSizeF(), base);
    viewer.ZoomBy(100);
    EXPECT_EQ(viewer.Zoom(), 8);
    viewer.ZoomBy(-100);
    EXPECT_EQ(viewer.Zoom(), -3);
    EXPECT_GE(viewer.Browser()->font().pointSizeF(), 7.0) << "still readable at the smallest";
}

// The real help at two window sizes, for a person to look at (VARDLE_SCREENSHOT_DIR).
TEST(HelpViewerPictures, TheShippedHelpInEnglishAndRussian) {
    for (const char* language : {"en", "ru"}) {
        const QString folder = QStringLiteral(VARDLE_HELP_SOURCE "/%1").arg(QLatin1String(language));
        if (!QFileInfo::exists(folder + QStringLiteral("/index.html"))) continue;
        THelpViewer viewer;
        viewer.resize(720, 560);
        viewer.show();
        viewer.Open(folder + QStringLiteral("/declarations.html"), QStringLiteral("answers"), folder + QStringLiteral("/index.html"));
        EXPECT_FALSE(viewer.Browser()->toPlainText().contains(QStringLiteral("Help not found"))) << language;
        testing::Screenshot(viewer, QStringLiteral("help-viewer-%1.png").arg(QLatin1String(language)));
        viewer.Open(folder + QStringLiteral("/index.html"), QString(), folder + QStringLiteral("/index.html"));
        viewer.resize(480, 420);
        testing::Screenshot(viewer, QStringLiteral("help-viewer-%1-small.png").arg(QLatin1String(language)));
    }
}

}  // namespace
}  // namespace vardle
