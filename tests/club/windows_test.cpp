// The club's windows against the fake club: the passport, the World Top Ten view and its posting
// dialog, the account dialog and the information page; with nothing listening they say
// "No Connect". Pictures of them go to VARDLE_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>

#include "club/account_dialog.h"
#include "club/account_fields.h"
#include "club/club_http.h"
#include "club/club_pictures.h"
#include "club/club_session.h"
#include "club/country_chooser.h"
#include "club/passport_dialog.h"
#include "club/user_file.h"
#include "club/world_top_ten.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "tests/club/club_answers_fixture.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::Screenshot;
using vardle::testing::TestServices;

// Gives the file-name suffix for a picture: Russian gets "ru" and every other language gets "en",
// so the loop in Pictures writes pairs such as passport-en.png and passport-ru.png.
QString Lang(int language) { return language == LangRussian ? QStringLiteral("ru") : QStringLiteral("en"); }

// Every test gets its own fake club, HTTP client and session, and the settings are reset on both
// sides of the test. Tests steer modal dialogs and read shown messages through services.
class ClubWindowsTest : public ::testing::Test {
protected:
    // The settings are reset first, so the nick starts at its default, which the passport test
    // sees as "Incognito". The session finds the club through the fake server's "/directory" URL.
    // ClubAnswer is only the default reply function, and a test may replace it.
    void SetUp() override {
        CurrentSettings() = Settings();
        session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
        server.answerFor = vardle::testing::ClubAnswer;
    }
    // Resetting again keeps changes such as Language, ClubNick or AuxDesignPurple from leaking
    // into the next test.
    void TearDown() override { CurrentSettings() = Settings(); }
    // Signs in as Bob with "pass1", the password the fake club accepts. If Login fails,
    // ASSERT_TRUE returns only from this helper, so accountState is not set and the calling test
    // goes on logged out.
    void LogIn() {
        session.user.Nick = QStringLiteral("Bob");
        session.user.Pw = QStringLiteral("pass1");
        ClubRequests requests = RequestsFor(session, http);
        ASSERT_TRUE(requests.Login(session.user));
        // Login only sends the request, so the session's state is set here by hand.
        session.accountState = LoggedIn;
    }
    // Listening on port 0 makes the system pick a free local port. The port is read and the
    // listener closed, so the directory URL points at a port where nothing answers and every club
    // request fails to connect.
    void Unplug() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/directory").arg(probe.serverPort()));
        probe.close();
        session.addresses = DefaultAddresses(nowhere);
    }
    // Its runModal hook stands in for running modal dialogs, and messages collects the texts that
    // would have been shown.
    TestServices services;
    // Records every request (path, body, headers), read back through Last() and Requests().
    FakeClubServer server;
    ClubHttp http;
    ClubSession session;
};

// A one-letter nick is refused and nothing is stored, so the nick keeps its default.
TEST_F(ClubWindowsTest, PassportStoresOnlyValidFields) {
    TFormServerInfo passport;
    passport.NickEdit()->setText(QStringLiteral("A"));
    EXPECT_FALSE(passport.Store());
    EXPECT_EQ(CurrentSettings().ClubNick, QStringLiteral("Incognito"));
    passport.NickEdit()->setText(QStringLiteral("Аня"));  // the passport takes Cyrillic nicks
    passport.CityEdit()->setText(QStringLiteral("Рига"));
    passport.Country()->Regions()->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, because Qt emits that signal only for user choices.
    // The region's signal is emitted before the country's, in the order a user picks them.
    emit passport.Country()->Regions()->activated(0);
    emit passport.Country()->Countries()->activated(26);
    // Sex index 1 is stored as "W", as checked below.
    passport.SexList()->setCurrentIndex(1);
    ASSERT_TRUE(passport.Store());
    EXPECT_EQ(CurrentSettings().ClubNick, QStringLiteral("Аня"));
    EXPECT_EQ(CurrentSettings().ClubCity, QStringLiteral("Рига"));
    EXPECT_EQ(CurrentSettings().ClubCountryCode, QStringLiteral("1-026"));
    EXPECT_EQ(CurrentSettings().ClubSex, QStringLiteral("W"));
    // Typing drops what a nick may never hold.
    passport.NickEdit()->clear();
    // textEdited, like activated, comes only from user edits, so it is emitted by hand to run the
    // nick filter. In "Ann Lee#" the space and the '#' are dropped.
    emit passport.NickEdit()->textEdited(QStringLiteral("Ann Lee#"));
    EXPECT_EQ(passport.NickEdit()->text(), QStringLiteral("AnnLee"));
}

