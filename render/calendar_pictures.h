#pragma once
// The menu calendar's pictures for a day: picture 1 is the page (the blank page with the month's
// picture, the day's number and the animal of the eastern year), the others the day's holidays,
// each with its hint. The pictures come from the calendar library through `picture`, which answers
// a key with its picture, or with a null image when the library lacks it: that picture stays empty.
#include "extras/holiday_calendar.h"

#include <QFont>
#include <QImage>
#include <QStringList>

#include <functional>
#include <vector>

namespace vardle {

constexpr QSize CalendarPictureSize(60, 100);

struct CalendarPictures {
    std::vector<QImage> pictures;  // 60 x 100 each, transparent where nothing is drawn
    QStringList hints;
};

using CalendarPictureSource = std::function<QImage(const QString& key)>;

// Where the parts of the page stand on it.
constexpr QRect CalendarMonthArea(5, 6, 50, 30);
constexpr QRect CalendarDayArea(0, 38, 60, 32);
constexpr QRect CalendarAnimalArea(15, 71, 30, 25);

CalendarPictures DrawCalendar(const CalendarDay& day, const CalendarPictureSource& picture, const QFont& dayFont);

}  // namespace vardle
