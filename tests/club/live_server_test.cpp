// The program's own club requests against a real vardle-club process on the loopback, over a fresh
// SQLite file (or, under run-under-postgres.sh, a throwaway PostgreSQL database): the two halves of
// the club meet exactly as they will on a player's machine.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <optional>

#include "club/account_dialog.h"
#include "club/chat_dialog.h"
#include "club/chat_news.h"
#include "club/chat_news.h"
#include "club/club_http.h"
#include "club/library_download.h"
#include "club/world_statistics.h"
#include "club/club_session.h"
#include "club/passport_dialog.h"
#include "club/world_top_ten.h"
#include "club/tournament_requests.h"
#include "records/settings.h"
#include "club/club_requests.h"
#include "club/service_directory.h"
#include "records/radio.h"
#include "sound/playlist.h"
#include "sound/station_download.h"
#include "tests/club/club_answers_fixture.h"
#include "tests/club/test_certificates.h"
#include "tests/server/club_harness.h"
#include "tests/support/gui_app.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>

namespace vardle::club {
namespace {

using vardle::testing::JpegOf;

TQelUser Member(const QString& nick, const QString& password, const QString& city) {
    TQelUser user;
    user.Nick = nick;
    user.Pw = password;
    user.City = city;
    user.Country1 = QStringLiteral("Russia");
    user.Country2 = QStringLiteral("1-001");
    user.Sex = QStringLiteral("W");
    user.EMail = nick + QStringLiteral("@club.test");
    user.DateR = QStringLiteral("01.02.1990");
    return user;
}

enum class Transport { Http, Https };
void PrintTo(Transport transport, std::ostream* out) { *out << (transport == Transport::Https ? "https" : "http"); }

class ProgramMeetsServer : public ::testing::Test {
protected:
    void SetUp() override { Start(Transport::Http); }
    // Over https the server presents the test certificate for 127.0.0.1, and this process trusts
    // the test authority that signed it.
    void Start(Transport transport) {
        QStringList tls;
        if (transport == Transport::Https) {
            const vardle::testing::TestCertificates& made = vardle::testing::SharedCertificates();
            ASSERT_TRUE(made.Made()) << made.Failure().toStdString();
            tls = {QStringLiteral("--tls-cert"), made.CertificateFile(), QStringLiteral("--tls-key"), made.KeyFile()};
            trust.emplace(made.CaFile());
        }
        server = std::make_unique<server::testing::ClubServer>(tls);
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
        const QString scheme = transport == Transport::Https ? QStringLiteral("https") : QStringLiteral("http");
        addresses = DefaultAddresses(QUrl(QStringLiteral("%1://127.0.0.1:%2/directory").arg(scheme).arg(server->port())));
        ASSERT_TRUE(ReadServiceDirectory(http, addresses));
        // The directory names the scripts the way the program reached the server.
        for (const QUrl& address : {addresses.account, addresses.records, addresses.photos, addresses.photoUpload,
                                    addresses.news, addresses.statistics})
            ASSERT_EQ(address.scheme(), scheme) << address.toString().toStdString();
    }
    ClubRequests Requests() { return ClubRequests(http, addresses); }
    void Join(const TQelUser& user) { ASSERT_EQ(Requests().RegisterAccount(user), RegisterResult::Created); }

