// The calendar library that vardle-libraries builds beside the program, read as the menu reads it:
// every picture the calendar can ask for is there at its size and shows something, and whole days
// drawn from it give the page and the day's holidays with their hints.
#include "extras/holiday_calendar.h"
#include "extras/language.h"
#include "platform/library_pictures.h"
#include "platform/paths.h"
#include "render/calendar_pictures.h"
#include "tests/support/tool_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardle {
namespace {

const QString CalendarLibrary = QStringLiteral("QelCalendar01");

QImage LibraryPicture(const QString& key) {
    QImage image;
    if (!ReadLibraryPicture(CalendarLibrary, key, image)) return QImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class CalendarLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QStringLiteral(VARDLE_LIBRARY_FOLDER);
        if (!QFileInfo::exists(folder + "/" + CalendarLibrary + ".rcc"))
            GTEST_SKIP() << "QelCalendar01.rcc has not been built (target vardle-libraries)";
        SetExecutableFolderOverride(folder);
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }
};

struct Coverage {
    int drawn = 0;        // pixels with any colour
    int transparent = 0;  // pixels left clear
    int colours = 0;      // distinct colours
};

Coverage CoverageOf(const QImage& image) {
    Coverage c;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) ++c.transparent;
            else ++c.drawn;
            colours.insert(pixel);
        }
    c.colours = int(colours.size());
    return c;
}

struct Expected {
    QString key;
    QSize size;
    bool clearGround;  // holiday pictures and the page leave their ground transparent
};

std::vector<Expected> EveryCalendarPicture() {
    std::vector<Expected> all{{QString::fromLatin1(CalendarPagePicture), CalendarPictureSize, true}};
    for (int month = 1; month <= 12; ++month) all.push_back({MonthPicture(month), CalendarMonthArea.size(), false});
    for (int year = 2020; year < 2032; ++year) all.push_back({EasternYearPicture(year), CalendarAnimalArea.size(), true});
    QSet<QString> holidays;
    for (const HolidayEntry& entry : HolidayTable()) holidays.insert(QString::fromLatin1(entry.picture));
    for (const QString& key : holidays) all.push_back({key, CalendarPictureSize, true});
    return all;
}

TEST_F(CalendarLibraryTest, HoldsEveryPictureTheCalendarAsksForAtItsSizeAndNoneBlank) {
    const std::vector<Expected> all = EveryCalendarPicture();
    EXPECT_EQ(all.size(), 1u + 12 + 12 + 29);
    QHash<QByteArray, QString> seen;  // each key has a picture of its own
    for (const Expected& e : all) {
        SCOPED_TRACE(e.key.toStdString());
        const QImage image = LibraryPicture(e.key);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), e.size);
        const Coverage c = CoverageOf(image);
        const int pixels = image.width() * image.height();
        EXPECT_GT(c.drawn, pixels / 8);
        EXPECT_GE(c.colours, 8);
        if (e.clearGround) EXPECT_GT(c.transparent, pixels / 50);
        else EXPECT_EQ(c.transparent, 0);
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << "same picture as " << seen.value(bits).toStdString();
        seen.insert(bits, e.key);
    }
}

TEST_F(CalendarLibraryTest, ThePageLeavesItsAreasForTheMonthTheDayAndTheAnimal) {
    const QImage page = LibraryPicture(QString::fromLatin1(CalendarPagePicture));
    ASSERT_FALSE(page.isNull());
    // Inside the day's area the page is plain paper, so the number reads: no more than a few
    // colours (the paper's shading and the rules).
    for (const QRect& area : {CalendarDayArea.adjusted(6, 3, -6, -3), CalendarAnimalArea})
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                ASSERT_EQ(c.alpha(), 255) << x << "," << y;
                ASSERT_GT(c.lightness(), 200) << x << "," << y;
            }
    // The page's own corners are clear: the menu's background shows there.
    EXPECT_EQ(page.pixelColor(0, 0).alpha(), 0);
}

QPoint FirstOpaquePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) return {x, y};
    return {};
}

QFont DayFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(28);
    font.setBold(true);
    return font;
}

struct DayCase {
    QDate date;
    QStringList hints;     // the page's, then each holiday's
    QStringList pictures;  // each holiday's key
};

TEST_F(CalendarLibraryTest, ADayDrawnFromTheLibraryShowsItsPageAndEachHolidayWithItsHint) {
    const DayCase cases[] = {
        {{2026, 9, 8},
         {"08.09.2026", "Borodino day (214, Russian Festival)", "Nativity of the Mother of God (Catholic feast)"},
         {"R_RUSGEOR", "R_KATKRES"}},
        {{2026, 3, 3}, {"03.03.2026"}, {}},
        {{2025, 5, 9}, {"09.05.2025", "Victory day in Great Patriotic war (80, Russian Festival)"}, {"R_RUSORDN"}},
        {{2024, 9, 12}, {"12.09.2024", "Programmer`s day"}, {"R_ALLPROG"}},
        {{2024, 9, 13}, {"13.09.2024"}, {}},
        {{2026, 1, 1}, {"01.01.2026", "New Year"}, {"R_NEWYEAR"}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const CalendarDay day = BuildCalendarDay(c.date, LangEnglish);
        const CalendarPictures calendar = DrawCalendar(day, LibraryPicture, DayFont());
        EXPECT_EQ(calendar.hints, c.hints);
        ASSERT_EQ(calendar.pictures.size(), size_t(c.pictures.size() + 1));
        // The page: the month's picture and the year's animal from the library, on the blank page.
        const QImage& page = calendar.pictures[0];
        const QImage month = LibraryPicture(day.monthPicture);
        const QImage animal = LibraryPicture(day.animalPicture);
        EXPECT_EQ(page.copy(CalendarMonthArea), month.convertToFormat(page.format()));
        const QPoint body = FirstOpaquePixel(animal);
        EXPECT_EQ(page.pixel(CalendarAnimalArea.topLeft() + body), animal.pixel(body));
        EXPECT_EQ(page.pixel(30, 98), LibraryPicture(QString::fromLatin1(CalendarPagePicture)).pixel(30, 98));
        for (int i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(calendar.pictures[i + 1], LibraryPicture(c.pictures[i]).convertToFormat(calendar.pictures[i + 1].format()))
                << c.pictures[i].toStdString();
        // Where the page and the holidays are written out to be looked at.
        const QString folder = qEnvironmentVariable("VARDLE_CALENDAR_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            for (size_t i = 0; i < calendar.pictures.size(); ++i)
                calendar.pictures[i].save(QStringLiteral("%1/%2-%3.png").arg(folder, c.date.toString(Qt::ISODate)).arg(i + 1));
        }
    }
}

#ifdef VARDLE_LIBRARIES_TOOL
// Built again, the library comes out byte for byte the same: nothing in it depends on the time or
// the run.
TEST_F(CalendarLibraryTest, BuildsToTheSameBytesEveryTime) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const testing::ToolRun run = testing::RunTool(
        QStringLiteral(VARDLE_LIBRARIES_TOOL), {"--rcc", VARDLE_RCC, "--out", scratch.filePath("out"), "--stage", scratch.filePath("stage"), CalendarLibrary},
        60000);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile again(scratch.filePath("out/QelCalendar01.rcc")), built(QStringLiteral(VARDLE_LIBRARY_FOLDER "/QelCalendar01.rcc"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll() == built.readAll());
}
#endif

}  // namespace
}  // namespace vardle
