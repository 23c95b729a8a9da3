#include "tournament_player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include "lan/tournament_client.h"
#include "lan_peer.h"

namespace vardle::sim {
namespace {

// Seat claims tried before giving up; the table is read again before each try.
constexpr int MostSeatTries = 40;
// Bound on each HTTP request, applied in ClubScripts::Wait.
constexpr int RequestTimeoutMs = 5000;
const QByteArray UserAgent = "ZuloVentMarks";

// The club's scripts, asked one at a time and waited for; nothing on any failure.
class ClubScripts {
public:
    explicit ClubScripts(std::uint16_t port) : base_("http://127.0.0.1:" + QString::number(port)) {}

    // The body is sent as form data. The answer is the raw reply body, or nothing on an error or a
    // timeout.
    std::optional<QByteArray> Post(const QString& path, const QByteArray& body) {
        QNetworkRequest request(QUrl(base_ + path));
        request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return Wait(manager_.post(request, body));
    }
    std::optional<QByteArray> Get(const QString& path) { return Wait(manager_.get(QNetworkRequest(QUrl(base_ + path)))); }

private:
    std::optional<QByteArray> Wait(QNetworkReply* reply) {
        // A local event loop waits for either the reply or the timer, whichever comes first; a
        // reply that has already finished skips the wait.
        QEventLoop loop;
        QTimer::singleShot(RequestTimeoutMs, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec();
        std::optional<QByteArray> answer;
        // Only a finished reply with no error yields an answer, so a timed-out request gives
        // nothing.
        if (reply->isFinished() && reply->error() == QNetworkReply::NoError) answer = reply->readAll();
        // Aborting stops a reply still in flight after a timeout; deleteLater frees it once
        // control returns to an event loop.
        reply->abort();
        reply->deleteLater();
        return answer;
    }
    QString base_;
    QNetworkAccessManager manager_;
};

// A list body: percent-encoded, "+" for a space.
QByteArray ListBody(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        // Spaces are kept out of the percent-encoding and then turned into "+", so "New York"
        // becomes "New+York". Names are not encoded.
        body += name + '=' + value.toPercentEncoding(" ").replace(' ', '+');
    }
    return body;
}

QByteArray PlainBody(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        // Values are sent exactly as given, with no encoding.
        body += name + '=' + value;
    }
    return body;
}

// A word record: from the first "$" to the next "$" or the end, split at single spaces.
QList<QByteArray> Words(const QByteArray& answer) {
    const qsizetype start = answer.indexOf('$');
    if (start < 0) return {};
    const qsizetype end = answer.indexOf('$', start + 1);
    // For "x$a b$y" the words are "a" and "b". An answer without "$" gives none, and two spaces in
    // a row give an empty word.
    return answer.mid(start + 1, end < 0 ? -1 : end - start - 1).split(' ');
}

// Each "$" opens a row that ends at the next "*".
QList<QList<QByteArray>> Rows(const QByteArray& answer) {
    QList<QList<QByteArray>> rows;
    // Text before the first "$" is dropped and each part is cut at its first "*": "$a b*z$c*"
    // gives the rows ["a","b"] and ["c"].
    for (const QByteArray& part : answer.split('$').mid(1)) rows << Words("$" + part.left(part.indexOf('*')));
    return rows;
}

struct Member {
    QByteArray nick, password, city, country, sex, ip;
    // Score, kon and rating stay "0" when the tournament statistics cannot be read.
    QByteArray score = "0", kon = "0", rating = "0";
};

struct TableHead {
    QByteArray address;
    int basePort = 0;
    std::array<QByteArray, 5> nicks{};  // [1..4], "X" when free
};

class Player : public QObject {
public:
    // view_ is declared before table_, so the view exists when the table is built on it. The clock
    // starts here, so the time limit also covers signing in and seating.
    Player(const TournamentOptions& o, std::ostream& out) : o_(o), out_(out), scripts_(o.clubPort), table_(view_) {
        clock_.start();
        GameState& g = table_.g;
        g.AllComputer = 1;
        g.ClosedTrump = 1;
        g.GuardCasual = 0;
        g.ShowCardsAtEnd = 0;
        g.PersonName = o.nick;
    }

