#include "render/calendar_pictures.h"

#include <QPainter>

namespace vardle {

namespace {

const QColor DayNumberColour(150, 0, 0);

QImage BlankCalendarPicture() {
    QImage image(CalendarPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void DrawPicture(QPainter& painter, const QImage& picture, const QRect& area) {
    if (!picture.isNull()) painter.drawImage(area, picture);
}

QImage DrawPage(const CalendarDay& day, const CalendarPictureSource& picture, const QFont& dayFont) {
    QImage page = BlankCalendarPicture();
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    DrawPicture(painter, picture(QString::fromLatin1(CalendarPagePicture)), page.rect());
    DrawPicture(painter, picture(day.monthPicture), CalendarMonthArea);
    DrawPicture(painter, picture(day.animalPicture), CalendarAnimalArea);
    painter.setFont(dayFont);
    painter.setPen(DayNumberColour);
    painter.drawText(CalendarDayArea, Qt::AlignCenter, QString::number(day.date.day()));
    return page;
}

}  // namespace

CalendarPictures DrawCalendar(const CalendarDay& day, const CalendarPictureSource& picture, const QFont& dayFont) {
    CalendarPictures calendar;
    calendar.pictures.push_back(DrawPage(day, picture, dayFont));
    calendar.hints << day.pageHint;
    for (const CalendarPicture& holiday : day.holidays) {
        QImage image = BlankCalendarPicture();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        DrawPicture(painter, picture(holiday.picture), image.rect());
        painter.end();
        calendar.pictures.push_back(image);
        calendar.hints << holiday.hint;
    }
    return calendar;
}

}  // namespace vardle