    std::optional<vardle::testing::TrustedAuthority> trust;
    std::unique_ptr<server::testing::ClubServer> server;
    ClubHttp http;
    ClubAddresses addresses;
};

// The account, records and statistics scripts, the photo both ways, the news and the downloads,
// over http and over https.
class ClubOverEitherTransport : public ProgramMeetsServer, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override { Start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Transports, ClubOverEitherTransport, ::testing::Values(Transport::Http, Transport::Https),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return info.param == Transport::Https ? "https" : "http";
                         });

// The directory the server gives points the program at its scripts.
TEST_P(ClubOverEitherTransport, TheDirectoryNamesTheServersScripts) {
    EXPECT_EQ(addresses.account.path(), QStringLiteral("/account.php"));
    EXPECT_EQ(addresses.records.path(), QStringLiteral("/records.php"));
    EXPECT_EQ(addresses.account.port(), server->port());
    EXPECT_FALSE(addresses.worldTablesPaused);
}

TEST_P(ClubOverEitherTransport, RegisterThenLogInRightAndWrongAndCountTheMembers) {
    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Москва"));
    Join(ann);
    EXPECT_EQ(Requests().RegisterAccount(Member(QStringLiteral("ANN"), QStringLiteral("other1"), QStringLiteral("Oslo"))),
              RegisterResult::NickTaken);
    Join(Member(QStringLiteral("Reno_fan"), QStringLiteral("pw34"), QStringLiteral("Reno")));

    TQelUser login;
    login.Nick = QStringLiteral("Ann");
    login.Pw = QStringLiteral("pw12");
    ASSERT_TRUE(Requests().Login(login));
    EXPECT_EQ(login.City, QStringLiteral("Москва"));
    EXPECT_EQ(login.Sex, QStringLiteral("W"));
    EXPECT_EQ(login.DateR, QStringLiteral("01.02.1990"));
    login.Pw = QStringLiteral("wrong1");
    EXPECT_FALSE(Requests().Login(login));
    // A city holding the letters "no" is a city, not a refusal.
    TQelUser reno;
    reno.Nick = QStringLiteral("Reno_fan");
    reno.Pw = QStringLiteral("pw34");
    ASSERT_TRUE(Requests().Login(reno));
    EXPECT_EQ(reno.City, QStringLiteral("Reno"));

    EXPECT_EQ(Requests().ReadMemberCount(), 2);
}

TEST_P(ClubOverEitherTransport, AGameRecordIsSavedReadAndPlacedInTheRating) {
    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Riga"));
    const TQelUser bob = Member(QStringLiteral("Bob"), QStringLiteral("pw34"), QStringLiteral("Oslo"));
    Join(ann);
    Join(bob);
    TQelGame saved;
    saved.Kon = 60;
    saved.Best = 41000;
    saved.Rating = 12.25;
    saved.Sessions = 1;
    saved.KonL = 30;
    saved.Score = 5000;
    ASSERT_TRUE(Requests().SaveGameRecord(ann, saved));
    TQelGame lower = saved;
    lower.Rating = 3.5;
    ASSERT_TRUE(Requests().SaveGameRecord(bob, lower));
    EXPECT_FALSE(Requests().SaveGameRecord(Member(QStringLiteral("Ann"), QStringLiteral("badpw"), QString()), saved));

    TQelGame read;
    ASSERT_TRUE(Requests().ReadGameRecord(ann, read));
    EXPECT_EQ(read.Kon, 60);
    EXPECT_EQ(read.Best, 41000);
    EXPECT_DOUBLE_EQ(read.Rating, 12.25);
    EXPECT_EQ(read.KonL, 30);
    EXPECT_EQ(read.Score, 5000);

    ASSERT_TRUE(Requests().ReadRatingPlace(read));
    EXPECT_EQ(read.Place, 1);
    TQelGame between;
    between.Rating = 5.0;
    ASSERT_TRUE(Requests().ReadRatingPlace(between));
    EXPECT_EQ(between.Place, 2);

    TopTen top;
    ASSERT_TRUE(Requests().ReadTopTen(top));
    EXPECT_EQ(top[0].Nick, QStringLiteral("Ann"));
    EXPECT_EQ(top[1].Nick, QStringLiteral("Bob"));
    EXPECT_DOUBLE_EQ(top[1].Rating, 3.5);
    EXPECT_TRUE(top[2].Nick.isEmpty());
}

// Twelve results posted: the table shows the best ten, the count all twelve, and a player's own
// rows carry their places in the whole table.
TEST_P(ClubOverEitherTransport, AWorldTableTakesMoreThanTenRowsAndShowsTheBestTen) {
    for (int k = 1; k <= 12; ++k) {
        const std::optional<int> place = Requests().PostRecord(WindowsTable, QStringLiteral("P%1").arg(k),
                                                               QStringLiteral("Тверь"), QStringLiteral("Russia"), 1000 * k,
                                                               k % 2 ? QStringLiteral("M") : QStringLiteral("W"));
        ASSERT_TRUE(place.has_value()) << k;
        EXPECT_EQ(*place, 1) << "each better than the last";
    }
    RecordRows rows;
    ASSERT_TRUE(Requests().ReadRecordTable(WindowsTable, rows));
    EXPECT_EQ(rows[0].Nick, QStringLiteral("P12"));
    EXPECT_EQ(rows[0].Score, 12000);
    EXPECT_EQ(rows[0].City, QStringLiteral("Тверь"));
    EXPECT_EQ(rows[9].Nick, QStringLiteral("P3"));
    EXPECT_EQ(rows[9].Place, 10);
    EXPECT_EQ(Requests().ReadRecordCount(WindowsTable), 12);

    RecordRows own;
    ASSERT_TRUE(Requests().ReadOwnRecords(WindowsTable, QStringLiteral("P1"), QStringLiteral("Тверь"), own));
    EXPECT_EQ(own[0].Place, 12);
    EXPECT_EQ(own[0].Score, 1000);
    RecordRows other;
    ASSERT_TRUE(Requests().ReadRecordTable(AccountTable, other));
    EXPECT_EQ(other[0].Nick, QStringLiteral("#")) << "tables are apart";
}

TEST_P(ClubOverEitherTransport, APersonalPageInCyrillicIsSavedOnlyWithThePassword) {
    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Riga"));
    Join(ann);
    TInfo14 page;
    page.Name1 = QStringLiteral("Анна");
    page.Name2 = QStringLiteral("Петрова");
    page.About = QStringLiteral("Люблю вардле, но not on Mondays");
    page.Telegram = QStringLiteral("@ann");
    ASSERT_TRUE(Requests().SaveInfo(ann, page));
    TInfo14 read;
    ASSERT_TRUE(Requests().ReadInfo(QStringLiteral("Ann"), read));
    EXPECT_EQ(read, page);

    TQelUser intruder = ann;
    intruder.Pw = QStringLiteral("guess1");
    TInfo14 defaced;
    defaced.About = QStringLiteral("hacked");
    EXPECT_FALSE(Requests().SaveInfo(intruder, defaced));
    ASSERT_TRUE(Requests().ReadInfo(QStringLiteral("Ann"), read));
    EXPECT_EQ(read.About, page.About);
    TInfo14 nobody;
    EXPECT_FALSE(Requests().ReadInfo(QStringLiteral("Nobody"), nobody));
}

TEST_P(ClubOverEitherTransport, APhotoIsUploadedByItsAccountAndReadBack) {
    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Riga"));
    Join(ann);
    EXPECT_FALSE(Requests().LoadPhoto(QStringLiteral("Ann")).has_value()) << "none before the upload";
    ASSERT_TRUE(Requests().UploadPhoto(ann, JpegOf(QSize(200, 250), Qt::darkRed)));
    const std::optional<QImage> photo = Requests().LoadPhoto(QStringLiteral("Ann"));
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->size(), QSize(200, 250));