// Built on table 3 with the nick Bob. The view loads the ten rows, the game count and Bob's own
// rows from the fake club while it is constructed.
TEST_F(ClubWindowsTest, WorldTopTenShowsTenRowsTheCountAndOwnRows) {
    CurrentSettings().ClubNick = QStringLiteral("Bob");
    TFormServerRead view(nullptr, session, http, 3);
    ASSERT_EQ(view.Rows()->Lines().size(), 10);
    EXPECT_EQ(view.Rows()->Lines()[0].nick, QStringLiteral("Player1"));
    EXPECT_EQ(view.Rows()->Lines()[0].place, QStringLiteral("1."));
    EXPECT_FALSE(view.Rows()->Lines()[0].flag.isNull());  // table 3 has flags
    EXPECT_EQ(view.CountLine()->text(), QStringLiteral("Number of games: 1234"));
    ASSERT_EQ(view.OwnRows()->Lines().size(), 2);
    EXPECT_EQ(view.OwnRows()->Lines()[1].value, QStringLiteral("20000"));
    // The last request the view sends carries Bob's nick, checked here as the whole body.
    EXPECT_EQ(server.Last().body, "gid=4&nick=Bob&city=Moscow");
    // ShowTable reloads the same view in place. Table 4 rows put a city and a code in where and
    // carry no flag.
    view.ShowTable(4);
    EXPECT_EQ(view.Rows()->Lines()[0].where, QStringLiteral("City1, 1-011"));
    EXPECT_TRUE(view.Rows()->Lines()[0].flag.isNull());
    // The window is given a fixed size so each picture comes out the same size.
    view.resize(640, 600);
    Screenshot(view, QStringLiteral("world-top-ten-en.png"));
}

TEST_F(ClubWindowsTest, EmptyRowsAreSkippedAndAMissingCountIsBlank) {
    // A request whose body starts with "rgid" gets an answer the view cannot read. Every other
    // request gets four rows, the last filled with zeros and '#'.
    server.answerFor = [](const vardle::testing::SeenRequest& r) -> QByteArray {
        if (r.body.startsWith("rgid")) return "nothing";
        return "$ 1 0 500 Ann 1-001 Riga W*$ 2 0 400 Bob 1-001 Oslo M*$ 3 0 300 Cid 1-001 Rome M*$ 0 0 0 # # # #*";
    };
    TFormServerRead view(nullptr, session, http, 2);
    // The placeholder row is dropped, which leaves 3 lines. The unreadable answer leaves only the
    // heading of the count line.
    EXPECT_EQ(view.Rows()->Lines().size(), 3);
    EXPECT_EQ(view.CountLine()->text(), QStringLiteral("Number of games: "));
}

TEST_F(ClubWindowsTest, TheViewOpensOnTableThreeUnlessTwoThreeOrFourWasChosen) {
    struct Case {
        int last;
        int opened;
    };
    // Each case pairs a last table with the table that should open. Tables 2, 3 and 4 are kept,
    // while 1, 5 and 7 fall back to 3.
    for (const Case& c : {Case{5, 3}, Case{1, 3}, Case{4, 4}, Case{2, 2}, Case{7, 3}}) {
        session.worldTable = c.last;
        int opened = 0;
        // Replaced on each pass. Instead of blocking, it reads the table the view was built with
        // and returns 0 at once.
        services.runModal = [&](QDialog& dialog) {
            if (auto* view = qobject_cast<TFormServerRead*>(&dialog)) opened = view->Table();
            return 0;
        };
        OpenWorldTopTen(nullptr, session, http);
        EXPECT_EQ(opened, c.opened) << c.last;
    }
    // The earlier passes may have left messages, so the list is cleared first. With the tables
    // paused, opening shows exactly the one text UiText(154).
    session.addresses.worldTablesPaused = true;
    services.messages.clear();
    OpenWorldTopTen(nullptr, session, http);
    ASSERT_EQ(services.MessageTexts(), QStringList{UiText(154)});
}