    int Run(std::string& error) {
        // A failure in signing in or seating returns 2 before any connection is made; a failure
        // while playing returns 3 through error_.
        if (!SignIn(error) || !TakeSeat(error)) return 2;
        Connect();
        QTimer watchdog;
        watchdog.setInterval(200);
        // The watchdog checks every 200 ms, and only while exec runs.
        QObject::connect(&watchdog, &QTimer::timeout, this, [this] {
            if (clock_.elapsed() > o_.timeoutSeconds * 1000LL) Fail("timed out after " + std::to_string(deals_) + " deals");
        });
        watchdog.start();
        QCoreApplication::exec();
        if (!error_.empty()) {
            error = error_;
            return 3;
        }
        return 0;
    }

private:
    bool SignIn(std::string& error) {
        me_.nick = QByteArray::fromStdString(o_.nick);
        me_.password = QByteArray::fromStdString(o_.password);
        const auto login = scripts_.Post("/account.php", ListBody({{"nick", me_.nick}, {"pw", me_.password}, {"label0", "0"}}));
        // A login answer must begin with "$" to count as signed in.
        if (!login || !login->startsWith('$')) return error = "the club server does not sign in " + o_.nick, false;
        const auto account = Words(*login);  // City Country1 Country2 Sex ...
        // Words 1, 2 and 4 are taken as the city, country and sex, so at least five words are
        // needed.
        if (account.size() < 5) return error = "the sign-in answer cannot be read", false;
        me_.city = account[1];
        me_.country = account[2];
        me_.sex = account[4];
        const auto ip = scripts_.Get("/get_ip.php");
        // Without an answer the address is sent as "X".
        me_.ip = ip && !ip->isEmpty() ? ip->trimmed() : QByteArray("X");
        if (const auto stats = scripts_.Post("/tournament.php", PlainBody({{"readrating4", "0"}, {"nick", me_.nick}}))) {
            const auto words = Words(*stats);
            // When fewer than four words come back, or the second word is -1, the defaults of "0"
            // stay. A missing answer does not stop the sign-in.
            if (words.size() >= 4 && words[1] != "-1") {
                me_.score = words[1];
                me_.rating = words[2];
                me_.kon = words[3];
            }
        }
        return true;
    }

    std::optional<TableHead> ReadTable() {
        const auto answer = scripts_.Post("/tournament.php", ListBody({{"readtable410", ""}, {"gid", "4"}}));
        if (!answer) return std::nullopt;
        // If Tables is 10, table 3 is row 7. The last row, table 1, carries the server's address
        // and port in its words 2 and 3.
        const auto rows = Rows(*answer);
        // The first row is table 10, the next table 9, and so on.
        const qsizetype row = lan::tour::Tables - o_.table, first = lan::tour::Tables - 1;
        if (rows.size() < lan::tour::Tables || rows[row].size() < 39 || rows[first].size() < 4) return std::nullopt;
        TableHead head;
        head.address = rows[first][2];
        // Stores the listed port less one, so that Connect's basePort + table gives the listed
        // port for table 1.
        head.basePort = rows[first][3].toInt() - 1;
        // Each seat takes eight words of the row, with its nick at words 7, 15, 23 and 31, hence
        // the 39-word minimum.
        for (int s = 1; s <= 4; ++s) head.nicks[s] = rows[row][7 + 8 * (s - 1)];
        return head;
    }