    TQelUser intruder = ann;
    intruder.Pw = QStringLiteral("guess1");
    EXPECT_FALSE(Requests().UploadPhoto(intruder, JpegOf(QSize(200, 250), Qt::green)));
    EXPECT_FALSE(Requests().UploadPhoto(ann, JpegOf(QSize(400, 500), Qt::green))) << "the size is fixed";
    EXPECT_FALSE(Requests().UploadPhoto(ann, QByteArray("not a picture at all")));
    EXPECT_FALSE(Requests().UploadPhoto(ann, JpegOf(QSize(200, 250), Qt::green).chopped(2))) << "a photo cut short";
    const std::optional<QImage> still = Requests().LoadPhoto(QStringLiteral("Ann"));
    ASSERT_TRUE(still.has_value());
    EXPECT_GT(qRed(still->pixel(100, 125)), 100) << "the first photo stays";
}


// The club hands out the radio's station list the program ships, where the program asks for it.
TEST_P(ClubOverEitherTransport, TheStationListComesFromTheClub) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("QelRadio.ser"));
    ASSERT_TRUE(DownloadStationList(StationListAddress(addresses.directory, RadioListServerPath), target));
    QFile downloaded(target), shipped(QStringLiteral(VARDLE_SHIPPED_STATION_LIST));
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), shipped.readAll());
}