TEST_F(ClubWindowsTest, WithNothingListeningEveryAreaSaysNoConnect) {
    Unplug();
    TFormServerRead view(nullptr, session, http, 3);
    // The row area and the own-rows area each report the failed connection on their own, and the
    // count line keeps only its heading.
    EXPECT_TRUE(view.Rows()->NoConnect());
    EXPECT_TRUE(view.OwnRows()->NoConnect());
    EXPECT_EQ(view.CountLine()->text(), QStringLiteral("Number of games: "));
    view.resize(640, 600);
    Screenshot(view, QStringLiteral("world-top-ten-no-connect.png"));
    // Switching tables tries the connection again and fails again.
    view.ShowTable(1);
    EXPECT_TRUE(view.Rows()->NoConnect());

    TFAcc1 account(nullptr, session, http, false);
    // The account dialog also loads a top ten and game data when it is built, and shows the
    // no-connect label for the game data.
    EXPECT_TRUE(account.TopTenView()->NoConnect());
    EXPECT_FALSE(account.GameNoConnect()->isHidden());
    account.resize(720, 560);
    Screenshot(account, QStringLiteral("tfacc1-no-connect.png"));
    account.Pages()->setCurrentIndex(2);
    Screenshot(account, QStringLiteral("tfacc1-top-ten-no-connect.png"));
}

TEST_F(ClubWindowsTest, PostingACycleOpensThePassportForIncognitoAndSendsOnce) {
    int passports = 0;
    // Any other dialog is declined. For the passport, it sets the nick to Bobby and returns
    // Accepted only if Store takes it.
    services.runModal = [&](QDialog& dialog) {
        auto* passport = qobject_cast<TFormServerInfo*>(&dialog);
        if (!passport) return 0;
        ++passports;
        passport->NickEdit()->setText(QStringLiteral("Bobby"));
        return passport->Store() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    TFormServerWrite post(nullptr, session, http, 54321);
    // The passport opens from the event loop after show, so events are processed before the
    // passports are counted.
    post.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(passports, 1);
    ASSERT_TRUE(post.SendAllowed());
    post.SendClick();
    // The post carries the nick typed in the passport and the score the dialog was given, 54321.
    EXPECT_EQ(server.Last().body, "gid=4&nick=Bobby&city=Moscow&country=1-001&score=54321&R7=M&R8=5.7f&R9=#&R10=#*");
    EXPECT_TRUE(post.Sent());
    // The place comes from the fake club's answer. After a successful post, Send is disabled and
    // the place is shown.
    EXPECT_EQ(post.Place(), 3);
    EXPECT_FALSE(post.SendButton()->isEnabled());
    EXPECT_EQ(post.PlaceLine()->text(), QStringLiteral("Your place: 3"));
    const auto requests = server.Requests().size();
    // A second click sends nothing, so the request count stays the same.
    post.SendClick();
    EXPECT_EQ(server.Requests().size(), requests);
    Screenshot(post, QStringLiteral("post-cycle-en.png"));
}

TEST_F(ClubWindowsTest, AFailedPostLeavesSendEnabled) {
    // The nick is already set, so no passport opens. Every answer is "error", so the post fails.
    CurrentSettings().ClubNick = QStringLiteral("Bobby");
    server.answerFor = [](const vardle::testing::SeenRequest&) { return QByteArray("error"); };
    TFormServerWrite post(nullptr, session, http, 100);
    post.SendClick();
    EXPECT_FALSE(post.Sent());
    EXPECT_TRUE(post.SendButton()->isEnabled());
    // The failure shows one message, and Send stays enabled for another try.
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(156)});
}

TEST_F(ClubWindowsTest, LoggedOutTheAccountDialogEnablesWhatTheFieldsAllow) {
    TFAcc1 account(nullptr, session, http, false);
    // With every field empty, all four controls start disabled.
    EXPECT_FALSE(account.CreateButton()->isEnabled());
    EXPECT_FALSE(account.LoginButton()->isEnabled());
    EXPECT_FALSE(account.SaveButton()->isEnabled());
    EXPECT_FALSE(account.PlayRated()->isEnabled());
    account.NickEdit()->setText(QStringLiteral("Newbie"));
    account.PasswordEdit()->setText(QStringLiteral("abcd"));
    // A nick and a password enable Login, but Create also needs a city and an e-mail.
    EXPECT_TRUE(account.LoginButton()->isEnabled());
    EXPECT_FALSE(account.CreateButton()->isEnabled());
    account.CityEdit()->setText(QStringLiteral("Москва"));
    account.EMailEdit()->setText(QStringLiteral("n@b.c"));
    EXPECT_TRUE(account.CreateButton()->isEnabled());
    // The member count and the top ten were read from the fake club when the dialog was built.
    EXPECT_EQ(account.MembersLine()->text(), QStringLiteral("Club members: 1234"));
    ASSERT_EQ(account.TopTenView()->Lines().size(), 10);
    EXPECT_EQ(account.TopTenView()->Lines()[0].value, QStringLiteral("25,125"));

    // Create sends the register request and then five reads, which puts the register body sixth
    // from the end. Only its start is compared, so nothing after "dater=" is checked.
    account.CreateClick();
    const QByteArray sent = server.Requests()[server.Requests().size() - 6].body;  // register, then five reads
    EXPECT_TRUE(sent.startsWith("nick=Newbie&pw=abcd&city=\xcc\xee\xf1\xea\xe2\xe0&country1=Russia&country2=1-001&sex=M&email=n@b.c&dater="))
        << sent.toStdString();
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(210)});
    // A successful registration shows one message and leaves the session logged in.
    EXPECT_EQ(session.accountState, LoggedIn);
}