    // The first free seat whose seat before it is taken; another player may take it first, so a
    // refusal reads the table again.
    bool TakeSeat(std::string& error) {
        for (int attempt = 0; attempt < MostSeatTries; ++attempt) {
            const auto head = ReadTable();
            if (!head) return error = "the tournament tables cannot be read", false;
            head_ = *head;
            int seat = 0;
            // Takes the lowest-numbered seat marked "X".
            for (int s = 1; s <= 4 && !seat; ++s)
                if (head->nicks[s] == "X") seat = s;
            if (!seat) return error = "table " + std::to_string(o_.table) + " has no free seat", false;
            // Every field name carries the seat number: for seat 2 they are "client4on2", "nick2"
            // and so on.
            const QByteArray s = QByteArray::number(seat);
            const auto answer = scripts_.Post(
                "/tournament.php",
                PlainBody({{"client4on" + s, "0"}, {"gid", "4"}, {"num", QByteArray::number(o_.table)}, {"can", "1"},
                           {"nick" + s, me_.nick}, {"score" + s, me_.score}, {"kon" + s, me_.kon},
                           {"rating" + s, me_.rating}, {"country" + s, me_.country}, {"city" + s, me_.city},
                           {"sex" + s, me_.sex}, {"ip" + s, me_.ip}, {"pw" + s, me_.password}}));
            // The seat counts as taken only when the answer holds "ok" and does not hold "is".
            if (answer && answer->contains("ok") && !answer->contains("is")) {
                seat_ = seat;
                return true;
            }
            // Pauses a random 50 to 249 ms before reading again, so players racing for the same
            // seat do not retry in lockstep.
            QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
        }
        return error = "no seat could be taken at table " + std::to_string(o_.table), false;
    }

    void Connect() {
        // Only a table on the loopback is joined.
        if (head_.address != "127.0.0.1") return Fail("the tournament server is not on 127.0.0.1");
        client_ = std::make_unique<lan::TournamentClient>(table_);
        // From here the view forwards the table's outgoing steps to the server; before this they
        // are dropped.
        view_.client = client_.get();
        QObject::connect(client_.get(), &lan::TournamentClient::dealArrived, this, [this] { Step(); });
        QObject::connect(client_.get(), &lan::TournamentClient::stepPerformed, this, [this] { Step(); });
        QObject::connect(client_.get(), &lan::TournamentClient::gameEnded, this, [this] {
            // An end of the game counts as success only after this machine has printed all its
            // deals.
            if (done_) QCoreApplication::exit(0);
            else Fail("the server ended the game after " + std::to_string(deals_) + " deals");
        });
        QObject::connect(client_.get(), &lan::TournamentClient::playerLeft, this, [this](int own) {
            Fail("player at tournament seat " + std::to_string(client_->TourSeat(own)) + " left the game");
        });
        QObject::connect(client_.get(), &lan::TournamentClient::playerTimedOut, this, [this](int own) {
            Fail("player at tournament seat " + std::to_string(client_->TourSeat(own)) + " ran out of time");
        });
        QObject::connect(client_.get(), &lan::TournamentClient::closedAfterEnd, this, [this] {
            if (done_) QCoreApplication::exit(0);
        });
        QObject::connect(client_.get(), &lan::TournamentClient::connectionLost, this, [this] {
            // After the last deal the connection may close without that being a failure.
            if (!done_) Fail("lost the connection to the tournament server");
        });
        QObject::connect(client_.get(), &lan::TournamentClient::outOfStep, this,
                         [this](QString why) { Fail(why.toStdString()); });
        // Table n is reached at basePort + n.
        const auto port = static_cast<quint16>(head_.basePort + o_.table);
        client_->Attach(lan::TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), port), seat_,
                        lan::tour::SeatProof(me_.nick.toStdString(), me_.password.toStdString(), o_.table, seat_));
    }

    void Fail(const std::string& why) {
        // Only the first reason is kept, but every failure exits the loop.
        if (error_.empty()) error_ = why;
        QCoreApplication::exit(3);
    }

    // Every step due on this machine: the own person's with the computer rules, and on seat 1 the
    // shared and automatic ones and the request for the next deal.
    void Step() {
        Table& t = table_;
        GameState& g = t.g;
        if (!watching_) {
            // Recording begins with the first signal, before any step of the first deal is taken
            // here.
            view_.Begin(record_);
            watching_ = true;
        }
        // At most 64 steps per signal; the loop also stops once done or when the game is off.
        for (int n = 0; n < 64 && !done_ && g.GameOn; ++n) {
            if (g.Phase == PhaseBetweenDeals) {
                // A deal number not yet printed means a deal has just ended.
                if (printedKon_ != g.Kon) EndDeal();
                // Only seat 1 asks for the next deal. asked_ makes it ask once per deal number,
                // even when several signals arrive between deals.
                if (done_ || seat_ != 1 || asked_ == g.Kon) return;
                asked_ = g.Kon;
                if (!ActionPress(t)) Fail("seat 1 could not ask for the next deal");
                return;
            }
            // Returns as soon as nothing is due here, to wait for the server's next signal.
            if (!TournamentStepDue(t, seat_)) return;
        }
    }

    void EndDeal() {
        const GameState& g = table_.g;
        // Set first, so a failed check is not reported a second time for the same deal.
        printedKon_ = g.Kon;
        if (std::string why = CheckConsistency(g); !why.empty()) return Fail("deal " + std::to_string(deals_ + 1) + ": " + why);
        view_.Finish(g);
        // Flushed at once, so a reader sees each deal as soon as it ends.
        out_ << ToJson(InTournamentSeats(record_, seat_)) << '\n' << std::flush;
        // Starts the next record right away, so that deal's played cards are caught.
        view_.Begin(record_);
        if (++deals_ < o_.deals) return;
        done_ = true;
        // A game shorter than the tournament's leaves at once. In a full game, seat 1 sends the
        // scores and waits for gameEnded, which exits with 0 because done_ is set.
        if (o_.deals < lan::tour::Deals) {
            client_->SendLeave();
            QCoreApplication::exit(0);
        } else if (seat_ == 1) {
            client_->SendScores();  // leaving the finished game; the server answers with "e"
        }
    }

    struct View : DealWatcher {
        lan::TournamentClient* client = nullptr;
        void Send(const NetMessage& m) override {
            // Steps made before Connect find no client and are not sent.
            if (client) client->SendStep(m);
        }
    };

    TournamentOptions o_;
    std::ostream& out_;
    ClubScripts scripts_;
    View view_;
    Table table_;
    Member me_;
    TableHead head_;
    std::unique_ptr<lan::TournamentClient> client_;
    DealRecord record_;
    QElapsedTimer clock_;
    int seat_ = 0;
    int deals_ = 0;
    // Both stay -1 until a deal has been printed or the next deal has been asked for.
    std::int32_t printedKon_ = -1;
    std::int32_t asked_ = -1;
    bool watching_ = false;
    bool done_ = false;
    std::string error_;
};

}  // namespace

