// The club's windows on the offscreen platform: the player dialog, the general score and the Top
// Ten, in several languages.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTimer>

#include "extras/language.h"
#include "records/windows/club_widgets.h"
#include "records/windows/count_dialog.h"
#include "records/windows/player_dialog.h"
#include "records/windows/top_ten_dialog.h"
#include "render/cards_button.h"
#include "tests/records/club_fixture.h"

namespace vardle {
namespace {

using testing::ClubFileTest;

class ClubDialogTest : public ClubFileTest {
protected:
    void SetUp() override {
        testing::EnsureWidgetApplication();
        ClubFileTest::SetUp();
        TFormPassword::ForgetLastTypedName();
        TFormPassword::SetLanContinuation({});
        CurrentSettings().GifAnimationOn = 0;  // still pictures: screenshots stay the same
        ClubLines club = InitialClubLines();
        club[0] = MemberLine("Anna", 2.5, 612, -40, PasswordCode("se"));
        club[1] = MemberLine(QString::fromUtf8("Пётр"), 1.25, 45, 300, PasswordCode(""));
        const int scores[] = {1500, 1200, 990, 800, 640, 500, 300, 120, 20, -15};
        const char* names[] = {"Grand Master", "Anna", "Bob", "Claire", "Dmitri", "Eve", "Fritz", "Gaston", "Hans", "Ivo"};
        for (int i = 0; i < 10; ++i) club[ClubMemberCount + i] = TopTenLine(names[i], scores[i]);
        RecomputeCheck(club);
        WriteClub(club, LocalClubFilePath());
    }
    void TearDown() override {
        TFormPassword::SetLanContinuation({});
        ClubFileTest::TearDown();
    }

    static void PressEscape(QWidget& widget) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }
};

// Every label and button shows its whole text: nothing is narrower than it asks to be.
void ExpectTextsFit(QWidget& window, const char* language) {
    window.show();
    QApplication::processEvents();
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width())
            << language << ": \"" << label->text().toStdString() << "\" is cut";
        EXPECT_LE(label->geometry().right(), window.width()) << language << ": " << label->text().toStdString();
    }
    for (TQelCardsButton* button : window.findChildren<TQelCardsButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << language << ": " << button->text().toStdString();
}

// ---- Player dialog -----------------------------------------------------------------------------

TEST_F(ClubDialogTest, MemberLayoutShowsTheNameAndWantsOnlyThePassword) {
    TFormPassword dialog;
    dialog.OpenForMember(1);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Welcome!");
    EXPECT_EQ(dialog.NameEdit()->text(), "Anna");
    EXPECT_FALSE(dialog.NameEdit()->isEnabled());
    EXPECT_FALSE(dialog.NameLabel()->isEnabled());
    EXPECT_FALSE(dialog.RepeatEdit()->isEnabled());
    EXPECT_FALSE(dialog.RepeatLabel()->isEnabled());
    EXPECT_TRUE(dialog.PasswordEdit()->isEnabled());
    EXPECT_TRUE(dialog.PasswordEdit()->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), dialog.PasswordEdit());
}

TEST_F(ClubDialogTest, MemberWithTheWrongPasswordIsRefusedThenAdmitted) {
    TFormPassword dialog;
    dialog.OpenForMember(1);
    dialog.show();
    dialog.PasswordEdit()->setText("sx");
    dialog.OkClick();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "The incorrect password!");
    EXPECT_EQ(dialog.focusWidget(), dialog.PasswordEdit());

    dialog.PasswordEdit()->setText("se");
    emit dialog.PasswordEdit()->returnPressed();  // Enter acts as OK
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const PlayerChoice& choice = dialog.Choice();
    EXPECT_EQ(choice.Slot, 1);
    EXPECT_EQ(choice.Name, "Anna");
    EXPECT_EQ(choice.CycleDeals, "612");
    EXPECT_EQ(choice.Score, "   -40");
    EXPECT_EQ(CurrentClubPlayer().PlayerSlot, 1);
    EXPECT_EQ(CurrentClubPlayer().MemberName, "Anna                ");
    EXPECT_EQ(CurrentClubPlayer().MemberCode, PasswordCode("se"));
}