// The news page's number, set by the club's operator, reaches the program's news check.
TEST_P(ClubOverEitherTransport, TheNewsNumberTheOperatorSetsIsNews) {
    QTemporaryDir folder;
    ClubNews news(folder.path());
    EXPECT_FALSE(news.ReadNewsNumber(http, addresses.news)) << "no page yet";
    QTemporaryDir pages;
    QFile page(pages.filePath(QStringLiteral("news.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Турнир в субботу!</body></html>");
    page.close();
    ASSERT_EQ(server::testing::SetNews(server->databaseLocation(), {QStringLiteral("--number"), QStringLiteral("42"),
                                                            QStringLiteral("--file"), page.fileName()}),
              0);
    EXPECT_TRUE(news.ReadNewsNumber(http, addresses.news));
    EXPECT_EQ(news.serverNews, 42);
    news.MarkNewsSeen();
    EXPECT_FALSE(news.ReadNewsNumber(http, addresses.news)) << "seen news is no news";
}

// Starts, a like and a game report as the program sends them, read back as the window reads them.
TEST_P(ClubOverEitherTransport, StartsALikeAndGameReportsAddUp) {
    StatisticsRequests stats(http, addresses.statistics);
    ASSERT_TRUE(stats.ReportStart(true));
    ASSERT_TRUE(stats.ReportStart(false));
    ASSERT_TRUE(stats.ReportLike(QStringLiteral("Ann")));
    ASSERT_TRUE(stats.ReportLike(QStringLiteral("Ann")));  // answered, counted once
    GameReport report{};
    report[0] = 1;
    report[4] = 30;
    ASSERT_TRUE(stats.ReportGame(report));
    ASSERT_TRUE(stats.ReportGame(report));
    TQelStat read;
    ASSERT_TRUE(stats.ReadStats(read));
    EXPECT_EQ(read.Stat1, 2);
    EXPECT_EQ(read.Stat2, 1);
    EXPECT_EQ(read.Stat3, 1);
    EXPECT_EQ(read.StatX[0], 2);
    EXPECT_EQ(read.StatX[4], 60);
}

// A library the build made comes down from the club whole and takes its place.
TEST_P(ClubOverEitherTransport, AMissingLibraryIsFetchedFromTheClub) {
    const QString built = QStringLiteral(VARDLE_BUILT_LIBRARIES) + QStringLiteral("/QelCalendar01.rcc");
    if (!QFile::exists(built)) GTEST_SKIP() << "the libraries are not built";
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("QelCalendar01.rcc"));
    EXPECT_EQ(DownloadLibraryFile(http, LibraryDownloadAddress(addresses.directory, QStringLiteral("QelCalendar01.rcc")), target),
              Download::Done);
    QFile got(target), original(built);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), original.readAll());
    EXPECT_EQ(DownloadLibraryFile(http, LibraryDownloadAddress(addresses.directory, QStringLiteral("QelNothing.rcc")),
                                  folder.filePath(QStringLiteral("QelNothing.rcc"))),
              Download::Failed);
}

