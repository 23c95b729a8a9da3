#include "render/calendar_pictures.h"

#include "extras/language.h"

#include <QHash>
#include <gtest/gtest.h>

namespace vardle {
namespace {

// A library of plain pictures: each key a colour of its own; keys left out are missing.
struct FixtureLibrary {
    QHash<QString, QColor> colours{
        {"R_BASE", QColor(250, 250, 240)}, {"R_04", QColor(0, 160, 0)},        {"R_02", QColor(0, 0, 200)},
        {"R_VOSHORS", QColor(140, 80, 20)}, {"R_RUSFLAG", QColor(0, 60, 200)}, {"R_PASHA00", QColor(240, 200, 0)},
        {"R_RUSORDN", QColor(200, 0, 0)},
    };
    QStringList asked;

    QImage operator()(const QString& key) {
        asked << key;
        if (!colours.contains(key)) return QImage();
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(colours[key]);
        return image;
    }
};

QFont DayFont() {
    QFont font;
    font.setPixelSize(28);
    font.setBold(true);
    return font;
}

int PixelsOf(const QImage& image, QRect box, QColor colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

TEST(CalendarPictures, ADayWithTwoHolidaysShowsThePageAndBoth) {
    FixtureLibrary library;
    const CalendarPictures calendar =
        DrawCalendar(BuildCalendarDay(QDate(2026, 4, 12), LangEnglish), std::ref(library), DayFont());
    ASSERT_EQ(calendar.pictures.size(), 3u);
    EXPECT_EQ(calendar.hints, (QStringList{"12.04.2026", "Day of cosmonautics (Russian Festival)",
                                           "Easter (The Orthodox holiday)"}));
    for (const QImage& picture : calendar.pictures) EXPECT_EQ(picture.size(), CalendarPictureSize);
    const QImage& page = calendar.pictures[0];
    EXPECT_EQ(page.pixelColor(CalendarMonthArea.center()), QColor(0, 160, 0));      // April
    EXPECT_EQ(page.pixelColor(CalendarAnimalArea.center()), QColor(140, 80, 20));   // the horse of 2026
    EXPECT_EQ(page.pixelColor(2, 98), QColor(250, 250, 240));                       // the blank page
    EXPECT_GT(PixelsOf(page, CalendarDayArea, QColor(150, 0, 0)), 30);              // the day's number
    EXPECT_EQ(calendar.pictures[1].pixelColor(30, 50), QColor(0, 60, 200));
    EXPECT_EQ(calendar.pictures[2].pixelColor(30, 50), QColor(240, 200, 0));
}

TEST(CalendarPictures, TheDaysNumberChangesThePage) {
    FixtureLibrary library;
    const QImage second = DrawCalendar(BuildCalendarDay(QDate(2026, 2, 2), LangEnglish), std::ref(library), DayFont()).pictures[0];
    const QImage third = DrawCalendar(BuildCalendarDay(QDate(2026, 2, 3), LangEnglish), std::ref(library), DayFont()).pictures[0];
    EXPECT_NE(second.copy(CalendarDayArea), third.copy(CalendarDayArea));
    EXPECT_EQ(second.copy(CalendarMonthArea), third.copy(CalendarMonthArea));
}

TEST(CalendarPictures, APictureTheLibraryLacksStaysEmpty) {
    FixtureLibrary library;
    // 2 February 2026: Stalingrad (R_RUSORDN, present) and Candlemas (R_KATKRES, missing).
    const CalendarPictures calendar =
        DrawCalendar(BuildCalendarDay(QDate(2026, 2, 2), LangGerman), std::ref(library), DayFont());
    ASSERT_EQ(calendar.pictures.size(), 3u);
    EXPECT_TRUE(library.asked.contains("R_KATKRES"));
    EXPECT_EQ(calendar.pictures[1].pixelColor(30, 50), QColor(200, 0, 0));
    EXPECT_EQ(PixelsOf(calendar.pictures[2], calendar.pictures[2].rect(), QColor(Qt::transparent)), 60 * 100);
    EXPECT_EQ(calendar.hints[2], "Mariä Lichtmess (Katholisches Fest)");
    // A day without holidays has its page only.
    EXPECT_EQ(DrawCalendar(BuildCalendarDay(QDate(2026, 3, 3), LangEnglish), std::ref(library), DayFont()).pictures.size(), 1u);
}

}  // namespace
}  // namespace vardle