TEST_F(ClubDialogTest, MemberWithoutPasswordEntersWithAnEmptyField) {
    TFormPassword dialog;
    dialog.OpenForMember(2);
    EXPECT_EQ(dialog.NameEdit()->text(), QString::fromUtf8("Пётр"));
    dialog.OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages_.empty());
}

struct NewPlayerCase {
    const char* what;
    QString name, password, repeat;
    const char* message;  // nullptr: accepted
};

class NewPlayerTest : public ClubDialogTest, public ::testing::WithParamInterface<NewPlayerCase> {};

TEST_P(NewPlayerTest, ChecksNameThenPasswords) {
    const NewPlayerCase& c = GetParam();
    TFormPassword dialog;
    dialog.OpenForNewPlayer();
    dialog.show();
    dialog.NameEdit()->setText(c.name);
    dialog.PasswordEdit()->setText(c.password);
    dialog.RepeatEdit()->setText(c.repeat);
    dialog.OkClick();
    if (!c.message) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(dialog.Choice().Slot, SlotNew);
        EXPECT_EQ(dialog.Choice().CycleDeals, "  0");
        EXPECT_EQ(dialog.Choice().Score, "     0");
        EXPECT_EQ(CurrentClubPlayer().MemberCode, PasswordCode(c.password));
        EXPECT_EQ(CurrentClubPlayer().MemberName, c.name.leftJustified(20));
        return;
    }
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Attention);
    EXPECT_EQ(messages_[0].text, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewPlayerTest,
    ::testing::Values(NewPlayerCase{"accepted", "Zoe", "abc", "abc", nullptr},
                      NewPlayerCase{"noPassword", "Zoe", "", "", nullptr},
                      NewPlayerCase{"emptyName", "", "abc", "abc", "Incorrect name!"},
                      NewPlayerCase{"blankName", "   ", "abc", "abc", "Incorrect name!"},
                      NewPlayerCase{"emptyNameBeforePasswords", "", "abc", "abd", "Incorrect name!"},
                      NewPlayerCase{"passwordsDiffer", "Zoe", "abc", "abd", "The passwords do not coincide!"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ClubDialogTest, NewPlayerStartsAsMrXThenAsTheLastNameTyped) {
    {
        TFormPassword dialog;
        dialog.OpenForNewPlayer();
        dialog.show();
        EXPECT_EQ(dialog.NameEdit()->text(), "Mr.X");
        EXPECT_TRUE(dialog.NameEdit()->isEnabled());
        EXPECT_TRUE(dialog.RepeatEdit()->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.NameEdit());
        dialog.NameEdit()->setText("Quentin");
        dialog.PasswordEdit()->setText("a");
        dialog.OkClick();  // refused, yet the name is remembered
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    TFormPassword next;
    next.OpenForNewPlayer();
    EXPECT_EQ(next.NameEdit()->text(), "Quentin");
    CurrentSettings().NetworkMode = 1;
    next.OpenForNewPlayer();
    EXPECT_EQ(next.NameEdit()->text(), "Mr.X") << "a LAN game always starts from the default";
}

TEST_F(ClubDialogTest, EscapeAndCancelCloseWithoutSuccess) {
    TFormPassword dialog;
    dialog.OpenForNewPlayer();
    dialog.show();
    PressEscape(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    dialog.OpenForNewPlayer();
    dialog.show();
    dialog.CancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(CurrentClubPlayer().PlayerSlot, SlotNew);
    EXPECT_TRUE(CurrentClubPlayer().MemberName.isEmpty());
}

TEST_F(ClubDialogTest, LanGameHandsOverToTheLanSetUp) {
    CurrentSettings().NetworkMode = 1;
    WriteClub(InitialClubLines(), NetClubFilePath());
    int calls = 0;
    bool admit = false;
    TFormPassword::SetLanContinuation([&](TFormPassword& d) {
        ++calls;
        EXPECT_EQ(d.Choice().Name, "Zoe");
        return admit;
    });
    TFormPassword dialog;
    dialog.OpenForNewPlayer();
    dialog.show();
    dialog.NameEdit()->setText("Zoe");
    dialog.OkClick();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialog.isVisible()) << "the LAN set-up failed: the dialog stays";
    admit = true;
    dialog.OkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ClubDialogTest, TextsFollowTheLanguage) {
    struct Expect {
        int language;
        const char* caption;
    };
    for (const Expect& e : {Expect{LangRussian, "Добро пожаловать!"}, Expect{LangGerman, nullptr}}) {
        CurrentSettings().Language = e.language;
        TFormPassword dialog;
        dialog.OpenForNewPlayer();
        EXPECT_EQ(dialog.windowTitle(), LangText(70, e.language));
        if (e.caption) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(e.caption));
        }
        EXPECT_EQ(dialog.NameLabel()->text(), LangText(71, e.language));
        EXPECT_EQ(dialog.CancelButton()->text(), LangText(75, e.language));
        EXPECT_EQ(dialog.NameEdit()->text(), LangText(74, e.language));
        EXPECT_NE(dialog.NameLabel()->text(), LangText(71, LangEnglish));
    }
}

TEST_F(ClubDialogTest, ChangeOfNameRestoresTheMemberAndTellsTheNewName) {
    StartMemberGame(LocalClubFilePath(), 1, false);
    services_.runModal = [](QDialog& modal) {
        auto* dialog = qobject_cast<TFormPassword*>(&modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return int(QDialog::Rejected);
        dialog->show();
        EXPECT_EQ(dialog->CurrentPurpose(), TFormPassword::Purpose::ChangeName);
        dialog->NameEdit()->setText("Annabel");
        dialog->PasswordEdit()->setText("new");
        dialog->RepeatEdit()->setText("new");
        dialog->OkClick();
        return dialog->result();
    };
    EXPECT_TRUE(ChangeNameAction(nullptr));
    const ClubLines lines = ReadClub(LocalClubFilePath());
    EXPECT_EQ(MemberNameOf(lines[0]).trimmed(), "Annabel");
    EXPECT_EQ(MemberCodeOf(lines[0]), PasswordCode("new"));
    EXPECT_EQ(CurrentClubPlayer().MemberName, "Annabel             ");
    EXPECT_EQ(CurrentClubPlayer().PlayerSlot, 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Information);
    EXPECT_EQ(messages_[0].text, "Your name and/or the password were successfully changed!\nNew name: Annabel");
}

TEST_F(ClubDialogTest, CancelledChangeOfNameChangesNothing) {
    const QByteArray before = ReadBytes(LocalClubFilePath());
    StartMemberGame(LocalClubFilePath(), 1, false);
    services_.runModal = [](QDialog& dialog) {
        dialog.show();
        dialog.close();
        return dialog.result();
    };
    EXPECT_FALSE(ChangeNameAction(nullptr));
    EXPECT_EQ(ReadBytes(LocalClubFilePath()), before);
    EXPECT_TRUE(messages_.empty());
}

// ---- General score -----------------------------------------------------------------------------

TCount SampleCount() {
    GeneralScoreInput in;
    in.Kon = 657;
    in.GameScore = 240;
    in.BaseScore = -35;
    in.RatingBeg = 0.75;
    in.KonBeg = 612;
    return FillGeneralScore(in);
}

TEST_F(ClubDialogTest, GeneralScoreShowsTheSevenPairsInOrder) {
    TFormCount dialog(nullptr, SampleCount(), "Anna", ClubGameKind::Local, 2);
    EXPECT_EQ(dialog.windowTitle(), "Player:  Anna");
    EXPECT_EQ(dialog.Heading()->Title(), "Information about game");
    QStringList captions, values;
    for (QLabel* l : dialog.Captions()) captions << l->text();
    for (QLabel* l : dialog.Values()) values << l->text();
    EXPECT_EQ(captions, (QStringList{"General number of game:", "Number of round in a current cycle:", "The initial score:",
                                      "The current score:", "The general score:", "The initial rating:",
                                      "The current rating:"}));
    EXPECT_EQ(values, (QStringList{"657", "57", "-35", "240", "205", "0,75", "0,72"}));
    dialog.show();
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ClubDialogTest, GeneralScoreInRussian) {
    CurrentSettings().Language = LangRussian;
    TFormCount dialog(nullptr, SampleCount(), QString::fromUtf8("Пётр"), ClubGameKind::Lan, 1);
    EXPECT_EQ(dialog.windowTitle(), LangText(79, LangRussian) + ":  " + QString::fromUtf8("Пётр"));
    EXPECT_EQ(dialog.Captions()[0]->text(), LangText(84, LangRussian));
    EXPECT_EQ(dialog.Captions()[6]->text(), LangText(88, LangRussian));
}

// ---- Top Ten -----------------------------------------------------------------------------------

TEST_F(ClubDialogTest, TopTenListsTheTenPlacesWithThePodiumInRed) {
    TFormTopTen dialog;
    EXPECT_TRUE(dialog.FileSound());
    EXPECT_EQ(dialog.TopTenCaption()->text(), "Top Ten");
    EXPECT_EQ(dialog.ScoreCaption()->text(), "Score");
    ASSERT_EQ(dialog.Places().size(), 10);
    EXPECT_EQ(dialog.Places()[0]->text(), "1.");
    EXPECT_EQ(dialog.Places()[9]->text(), "10.");
    EXPECT_EQ(dialog.Names()[0]->text(), "Grand Master");
    EXPECT_EQ(dialog.Scores()[0]->text(), "1500");
    EXPECT_EQ(dialog.Scores()[9]->text(), "-15");
    for (int i = 0; i < 10; ++i) {
        const QColor expected = i < 3 ? QColor(255, 0, 0) : QColor(0, 0, 128);
        EXPECT_EQ(dialog.Names()[i]->palette().color(QPalette::WindowText), expected) << i;
        EXPECT_EQ(dialog.Scores()[i]->palette().color(QPalette::WindowText), expected) << i;
    }
    EXPECT_TRUE(dialog.RussianHeading()->isHidden()) << "the extra heading exists only in Russian";
    dialog.show();
    PressEscape(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ClubDialogTest, TopTenReadsTheLanClubAndShowsTheClubHeadingByMode) {
    ClubLines net = InitialClubLines();
    net[ClubMemberCount] = TopTenLine("Lan winner", 77);
    net[0] = MemberLine("Net member", 1.5, 10, 5, PasswordCode(""));
    RecomputeCheck(net);
    WriteClub(net, NetClubFilePath());
    CurrentSettings().NetworkMode = 1;
    CurrentSettings().Language = LangRussian;
    CurrentSettings().ClubTableMode = 2;
    TFormTopTen dialog;
    EXPECT_EQ(dialog.Names()[0]->text(), "Lan winner");
    EXPECT_EQ(dialog.RussianHeading()->text(), LangText(1064, LangRussian).trimmed());
    EXPECT_FALSE(dialog.RussianHeading()->isHidden());
    EXPECT_EQ(dialog.MembersHeading()->text(), ClubTableHeadingText(dialog.MembersHeading()->fontMetrics()));
    EXPECT_TRUE(dialog.MembersHeading()->text().startsWith(LangText(8, LangRussian).trimmed().left(11)));
    EXPECT_EQ(dialog.Members()[0]->text(), ClubTableButtonText(net[0], 2));
    EXPECT_EQ(dialog.TopTenCaption()->text(), LangText(3, LangRussian));
}

TEST_F(ClubDialogTest, TopTenOfADamagedFileShowsAnEmptyTable) {
    WriteBytes(LocalClubFilePath(), "broken");
    TFormTopTen dialog;
    EXPECT_FALSE(dialog.FileSound());
    EXPECT_EQ(dialog.Names()[0]->text(), "");
    EXPECT_EQ(dialog.Scores()[0]->text(), "0");
}

// ---- Club table of the main menu ---------------------------------------------------------------

struct ShorteningCase {
    const char* what;
    QString name;
    int spare;              // pixels beyond the text with the name cut to `keep` characters
    int keep;
    const char* expectedName;
};

class ClubTableShorteningTest : public ClubDialogTest, public ::testing::WithParamInterface<ShorteningCase> {};

TEST_P(ClubTableShorteningTest, CutsTheNameFromItsEnd) {
    const ShorteningCase& c = GetParam();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    const QByteArray line = MemberLine(c.name, 1.5, 10, 5, PasswordCode(""));
    const QString tail = ClubTableButtonText(line, 1).mid(20);
    const QString kept = MemberNameOf(line).left(c.keep);
    const int width = metrics.horizontalAdvance(kept + tail) + c.spare;
    EXPECT_EQ(ClubTableButtonText(line, 1, metrics, width), QString::fromUtf8(c.expectedName) + tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClubTableShorteningTest,
    ::testing::Values(ShorteningCase{"fitsAsItIs", "Anna", 0, 20, "Anna                "},
                      ShorteningCase{"onlySpacesGo", "Anna", 0, 6, "Anna  "},
                      ShorteningCase{"lettersGoWithDots", "Maximilian Alexander", 0, 12, "Maximilia..."},
                      ShorteningCase{"neverBelowThree", "Maximilian Alexander", -10000, 3, "..."}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Texts fit in every language; pictures to look at ------------------------------------------

TEST_F(ClubDialogTest, EveryTextFitsInEveryLanguage) {
    for (int language = 0; language < LanguageCount; ++language) {
        CurrentSettings().Language = language;
        const std::string name = LanguageListName(language).toStdString();
        TFormPassword password;
        password.OpenForNewPlayer();
        ExpectTextsFit(password, name.c_str());
        TFormCount count(nullptr, SampleCount(), "Anna", ClubGameKind::Local, 3);
        ExpectTextsFit(count, name.c_str());
        TFormTopTen topTen;
        ExpectTextsFit(topTen, name.c_str());
    }
}

TEST_F(ClubDialogTest, Screenshots) {
    for (int language = 0; language < LanguageCount; ++language) {
        const QString suffix = QString::number(language);  // column of the language table
        CurrentSettings().Language = language;
        TFormTopTen topTen;
        topTen.show();
        const QImage topTenPicture = testing::Screenshot(topTen, QStringLiteral("club-topten-%1.png").arg(suffix));
        TFormCount count(nullptr, SampleCount(), "Anna", ClubGameKind::Local, 2);
        count.show();
        const QImage countPicture = testing::Screenshot(count, QStringLiteral("club-count-%1.png").arg(suffix));
        TFormPassword password;
        password.OpenForMember(1);
        password.show();
        const QImage passwordPicture =
            testing::Screenshot(password, QStringLiteral("club-password-%1.png").arg(suffix));
        for (const QImage* picture : {&topTenPicture, &countPicture, &passwordPicture}) {
            EXPECT_GT(picture->width(), 250);
            EXPECT_GT(picture->height(), 150);
        }
    }
}

TEST_F(ClubDialogTest, PicturesStandStillWithoutAnimation) {
    CurrentSettings().GifAnimationOn = 0;
    ClubAnimation still(ClubAnimation::Kind::TopTen);
    EXPECT_FALSE(still.Running());
    CurrentSettings().GifAnimationOn = 1;
    ClubAnimation running(ClubAnimation::Kind::GeneralScore);
    EXPECT_TRUE(running.Running());
}

// Chinese, Japanese and Korean titles come from fonts of other widths than the fixed-width
// figures: the heading spaced by the label's own font still ends each title over its figures'
// last column, within half a column.
TEST(ClubHeadingPixels, TitlesEndOverTheFiguresInEveryScript) {
    testing::EnsureWidgetApplication();
    const Settings saved = CurrentSettings();
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    font.setBold(true);
    const QFontMetricsF metrics(font);
    const QFontMetrics whole(font);
    const double column = metrics.horizontalAdvance(QStringLiteral(" "));
    for (int mode : {1, 2})
        for (int language : {LangEnglish, LangRussian, LangChinese, LangJapanese, LangKorean}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", language " << language);
            CurrentSettings().ClubTableMode = static_cast<Small>(mode);
            CurrentSettings().Language = static_cast<Small>(language);
            const QString heading = ClubTableHeadingText(whole);
            const QString last = LangText(6 + mode, language).trimmed().section(QStringLiteral("  "), -1).trimmed();
            ASSERT_TRUE(heading.endsWith(last)) << heading.toStdString();
            const int countEnd = mode == 1 ? 27 : 29;
            if (metrics.horizontalAdvance(last) + column > (37 - countEnd) * column) {
                // Wider than its room (Japanese "レーティング"): it can only end later.
                EXPECT_GT(metrics.horizontalAdvance(heading), 37 * column) << heading.toStdString();
                continue;
            }
            EXPECT_NEAR(metrics.horizontalAdvance(heading), 37 * column, column / 2 + 0.5) << heading.toStdString();
        }
    CurrentSettings() = saved;
}

}  // namespace
}  // namespace vardle