// The web playlist the program plays comes from the club: its page lists the club's own songs.
TEST_F(ProgramMeetsServer, TheWebPlaylistPlaysTheClubsOwnSongs) {
    if (!QFile::exists(QStringLiteral(VARDLE_CLUB_SONGS) + QStringLiteral("/_playlist.html")))
        GTEST_SKIP() << "the club's songs are not built (lame or a sound font is missing)";
    PlaylistPlayer player;
    player.Fetch(PlaylistAddress(addresses.directory));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.Active(); }, 10000));
    ASSERT_GE(player.Songs().size(), std::size_t(LeastPlaylistSongs));
    const std::optional<QByteArray> song = http.Get(QUrl(player.Songs().front().url), 10000);
    ASSERT_TRUE(song.has_value());
    EXPECT_GT(song->size(), 100 * 1024);
    EXPECT_TRUE(song->startsWith("ID3") || (quint8(song->at(0)) == 0xFF && (quint8(song->at(1)) & 0xE0) == 0xE0)) << "MP3";
}

// The account windows and the World Top Ten as a person sees them, filled by the live server in
// two languages, then with the server gone ("No Connect"). Only when a screenshot folder is named.
// The lobby's requests as the program sends them, and the server's answers as the program reads them.
TEST_F(ProgramMeetsServer, TheLobbyTakesAndLeavesSeatsOfTheTournamentScript) {
    ASSERT_EQ(addresses.tournament.path(), QStringLiteral("/tournament.php"));
    EXPECT_EQ(ReadOwnAddress(http, addresses.ownAddress), QStringLiteral("127.0.0.1"));
    TournamentRequests tour(http, addresses.tournament);
    TourServerInfo info;
    ASSERT_TRUE(tour.ReadServerInfo(info));
    EXPECT_TRUE(info.Running());
    TourTables tables;
    ASSERT_TRUE(tour.ReadTables(tables));
    EXPECT_EQ(tables[0].IP, QStringLiteral("127.0.0.1"));
    ASSERT_GT(tables[0].Port, 1);
    for (int n = 1; n <= TourTableCount; ++n) {
        EXPECT_EQ(tables[n - 1].Port, tables[0].Port + n - 1) << "table " << n << " listens on base + n";
        for (int s = 1; s <= TourSeatCount; ++s) EXPECT_TRUE(tables[n - 1].Seat(s).Free());
    }

    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Москва"));
    const TQelUser bob = Member(QStringLiteral("Bob"), QStringLiteral("pw34"), QStringLiteral("Oslo"));
    Join(ann);
    Join(bob);
    auto record = [](const TQelUser& u) {
        TQelClient c;
        c.Nick = u.Nick;
        c.Country = u.Country1;
        c.City = u.City;
        c.Sex = u.Sex;
        c.IP = QStringLiteral("127.0.0.1");
        return c;
    };
    EXPECT_EQ(tour.TakeSeat(5, 2, SeatRequest::Take, record(ann), ann.Pw), SeatAnswer::Refused) << "seat 1 first";
    EXPECT_EQ(tour.TakeSeat(5, 1, SeatRequest::Take, record(ann), QStringLiteral("wrong")), SeatAnswer::Refused);
    ASSERT_EQ(tour.TakeSeat(5, 1, SeatRequest::Take, record(ann), ann.Pw), SeatAnswer::Done);
    EXPECT_EQ(tour.TakeSeat(5, 1, SeatRequest::Take, record(bob), bob.Pw), SeatAnswer::SeatTaken);
    ASSERT_EQ(tour.TakeSeat(5, 2, SeatRequest::Take, record(bob), bob.Pw), SeatAnswer::Done);

    ASSERT_TRUE(tour.ReadTables(tables));
    EXPECT_EQ(tables[4].Seat(1).Nick, QStringLiteral("Ann"));
    EXPECT_EQ(tables[4].Seat(1).City, QStringLiteral("Москва"));
    EXPECT_EQ(tables[4].Seat(2).Nick, QStringLiteral("Bob"));
    EXPECT_TRUE(tables[4].Seat(3).Free());
    TQelClient seat;
    ASSERT_TRUE(tour.ReadSeat(5, 2, seat));
    EXPECT_EQ(seat.Nick, QStringLiteral("Bob"));
    EXPECT_EQ(seat.Sex, QStringLiteral("W"));

    // Nobody leaves a seat in another's name; the holder does.
    EXPECT_EQ(tour.TakeSeat(5, 1, SeatRequest::Leave, EmptySeatRecord(bob.Nick), bob.Pw), SeatAnswer::Refused);
    EXPECT_EQ(tour.TakeSeat(5, 1, SeatRequest::Leave, EmptySeatRecord(ann.Nick), ann.Pw), SeatAnswer::Done);
    ASSERT_TRUE(tour.ReadTables(tables));
    EXPECT_TRUE(tables[4].Seat(1).Free());

    TourStats stats;
    ASSERT_TRUE(tour.ReadOwnTourStats(ann.Nick, stats));
    EXPECT_EQ(stats.Score, -1) << "no tournament game yet";
    RecordRows rows;
    ASSERT_TRUE(tour.ReadTourTopTen(TourMeasure::Score, rows));
    EXPECT_EQ(rows[0].Nick, QStringLiteral("#")) << "nobody has played";
}