TEST_F(ClubWindowsTest, LoginLogoutAndTheUserFile) {
    QTemporaryDir shared;
    TFAcc1 account(nullptr, session, http, true);
    account.NickEdit()->setText(QStringLiteral("Bob"));
    account.PasswordEdit()->setText(QStringLiteral("wrong"));
    // A wrong password leaves the session logged out and shows the message UiText(213).
    account.LoginClick();
    EXPECT_EQ(session.accountState, LoggedOut);
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(213)});

    account.PasswordEdit()->setText(QStringLiteral("pass1"));
    account.LoginClick();
    // After login, the Login button becomes sign-out, the nick is locked, and the page fills the
    // city, game values, own photo and leader data from the club.
    ASSERT_EQ(session.accountState, LoggedIn);
    EXPECT_EQ(account.LoginButton()->text(), UiText(199));
    EXPECT_FALSE(account.NickEdit()->isEnabled());
    EXPECT_EQ(account.CityEdit()->text(), QStringLiteral("Москва"));
    EXPECT_EQ(account.GameValues()[2]->text(), QStringLiteral("12,500"));
    EXPECT_EQ(account.GameValues()[3]->text(), QStringLiteral("2"));
    EXPECT_TRUE(session.ownPhotoLoaded);
    EXPECT_EQ(session.leaderInfo.Name1, QStringLiteral("Anna"));
    EXPECT_TRUE(account.PlayRated()->isEnabled());
    // Toggling PlayRated switches the session state between PlayingRated and LoggedIn both ways.
    account.PlayRated()->setChecked(true);
    EXPECT_EQ(session.accountState, PlayingRated);
    account.PlayRated()->setChecked(false);
    EXPECT_EQ(session.accountState, LoggedIn);

    EXPECT_TRUE(account.SaveButton()->isEnabled());
    // Save writes the nick and an encoded password to the user file. PasswordFromPwC turns the
    // stored pwc back into "pass1".
    account.SaveClick();
    UserFileLines lines;
    ASSERT_TRUE(ReadUserFile(UserFilePath(), lines));
    EXPECT_EQ(lines.nick, QStringLiteral("Bob"));
    EXPECT_EQ(PasswordFromPwC(lines.pwc), QStringLiteral("pass1"));
    // Once the file exists, Save is disabled and Delete is enabled. Delete removes the file, so
    // reading it fails and Save is enabled again.
    EXPECT_FALSE(account.SaveButton()->isEnabled());
    EXPECT_TRUE(account.DeleteButton()->isEnabled());
    account.DeleteClick();
    EXPECT_FALSE(ReadUserFile(UserFilePath(), lines));
    EXPECT_TRUE(account.SaveButton()->isEnabled());

    // Clicking Login while logged in signs out, which also clears the own-photo flag.
    account.LoginClick();  // sign out
    EXPECT_EQ(session.accountState, LoggedOut);
    EXPECT_FALSE(session.ownPhotoLoaded);
}

