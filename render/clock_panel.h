#pragma once
// The main menu's digital clock and statistics panel: two 115 x 64 pictures built from the
// program's digit sets, drawn over the menu's ground by the menu.
#include "render/card_art.h"
#include "render/club_figures.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

namespace vardle {

constexpr QSize ClockPanelSize(115, 64);

// The program's pictures of the clock and the panel by name (":/art/<name>.png"), loaded once.
// A picture the program lacks is a null image and is left out of the drawing.
class ClockPictures {
public:
    const QImage& Picture(const QString& name);

private:
    QHash<QString, QImage> loaded_;
};

struct PlacedPicture {
    QString name;
    QPoint at;
    QSize size;  // empty: the picture's own size

    bool operator==(const PlacedPicture&) const = default;
};

// The clock's pictures at `time`: "hh nn" in the "GBClock" digits, the first hour digit left out
// when it is 0, and the separator in the second half of every second, so that it blinks.
std::vector<PlacedPicture> ClockFace(QTime time);
QImage DrawClock(QTime time, ClockPictures& pictures);

// Statistics kinds 1..7 (6 is shown as 7). The kind shown at a time is its minute mod 7 + 1.
constexpr int StatKindCount = 7;
int StatKindAt(QTime time);

// Changes the panel once a minute, in the first tick of second 01.
class StatPanelRotation {
public:
    // The kind to show now, or nothing when the panel stays.
    std::optional<int> Tick(QTime time);

private:
    bool shownThisSecond_ = false;
};

// A count as the panel shows it: below 1000 whole; then thousands, millions or billions,
// truncated, with the letter "K", "M" or "G" beside the digits.
struct CountText {
    QString digits;
    QString suffix;

    bool operator==(const CountText&) const = default;
};
CountText PanelCount(qint64 value);

// Where the characters of a value stand, by its length (at most six; a longer value is not drawn).
// Four and more characters are squeezed to narrower digits.
std::vector<PlacedPicture> ValueDigits(const QString& value, const QString& digitPrefix);

// One kind's face: what the panel shows and its hint.
struct StatPanel {
    int kind = StatKindCount;
    QString digitPrefix;
    QString icon;
    QString value = QStringLiteral("00");  // stays "00" unless the club answered
    QString suffix;                         // "K", "M", "G"
    QString label;                          // "IQ", "D"
    QColor labelColour;
    QString flag;                           // art name of the leader's flag (kind 3)
    QString hint;
};
// Asks `club` for the figure of `kind` (1..7; any other is shown as kind 7) and builds the panel's
// face with texts in `language`.
StatPanel ReadStatPanel(int kind, ClubFigures& club, int language);
QImage DrawStatPanel(const StatPanel& panel, ClockPictures& pictures);

// Where the clock and the panel stand in the menu: under the two candlesticks (which move 20 design
// pixels outwards while the calendar shows), half way down to the buttons below them. Only the
// large windows (1290 x 850, 1520 x 1000, a full screen larger than 1290 x 850) have them.
struct MenuClockPlaces {
    QRect clock;
    QRect panel;
};
std::optional<MenuClockPlaces> PlaceMenuClocks(const CardArt& art, bool calendarShown);

// The hint's leading text of kinds 1..5 and the "No" of an empty Top Ten table (index 6).
QString StatPanelText(int kindOrNo, int language);
constexpr int StatPanelNoText = 6;

}  // namespace vardle