bool TournamentStepDue(Table& t, int seat) {
    // Between deals nothing is due here, because Step handles that phase itself.
    if (t.g.Phase == PhaseBetweenDeals) return false;
    // The own person's step is tried first; the host's shared steps are tried only on seat 1.
    return OwnStepDue(t) || (seat == 1 && HostStepDue(t));
}

DealRecord InTournamentSeats(const DealRecord& r, int seat) {
    std::array<int, 5> seatOf{};
    // Each own seat 1..4 maps to its tournament seat as seen from this player's seat. seatOf[0]
    // stays 0, so a missing declarer stays 0.
    for (int own = 1; own <= 4; ++own) seatOf[own] = lan::tour::TourSeatOfOwnSeat(seat, own);
    return Renumbered(r, seatOf);
}

int RunTournamentPlayer(const TournamentOptions& options, std::ostream& out, std::string& error) {
    // Both limits are checked before any network use, and a bad value returns 2.
    if (options.deals < 1 || options.deals > lan::tour::Deals) {
        error = "a tournament game is 1 to " + std::to_string(lan::tour::Deals) + " deals";
        return 2;
    }
    if (options.table < 1 || options.table > lan::tour::Tables) {
        error = "--table needs 1 to " + std::to_string(lan::tour::Tables);
        return 2;
    }
    // The player lives on the stack for the whole event loop, and Run returns the exit code.
    Player player(options, out);
    return player.Run(error);
}

}  // namespace vardle::sim