TEST_F(ProgramMeetsServer, PicturesOfTheClubsWindows) {
    if (vardle::testing::ScreenshotFolder().isEmpty()) GTEST_SKIP() << "no screenshot folder";
    const TQelUser ann = Member(QStringLiteral("Ann"), QStringLiteral("pw12"), QStringLiteral("Москва"));
    Join(ann);
    Join(Member(QStringLiteral("Bob"), QStringLiteral("pw34"), QStringLiteral("Oslo")));
    TQelGame game;
    game.Kon = 90;
    game.Rating = 7.5;
    game.KonL = 30;
    game.Score = 2500;
    ASSERT_TRUE(Requests().SaveGameRecord(ann, game));
    TInfo14 page;
    page.Name1 = QStringLiteral("Анна");
    page.About = QStringLiteral("Играю в вардле по вечерам");
    ASSERT_TRUE(Requests().SaveInfo(ann, page));
    ASSERT_TRUE(Requests().UploadPhoto(ann, JpegOf(QSize(200, 250), QColor(120, 60, 40))));
    for (int k = 1; k <= 12; ++k)
        Requests().PostRecord(WindowsTable, QStringLiteral("Player%1").arg(k), QStringLiteral("Riga"), QStringLiteral("Latvia"),
                              700 * k, QStringLiteral("M"));

    const auto shoot = [this, &ann](const QString& suffix) {
        ClubSession session;
        session.addresses = addresses;
        session.user = ann;
        session.user.Nick = QStringLiteral("Ann");
        session.user.Pw = QStringLiteral("pw12");
        ClubRequests requests(http, addresses);
        if (requests.Login(session.user)) session.accountState = LoggedIn;
        TFAcc1 account(nullptr, session, http, false);
        account.resize(720, 560);
        for (int tab = 0; tab < account.Pages()->count(); ++tab) {
            account.Pages()->setCurrentIndex(tab);
            vardle::testing::Screenshot(account, QStringLiteral("live-tfacc1-page%1-%2.png").arg(tab + 1).arg(suffix));
        }
        TFAcc2 info(nullptr, session, http);
        info.resize(760, 560);
        vardle::testing::Screenshot(info, QStringLiteral("live-tfacc2-%1.png").arg(suffix));
        TFormServerInfo passport;
        vardle::testing::Screenshot(passport, QStringLiteral("live-passport-%1.png").arg(suffix));
        TFormServerRead view(nullptr, session, http, 3);
        view.resize(640, 600);
        vardle::testing::Screenshot(view, QStringLiteral("live-world-top-ten-%1.png").arg(suffix));
    };
    for (int language : {int(LangEnglish), int(LangRussian)}) {
        CurrentSettings().Language = language;
        shoot(language == LangRussian ? QStringLiteral("ru") : QStringLiteral("en"));
    }
    CurrentSettings().Language = LangEnglish;
    server.reset();
    shoot(QStringLiteral("stopped"));
}