TEST_F(ClubWindowsTest, WhileARatedGameRunsTheAccountCannotBeChanged) {
    // LogIn fills the session user first. The running rated game then has to lock every control
    // while the dialog is built.
    LogIn();
    session.accountState = PlayingRated;
    session.ratedGameRunning = true;
    TFAcc1 account(nullptr, session, http, true);
    for (QWidget* w : std::initializer_list<QWidget*>{account.NickEdit(), account.PasswordEdit(), account.CityEdit(),
                                                      account.EMailEdit(), account.Country(), account.SexList(),
                                                      account.PlayRated(), account.CreateButton(), account.LoginButton(),
                                                      account.SaveButton(), account.DeleteButton()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(account.PlayRated()->isChecked());
}

TEST_F(ClubWindowsTest, TheInformationPageSavesCleanedFieldsAndChecksPhotos) {
    LogIn();
    TFAcc2 info(nullptr, session, http);
    info.Fields()[0]->setText(QStringLiteral("Бо$рис"));
    info.Fields()[2]->setText(QStringLiteral("a~b"));
    info.InfoClick();
    // One request follows the save, so its body is second from the end. The '~' in the about field
    // is sent as a space.
    const QByteArray saved = server.Requests()[server.Requests().size() - 2].body;
    EXPECT_TRUE(saved.startsWith("nick=Bob&pw=pass1&labelinfosave=0&namei=\xc1\xee \xf0\xe8\xf1&name2=&about=a b&")) << saved.toStdString();
    // Info is disabled after the save.
    EXPECT_FALSE(info.InfoButton()->isEnabled());

    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("me.jpg"));
    const QString wrongSize = folder.filePath(QStringLiteral("big.jpg"));
    const QString notJpeg = folder.filePath(QStringLiteral("me.png"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    };
    write(good, vardle::testing::JpegOf(QSize(200, 250), Qt::red));
    write(wrongSize, vardle::testing::JpegOf(QSize(400, 500), Qt::red));
    write(notJpeg, "\x89PNG not really");
    // The 400×500 JPEG and the file that is not a JPEG are both refused, each with message
    // UiText(272). The photo button stays disabled.
    EXPECT_FALSE(info.ChoosePhotoFile(wrongSize));
    EXPECT_FALSE(info.ChoosePhotoFile(notJpeg));
    EXPECT_FALSE(info.PhotoButton()->isEnabled());
    EXPECT_EQ(services.MessageTexts(), (QStringList{UiText(272), UiText(272)}));
    ASSERT_TRUE(info.ChoosePhotoFile(good));
    EXPECT_TRUE(info.PhotoButton()->isEnabled());
    // The button is disabled after the upload.
    info.PhotoClick();
    EXPECT_FALSE(info.PhotoButton()->isEnabled());
    // The photo goes as it is, signed by the account.
    const auto upload = std::find_if(server.Requests().begin(), server.Requests().end(),
                                     [](const vardle::testing::SeenRequest& r) { return r.path == "/photo-upload"; });
    ASSERT_NE(upload, server.Requests().end());
    // This comparison needs JpegOf to give the same bytes for the same size and colour.
    EXPECT_EQ(upload->body, vardle::testing::JpegOf(QSize(200, 250), Qt::red));
    // The upload carries HTTP Basic authorization built from base64 of "nick:password".
    EXPECT_EQ(upload->headers.value("authorization"), "Basic " + QByteArray("Bob:pass1").toBase64());
    EXPECT_EQ(upload->headers.value("content-type"), "image/jpeg");
}

// Pictures for a person to look at, filled from the fake club in two languages.
TEST_F(ClubWindowsTest, Pictures) {
    // For each language, a fresh session is built that keeps only the fake club's addresses, so no
    // login state or loaded data carries over from the language before.
    for (int language : {int(LangEnglish), int(LangRussian)}) {
        CurrentSettings().Language = language;
        CurrentSettings().ClubNick = QStringLiteral("Bob");
        ClubSession fresh;
        fresh.addresses = session.addresses;
        session = fresh;
        LogIn();
        TFAcc1 account(nullptr, session, http, true);
        account.resize(720, 560);
        // The pages are counted from 1 in the file names. Screenshot returns the image it took, so
        // the test can check that the image was not null.
        for (int page = 0; page < account.Pages()->count(); ++page) {
            account.Pages()->setCurrentIndex(page);
            const QImage shot = Screenshot(account, QStringLiteral("tfacc1-page%1-%2.png").arg(page + 1).arg(Lang(language)));
            EXPECT_FALSE(shot.isNull());
        }
        TFAcc2 info(nullptr, session, http);
        info.resize(760, 560);
        Screenshot(info, QStringLiteral("tfacc2-%1.png").arg(Lang(language)));
        TFormServerInfo passport;
        Screenshot(passport, QStringLiteral("passport-%1.png").arg(Lang(language)));
        TFormServerRead view(nullptr, session, http, 3);
        view.resize(640, 600);
        Screenshot(view, QStringLiteral("world-top-ten-table3-%1.png").arg(Lang(language)));
        view.ShowTable(2);
        Screenshot(view, QStringLiteral("world-top-ten-table2-%1.png").arg(Lang(language)));
        // The purple design is switched on only for this view and set back to 0 before the next
        // language.
        CurrentSettings().AuxDesignPurple = 1;
        TFormServerRead purple(nullptr, session, http, 1);
        purple.resize(640, 600);
        Screenshot(purple, QStringLiteral("world-top-ten-purple-table1-%1.png").arg(Lang(language)));
        CurrentSettings().AuxDesignPurple = 0;
    }
}

}  // namespace
}  // namespace vardle::club
