#pragma once
// The world statistics of the club's statistics script: the start report, the game report at the
// end of a game, the like, and the statistics window (TFStat).
//
//   StatisticsRequests stats(http, session.addresses.statistics);
//   stats.ReportStart(firstStart);
#include <QDialog>
#include <QUrl>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "club/club_answers.h"

class QLabel;

namespace vardle {
struct GameEndInput;
class TQelCardsButton;
}

namespace vardle::club {

class ClubHttp;
struct ClubSession;

struct TQelStat {
    std::int32_t GID = 0;
    std::int32_t Stat1 = 0;  // starts
    std::int32_t Stat2 = 0;  // unique starts
    std::int32_t Stat3 = 0;  // likes
    QString Stat4 = QStringLiteral("#");  // nick of the last like
    std::array<std::int32_t, 12> StatX{};  // totals 1..12 at [0..11]
    std::int32_t StatY = 0;
    QString StatZ = QStringLiteral("#");
};

// R1..R12 at [0..11].
using GameReport = std::array<std::int32_t, 12>;
// What the game that just ended reports; `hostedLan`: this player hosted the network game,
// `tournamentSeatOne`: a tournament game with this player in seat 1.
GameReport GameReportOf(const GameEndInput& input, bool hostedLan, bool tournamentSeatOne);

class StatisticsRequests {
public:
    StatisticsRequests(ClubHttp& http, QUrl script) : http_(http), script_(std::move(script)) {}
    // False only when the transport failed; `stat` is reset first.
    bool ReadStats(TQelStat& stat);
    // The same read without waiting: `done` gets the figures, or nothing when the transport failed,
    // unless `context` is gone by then.
    void ReadStatsThen(QObject* context, std::function<void(std::optional<TQelStat>)> done);
    bool ReportStart(bool firstStart);
    bool ReportLike(const QString& nick);
    bool ReportGame(const GameReport& report);

    static Fields ReadStatsFields();
    static Fields ReportStartFields(bool firstStart);
    static Fields ReportLikeFields(const QString& nick);
    static Fields ReportGameFields(const GameReport& report);
    static void ReadStatsAnswer(const QByteArray& answer, TQelStat& stat);

private:
    bool AskStatus(const Fields& fields);
    ClubHttp& http_;
    QUrl script_;
};

// The start report: a first start until one was counted; InstallReported follows its success and
// the settings file is written. Skipped for the "idd" distribution.
void ReportProgramStart(ClubHttp& http, const QUrl& script, const QString& distributionCode);

class TFStat : public QDialog {
    Q_OBJECT
public:
    TFStat(QWidget* parent, ClubSession& session, ClubHttp& http);
    // The value labels in the order shown: starts, unique starts, likes, last like, StatX 1..6.
    const std::array<QLabel*, 10>& Values() const { return values_; }
    TQelCardsButton* LikeButton() const { return like_; }
    bool Read() const { return read_; }
    void LikeClick();
    // Asks for a nick while the passport's is "Incognito"; nothing when cancelled. A box by
    // default; tests put their own answers here.
    std::function<std::optional<QString>()> askNick;

private:
    void ShowStats();
    ClubSession& session_;
    ClubHttp& http_;
    TQelStat stat_;
    bool read_ = false;
    std::array<QLabel*, 10> values_{};
    TQelCardsButton* like_ = nullptr;
};

// The main menu's statistics icon.
void OpenWorldStatistics(QWidget* window, ClubSession& session, ClubHttp& http);

}  // namespace vardle::club