// The chat is table 100 of the records script: two players, each with a chat window and a chat
// file of their own, talk through the real server.
class ChatThroughServer : public ProgramMeetsServer {
protected:
    void SetUp() override {
        ProgramMeetsServer::SetUp();
        CurrentSettings() = Settings();
        session.addresses = addresses;
    }
    void TearDown() override { CurrentSettings() = Settings(); }
    // Sends `text` from a chat window with `nick` on the passport.
    void Say(ClubNews& news, const QString& nick, const QString& text) {
        CurrentSettings().ClubNick = nick;
        CurrentSettings().ClubCity = QStringLiteral("Рига");
        TFormChat window(nullptr, session, http, news);
        ASSERT_TRUE(window.MessageField()->isEnabled());
        window.MessageField()->setText(text);
        window.SendClick();
        ASSERT_TRUE(window.MessageField()->text().isEmpty()) << "not sent: " << text.toStdString();
    }
    ClubSession session;
    QTemporaryDir annFolder, bobFolder;
    ClubNews ann{annFolder.path()}, bob{bobFolder.path()};
};

TEST_F(ChatThroughServer, AMessageTravelsBetweenTwoPlayersWithItsSpacesAndLetters) {
    ClubRequests requests = Requests();
    EXPECT_FALSE(bob.ReadChatNumber(requests));  // an empty chat: newest 0
    Say(ann, QStringLiteral("Ann"), QStringLiteral("first"));
    EXPECT_FALSE(bob.ReadChatNumber(requests));  // a new chat file counts message 1 as seen
    Say(ann, QStringLiteral("Аня"), QStringLiteral("Привет всем, snake_case & co!"));
    ASSERT_TRUE(bob.ReadChatNumber(requests));
    EXPECT_EQ(bob.newest, 2);
    TFormChat window(nullptr, session, http, bob);
    ASSERT_FALSE(window.Bands()->NoConnect());
    ASSERT_EQ(window.Bands()->Bands().size(), 2);
    const ChatBand& band = window.Bands()->Bands().first();
    EXPECT_EQ(band.nick, QStringLiteral("Аня"));
    EXPECT_EQ(band.city, QStringLiteral("Рига"));
    EXPECT_EQ(band.text, QStringLiteral("Привет всем, snake case   co!"));
    EXPECT_TRUE(band.stamp.endsWith(QStringLiteral(" Vardle")));
    EXPECT_EQ(band.version, QString::fromLatin1(ProgramVersion));
    window.reject();  // closing makes the newest seen
    bob.SaveChatState();
    EXPECT_FALSE(bob.ReadChatNumber(requests));
    // Ann's own message is seen by her; Bob's answer is new to her.
    ann.LoadChatOptions();
    EXPECT_FALSE(ann.ReadChatNumber(requests));
    Say(bob, QStringLiteral("Bob"), QStringLiteral("hi"));
    EXPECT_TRUE(ann.ReadChatNumber(requests));
    EXPECT_EQ(ann.newest, 3);
}

TEST_F(ChatThroughServer, TheWindowShowsTheNewestTenInEitherOrder) {
    for (int n = 1; n <= 12; ++n) Say(ann, QStringLiteral("Ann"), QStringLiteral("message %1").arg(n));
    TFormChat window(nullptr, session, http, bob);
    ASSERT_EQ(window.Bands()->Bands().size(), 10);
    EXPECT_EQ(window.Bands()->Bands().first().number, 12);
    EXPECT_EQ(window.Bands()->Bands().first().text, QStringLiteral("message 12"));
    EXPECT_EQ(window.Bands()->Bands().last().number, 3);
    EXPECT_TRUE(window.Bands()->Bands().first().isNew);
    bob.options.lastAtBottom = true;
    window.Redraw();
    EXPECT_EQ(window.Bands()->Bands().last().number, 12);
    window.resize(660, 640);
    vardle::testing::Screenshot(window, QStringLiteral("live-chat-window.png"));
    server.reset();
    window.Redraw();
    EXPECT_TRUE(window.Bands()->NoConnect());
}

}  // namespace
}  // namespace vardle::club
