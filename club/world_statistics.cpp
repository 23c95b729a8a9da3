#include "club/world_statistics.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "club/account_fields.h"
#include "club/club_http.h"
#include "club/club_pictures.h"
#include "club/club_records.h"
#include "club/club_session.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/end_game.h"
#include "render/cards_button.h"

namespace vardle::club {

namespace {
enum : int { RowNick = 164, RowClose = 159, RowTitle = 182, RowStarts = 183, RowUniqueStarts = 184, RowLikes = 185,
             RowLastLike = 186, RowLike = 187, RowFootnote = 1019, RowFirstTotal = 1020 };
constexpr char NoDistribution[] = "idd";
constexpr char Incognito[] = "Incognito";
constexpr int ShownTotals = 6;

QString Number(std::int32_t n) { return QString::number(n); }

void TakeWordInt(const QList<QByteArray>& words, int k, std::int32_t& into) {
    if (k < words.size())
        if (const std::optional<int> n = ParseInt(words[k])) into = *n;
}

void TakeWordText(const QList<QByteArray>& words, int k, QString& into) {
    if (k < words.size() && !words[k].isEmpty()) into = FromCp1251(words[k]);
}

std::optional<QString> AskNickInBox(QWidget* over) {
    bool ok = false;
    const QString nick = QInputDialog::getText(over, UiText(RowNick), UiText(RowNick), QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return nick;
}
}  // namespace

GameReport GameReportOf(const GameEndInput& in, bool hostedLan, bool tournamentSeatOne) {
    GameReport r{};
    const bool againstComputer = !in.lanGame && !in.tournament;
    if (againstComputer) {
        r[0] = in.deals;
        r[1] = CycleComplete(in.kon) ? 1 : 0;
        r[2] = in.score > 0 ? in.score : 0;
        r[3] = in.score < 0 ? -in.score : 0;
    }
    if (in.lanGame && !in.tournament && hostedLan) r[4] = 30;
    if (in.tournament && tournamentSeatOne) r[5] = 1;
    return r;
}

// ---- Requests -----------------------------------------------------------------------------------

Fields StatisticsRequests::ReadStatsFields() { return {{"gid=", Number(GameNumber)}}; }

Fields StatisticsRequests::ReportStartFields(bool firstStart) {
    return {{"gid=", Number(GameNumber)}, {"stat1=", QStringLiteral("1")}, {"stat2=", firstStart ? QStringLiteral("1") : QStringLiteral("0")}};
}

Fields StatisticsRequests::ReportLikeFields(const QString& nick) {
    return {{"gid=", Number(GameNumber)}, {"stat3=", QStringLiteral("1")}, {"stat4=", nick}};
}

Fields StatisticsRequests::ReportGameFields(const GameReport& report) {
    Fields fields{{"gid=", Number(GameNumber)}};
    for (int k = 0; k < int(report.size()); ++k)
        fields.append({QByteArray("R") + QByteArray::number(k + 1) + '=', Number(report[k])});
    return fields;
}

void StatisticsRequests::ReadStatsAnswer(const QByteArray& answer, TQelStat& stat) {
    stat = TQelStat();
    stat.GID = GameNumber;
    const QList<QList<QByteArray>> rows = RowList(answer);
    if (rows.isEmpty()) return;
    const QList<QByteArray>& w = rows.first();
    TakeWordInt(w, 1, stat.Stat1);
    TakeWordInt(w, 2, stat.Stat2);
    TakeWordInt(w, 3, stat.Stat3);
    TakeWordText(w, 4, stat.Stat4);
    for (int k = 0; k < int(stat.StatX.size()); ++k) TakeWordInt(w, 5 + k, stat.StatX[k]);
    TakeWordInt(w, 17, stat.StatY);
    TakeWordText(w, 18, stat.StatZ);
}

bool StatisticsRequests::ReadStats(TQelStat& stat) {
    const std::optional<QByteArray> answer = http_.Post(script_, ListBody(ReadStatsFields()), ShortReadTimeoutMs);
    ReadStatsAnswer(answer.value_or(QByteArray()), stat);
    return answer.has_value();
}

void StatisticsRequests::ReadStatsThen(QObject* context, std::function<void(std::optional<TQelStat>)> done) {
    http_.PostThen(script_, ListBody(ReadStatsFields()), ShortReadTimeoutMs, context,
                   [done = std::move(done)](std::optional<QByteArray> answer) {
                       if (!answer) return done(std::nullopt);
                       TQelStat stat;
                       ReadStatsAnswer(*answer, stat);
                       done(stat);
                   });
}

bool StatisticsRequests::AskStatus(const Fields& fields) {
    const std::optional<QByteArray> answer = http_.Post(script_, PlainBody(fields), DefaultTimeoutMs);
    return answer && StatusOk(*answer);
}

bool StatisticsRequests::ReportStart(bool firstStart) { return AskStatus(ReportStartFields(firstStart)); }
bool StatisticsRequests::ReportLike(const QString& nick) { return AskStatus(ReportLikeFields(nick)); }
bool StatisticsRequests::ReportGame(const GameReport& report) { return AskStatus(ReportGameFields(report)); }

void ReportProgramStart(ClubHttp& http, const QUrl& script, const QString& distributionCode) {
    if (distributionCode == QLatin1String(NoDistribution)) return;
    Settings& s = CurrentSettings();
    StatisticsRequests stats(http, script);
    if (s.InstallReported) {
        stats.ReportStart(false);
        return;
    }
    // Written only when the flag changes: the start-up's fallbacks (a missing library's picture
    // and the like) stay out of the file until the player keeps them.
    if (!stats.ReportStart(true)) return;
    s.InstallReported = 1;
    SaveOptions();
}

// ---- TFStat -------------------------------------------------------------------------------------

TFStat::TFStat(QWidget* parent, ClubSession& session, ClubHttp& http) : QDialog(parent), session_(session), http_(http) {
    setObjectName(QStringLiteral("TFStat"));
    setWindowTitle(UiText(RowTitle));
    auto* grid = new QGridLayout;
    const std::array<int, 10> rows{RowStarts, RowUniqueStarts, RowLikes, RowLastLike, RowFirstTotal,
                                   RowFirstTotal + 1, RowFirstTotal + 2, RowFirstTotal + 3, RowFirstTotal + 4,
                                   RowFirstTotal + 5};
    for (int i = 0; i < int(rows.size()); ++i) {
        grid->addWidget(ClubLabel(this, UiText(rows[i]) + QLatin1Char(':')), i, 0);
        values_[i] = ClubLabel(this, QString(), 14, true);
        grid->addWidget(values_[i], i, 1);
    }
    like_ = ClubButton(UiText(RowLike), this);
    auto* close = ClubButton(UiText(RowClose), this);
    auto* footnote = ClubLabel(this, UiText(RowFootnote), 11);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(like_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(footnote);
    layout->addLayout(buttons);
    askNick = [this] { return AskNickInBox(this); };
    connect(like_, &QPushButton::clicked, this, &TFStat::LikeClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    read_ = StatisticsRequests(http_, session_.addresses.statistics).ReadStats(stat_);
    ShowStats();
    like_->setEnabled(!CurrentSettings().LikeSent);
}

void TFStat::ShowStats() {
    for (QLabel* value : values_) value->clear();
    if (!read_) {
        values_[0]->setText(QString::fromLatin1(NoConnectText));
        return;
    }
    values_[0]->setText(Number(stat_.Stat1));
    values_[1]->setText(Number(stat_.Stat2));
    values_[2]->setText(Number(stat_.Stat3));
    values_[3]->setText(stat_.Stat4);
    for (int k = 0; k < ShownTotals; ++k) values_[4 + k]->setText(Number(stat_.StatX[k]));
}

void TFStat::LikeClick() {
    Settings& s = CurrentSettings();
    while (s.ClubNick == QLatin1String(Incognito)) {
        const std::optional<QString> nick = askNick();
        if (!nick) return;
        if (nick->isEmpty() || CheckPassportField(*nick, AccountField::Nick) == FieldCheck::Invalid) continue;
        s.ClubNick = nick->left(NickLimit);
    }
    if (!StatisticsRequests(http_, session_.addresses.statistics).ReportLike(s.ClubNick)) return;
    like_->setEnabled(false);
    ++stat_.Stat3;
    stat_.Stat4 = s.ClubNick;
    if (read_) ShowStats();
    s.LikeSent = 1;
    SaveOptions();
}

void OpenWorldStatistics(QWidget* window, ClubSession& session, ClubHttp& http) {
    Services().PlayWave(Wave::Attention, false);
    TFStat stat(window, session, http);
    Services().RunModal(stat);
}

}  // namespace vardle::club
