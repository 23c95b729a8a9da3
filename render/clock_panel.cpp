/*
 * Builds the small panel images of the main menu: a clock, or a statistics panel showing one of
 * six figures read from club data. ClockPictures loads each named resource picture on first use
 * and keeps it. ClockFace and ValueDigits turn a time or a value string into placed pictures,
 * which DrawClock and DrawStatPanel paint over BlankPanel. StatPanelRotation chooses a kind once a
 * minute, and ReadStatPanel fills texts and value for it, adding a no-connection note when a
 * figure is missing and the club reader is not asking. PlaceMenuClocks places two panels only in
 * large window modes.
 */
#include "render/clock_panel.h"
#include "render/main_menu_layout.h"

#include "extras/language.h"
#include "render/rounding.h"
#include "render/table_painter.h"

#include <QPainter>

#include <array>

namespace vardle {

namespace {

// Every clock and value digit is drawn at this row.
constexpr int DigitTop = 15;
const QString ClockDigits = QStringLiteral("GBClock");
const QString NoConnect = QStringLiteral("NO CONNECT");
const QColor SuffixColour(0, 255, 255);

// Kinds 1..5 and "No", in the columns of the language table.
constexpr std::array<std::array<const char*, LanguageCount>, 6> PanelTexts = {{
    {"Dynamic IQ for Windows (percent)", "Динамический коэффициент интеллекта для Windows (в процентах)",
     "Dynamic IQ für Windows (Prozent)", "Dynamic IQ pour Windows (pourcentage)",
     "Dynamic IQ para Windows (porcentaje)", "Windows 的動態 IQ（百分比）", "IQ dinamico per Windows (percentuale)",
     "Dynamické IQ pro Windows (procenta)", "Windows の動的 IQ (パーセント)", "Windows용 동적 IQ(백분율)"},
    {"Games played with PC", "Сыграно конов с PC", "Spielen spielten mit PC", "Jeux joués avec PC",
     "Juegos jugados con PC", "用電腦玩的遊戲", "Giochi giocati con il PC", "Hry hrané s PC", "PCで遊ぶゲーム",
     "PC로 하는 게임"},
    {"Best Windows Player: ", "Лучший игрок под Windows: ", "Bester Windows-Player: ", "Meilleur joueur Windows: ",
     "Mejor jugador de Windows: ", "最佳 Windows 播放器： ", "Miglior lettore Windows: ", "Nejlepší Windows Player: ",
     "最高の Windows プレーヤー: ", "최고의 Windows 플레이어: "},
    {"Best Android Player: ", "Лучший игрок под Android: ", "Bester Android-Player: ", "Meilleur joueur Android: ",
     "Mejor jugador de Android: ", "最佳安卓播放器：", "Miglior lettore Android: ", "Nejlepší Android přehrávač: ",
     "最高の Android プレーヤー: ", "최고의 안드로이드 플레이어: "},
    {"The best player of games from under the account: ", "Лучший игрок игр из-под аккаунта: ",
     "Der beste Spieler von Spielen unter dem Konto: ", "Le meilleur joueur de jeux sous le compte: ",
     "El mejor jugador de debajo de la cuenta: ", "帳戶下的最佳遊戲玩家： ",
     "Il miglior giocatore di giochi da sotto l`account: ", "Nejlepší hráč her účtu: ",
     "このアカウントのゲームの最高のプレーヤー: ", "계정에서 최고의 게임 플레이어: "},
    {"No", "Нет", "Nein", "Non", "No", "不", "No", "Ne", "いいえ", "아니"},
}};

// Club members: language row 209.
constexpr int ClubMembersRow = 209;

// A picture that failed to load is skipped. An empty size draws it at its own size; otherwise it
// is scaled into the rectangle.
void Draw(QPainter& painter, const PlacedPicture& placed, ClockPictures& pictures) {
    const QImage& image = pictures.Picture(placed.name);
    if (image.isNull()) return;
    if (placed.size.isEmpty()) painter.drawImage(placed.at, image);
    else painter.drawImage(QRect(placed.at, placed.size), image);
}

// Starts transparent, so whatever the background picture leaves uncovered stays see-through.
QImage BlankPanel(ClockPictures& pictures) {
    QImage panel(ClockPanelSize, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::transparent);
    QPainter painter(&panel);
    Draw(painter, {QStringLiteral("GClockBG"), QPoint(0, 0), {}}, pictures);
    return panel;
}

// round(part * 100 / whole), halves to the even neighbour as everywhere else in the program.
qint64 RoundedPercent(qint64 part, qint64 whole) {
    const qint64 scaled = part * 100;
    qint64 quotient = scaled / whole;
    const qint64 twiceRemainder = 2 * (scaled % whole);
    if (twiceRemainder > whole || (twiceRemainder == whole && quotient % 2 != 0)) ++quotient;
    return quotient;
}

// Labels are bold at a pixel size, with the face passed through ResolveFontFace.
QFont LabelFont(const QString& face, int pixelSize) {
    QFont font(ResolveFontFace(face));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Kind 1 shows the percentage of games people lost; kind 2 shows games with PC, shortened by
// PanelCount. While a request is pending the hint stays plain and the value empty.
void ReadWorldStatistics(StatPanel& panel, ClubFigures& club) {
    const std::optional<WorldStatistics> statistics = club.ReadStatistics();
    if (!statistics) {
        if (!club.Asking()) panel.hint += QStringLiteral(": ") + NoConnect;
        return;
    }
    if (panel.kind == 1) {
        const qint64 games = statistics->peopleWon + statistics->peopleLost;
        panel.value = games <= 0 ? QStringLiteral("0") : QString::number(RoundedPercent(statistics->peopleLost, games));
    } else {
        const CountText count = PanelCount(statistics->gamesWithPc);
        panel.value = count.digits;
        panel.suffix = count.suffix;
    }
}

// A nick of "#" means no leader yet, and the hint gets the "No" text. The country flag is only
// shown for the WindowsPlayersTable.
void ReadLeader(StatPanel& panel, ClubFigures& club, WorldTable table, int language) {
    const std::optional<TopTenFirstRow> row = club.ReadTopTenFirstRow(table);
    if (!row) {
        if (!club.Asking()) panel.hint += NoConnect;
        return;
    }
    if (row->nick == QStringLiteral("#")) {
        panel.hint += StatPanelText(StatPanelNoText, language);
        return;
    }
    panel.hint += row->nick;
    panel.value = QString::number(row->score);
    if (table == WindowsPlayersTable && !row->country.isEmpty()) panel.flag = QStringLiteral("FlagO") + row->country;
}

}  // namespace

// A missing picture is stored as a null image, so its load is not retried and Draw skips it.
const QImage& ClockPictures::Picture(const QString& name) {
    auto found = loaded_.find(name);
    if (found == loaded_.end())
        found = loaded_.insert(name, QImage(QStringLiteral(":/art/") + name + QStringLiteral(".png")));
    return *found;
}

// The hour's tens digit is left out when zero: 09:05 places 9 at x 34, 0 at 61 and 5 at 81. The
// point appears only after the first 500 ms of each second, so repeated redraws make it blink.
std::vector<PlacedPicture> ClockFace(QTime time) {
    std::vector<PlacedPicture> face;
    auto digit = [](int value, int x) { return PlacedPicture{ClockDigits + QString::number(value), QPoint(x, DigitTop), {}}; };
    if (time.hour() / 10 != 0) face.push_back(digit(time.hour() / 10, 14));
    face.push_back(digit(time.hour() % 10, 34));
    face.push_back(digit(time.minute() / 10, 61));
    face.push_back(digit(time.minute() % 10, 81));
    if (time.msec() > 500) face.push_back({ClockDigits + QStringLiteral("P"), QPoint(55, 24), {}});
    return face;
}

QImage DrawClock(QTime time, ClockPictures& pictures) {
    QImage clock = BlankPanel(pictures);
    QPainter painter(&clock);
    for (const PlacedPicture& placed : ClockFace(time)) Draw(painter, placed, pictures);
    return clock;
}

// The kind follows the minute, cycling from 1 to StatKindCount.
int StatKindAt(QTime time) { return time.minute() % StatKindCount + 1; }

// Yields a kind only at the first tick that falls in second 1 of a minute; later ticks in that
// second return nothing. Any other second resets the latch, so the next minute yields again.
std::optional<int> StatPanelRotation::Tick(QTime time) {
    if (time.second() != 1) {
        shownThisSecond_ = false;
        return std::nullopt;
    }
    if (shownThisSecond_) return std::nullopt;
    shownThisSecond_ = true;
    return StatKindAt(time);
}

// Truncates rather than rounds: 999,999 gives "999" K and 1,234,567 gives "1" M. Values below
// 1000, negative ones included, are shown whole.
CountText PanelCount(qint64 value) {
    if (value < 1000) return {QString::number(value), {}};
    if (value <= 999'999) return {QString::number(value / 1000), QStringLiteral("K")};
    if (value <= 999'999'999) return {QString::number(value / 1'000'000), QStringLiteral("M")};
    return {QString::number(value / 1'000'000'000), QStringLiteral("G")};
}

// The layout is chosen by string length, 1 to 6; from four characters on the digits are scaled
// narrower. An empty value or one longer than 6 places nothing. Positions are taken by index, so a
// skipped character leaves its slot empty. "42" places digits at x 38 and 58.
std::vector<PlacedPicture> ValueDigits(const QString& value, const QString& digitPrefix) {
    struct Layout {
        std::vector<int> xs;
        QSize size;
    };
    static const Layout layouts[] = {
        {{50}, {}},
        {{38, 58}, {}},
        {{29, 49, 69}, {}},
        {{27, 42, 57, 72}, {15, 40}},
        {{28, 40, 52, 64, 76}, {12, 40}},
        {{15, 24, 33, 42, 51, 60}, {9, 40}},
    };
    std::vector<PlacedPicture> placed;
    if (value.isEmpty() || value.size() > qsizetype(std::size(layouts))) return placed;
    const Layout& layout = layouts[value.size() - 1];
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        QString name;
        if (c == u'-') name = digitPrefix + QStringLiteral("M");
        else if (c.isDigit() && c.unicode() < 128) name = digitPrefix + c;
        else continue;  // nothing else has a picture
        placed.push_back({name, QPoint(layout.xs[i], DigitTop), layout.size});
    }
    return placed;
}

// Panels appear only in modes 4 and 5, or mode 2 with a client larger than 1290 x 850. Their top
// centres them in the gap between the candle's bottom and the buttons, less 36. A candle at 100
// and buttons at 400 give 300 + 50 - 36 = 314. A shown calendar moves both panels 20 pixels
// outward.
std::optional<MenuClockPlaces> PlaceMenuClocks(const CardArt& art, bool calendarShown) {
    const int mode = art.Selection().WindowSizeMode;
    const QSize client = art.ClientSize();
    const bool large = mode == 4 || mode == 5 || (mode == 2 && client.width() > 1290 && client.height() > 850);
    if (!large) return std::nullopt;
    const int shift = calendarShown ? 20 : 0;
    const int candleTop = CentreY(art, 30, 200);
    const int buttonsTop = RoundHalfEven(art.ScaleY() * 225);  // "Top Ten" and "Options"
    const int gapBelowCandle = buttonsTop - candleTop - 200;
    const int top = candleTop + 200 + RoundHalfEven(gapBelowCandle / 2.0) - 36;
    return MenuClockPlaces{QRect(QPoint(CentreX(art, 60 - shift, 100) - 7, top), ClockPanelSize),
                           QRect(QPoint(CentreX(art, 600 + shift, 100) - 7, top), ClockPanelSize)};
}

// Kinds 1..5 take rows 0..4, and StatPanelNoText the "No" row. An out-of-range kind or language
// returns an empty string.
QString StatPanelText(int kindOrNo, int language) {
    if (kindOrNo < 1 || kindOrNo > StatPanelNoText || language < 0 || language >= LanguageCount) return {};
    return QString::fromUtf8(PanelTexts[kindOrNo - 1][language]);
}

// Any kind outside 1..5 becomes StatKindCount, which the default branch shows as the club member
// count. There the count joins the hint with no space, while the no-connection note gets one.
StatPanel ReadStatPanel(int kind, ClubFigures& club, int language) {
    StatPanel panel;
    panel.kind = kind >= 1 && kind <= 5 ? kind : StatKindCount;
    switch (panel.kind) {
    case 1:
    case 2:
        panel.digitPrefix = panel.kind == 1 ? QStringLiteral("GRClock") : QStringLiteral("GAClock");
        panel.icon = QStringLiteral("Windows");
        panel.label = panel.kind == 1 ? QStringLiteral("IQ") : QStringLiteral("D");
        panel.labelColour = panel.kind == 1 ? QColor(255, 0, 0) : QColor(0, 255, 255);
        panel.hint = StatPanelText(panel.kind, language);
        ReadWorldStatistics(panel, club);
        break;
    case 3:
    case 4:
    case 5: {
        static const QString prefixes[] = {QStringLiteral("GGClock"), QStringLiteral("GYClock"), QStringLiteral("GVClock")};
        static const QString icons[] = {QStringLiteral("Windows"), QStringLiteral("Android"), QStringLiteral("Account48")};
        static const WorldTable tables[] = {WindowsPlayersTable, AndroidPlayersTable, AccountPlayersTable};
        panel.digitPrefix = prefixes[panel.kind - 3];
        panel.icon = icons[panel.kind - 3];
        panel.hint = StatPanelText(panel.kind, language);
        ReadLeader(panel, club, tables[panel.kind - 3], language);
        break;
    }
    default: {
        panel.digitPrefix = QStringLiteral("GNClock");
        panel.icon = QStringLiteral("Account48");
        panel.hint = LangText(ClubMembersRow, language);
        const std::optional<qint64> members = club.ReadMemberCount();
        if (members) {
            panel.value = QString::number(*members);
            panel.hint += panel.value;
        } else if (!club.Asking()) {
            panel.hint += u' ' + NoConnect;
        }
    }
    }
    return panel;
}

// The icon is drawn at 16 x 16, then the value digits. The flag (kind 3 only) or the label (kinds
// 1 and 2 only) shares the top-right corner, and any K, M or G suffix goes beneath it.
QImage DrawStatPanel(const StatPanel& panel, ClockPictures& pictures) {
    QImage image = BlankPanel(pictures);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Draw(painter, {panel.icon, QPoint(10, 10), QSize(16, 16)}, pictures);
    for (const PlacedPicture& placed : ValueDigits(panel.value, panel.digitPrefix)) Draw(painter, placed, pictures);
    if (!panel.flag.isEmpty()) Draw(painter, {panel.flag, QPoint(90, 10), QSize(14, 12)}, pictures);
    if (!panel.label.isEmpty()) {
        painter.setFont(LabelFont(QStringLiteral("MS Sans Serif"), 11));  // size 8
        painter.setPen(panel.labelColour);
        painter.drawText(QRect(90, 10, 24, 14), Qt::AlignLeft | Qt::AlignTop, panel.label);
    }
    if (!panel.suffix.isEmpty()) {
        painter.setFont(LabelFont(QStringLiteral("MS Sans Serif"), 16));  // size 12
        painter.setPen(SuffixColour);
        painter.drawText(QRect(90, 25, 24, 22), Qt::AlignLeft | Qt::AlignTop, panel.suffix);
    }
    return image;
}

}  // namespace vardle
