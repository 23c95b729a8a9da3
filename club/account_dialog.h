#pragma once
// The club account's windows: TFAcc1 (the account, the game record, the club's top ten, the own
// page and the leader's page) and TFAcc2 (the personal information and photo).
//
//   bool changed = OpenAccountDialog(window, session, http, false);   // main menu: state or nick changed
//   if (StartRatedGame(window, session, http)) ...   // a game for the world rating may start
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

struct ClubSession;
class ClubHttp;
class CountryChooser;
class WorldLines;

class TFAcc1 : public QDialog {
    Q_OBJECT
public:
    TFAcc1(QWidget* parent, ClubSession& session, ClubHttp& http, bool ratedEntry);

    QTabWidget* Pages() const { return pages_; }
    QLineEdit* NickEdit() const { return nick_; }
    QLineEdit* PasswordEdit() const { return pw_; }
    QLineEdit* CityEdit() const { return city_; }
    QLineEdit* EMailEdit() const { return email_; }
    CountryChooser* Country() const { return country_; }
    QComboBox* SexList() const { return sex_; }
    QCheckBox* HidePassword() const { return hidePw_; }
    QCheckBox* PlayRated() const { return rated_; }
    TQelCardsButton* CreateButton() const { return create_; }
    TQelCardsButton* LoginButton() const { return login_; }
    TQelCardsButton* SaveButton() const { return save_; }
    TQelCardsButton* DeleteButton() const { return delete_; }
    QLabel* MembersLine() const { return members_; }
    QList<QLabel*> GameValues() const { return gameValues_; }
    QLabel* GameNoConnect() const { return gameNoConnect_; }
    WorldLines* TopTenView() const { return topTen_; }

    void CreateClick();
    void LoginClick();
    void SaveClick();
    void DeleteClick();
    void OpenInfoPage();

private:
    void BuildAccountPage(QWidget* page);
    void BuildGamePage(QWidget* page);
    void BuildTopTenPage(QWidget* page);
    void BuildOwnPage(QWidget* page);
    void BuildLeaderPage(QWidget* page);
    void ReadOnOpening();
    void TakeFields();
    void Recheck();
    void ShowIdentity();
    void Redraw();
    void RedrawGame();
    void RedrawTopTen();
    void RedrawOwn();
    void RedrawLeader();
    void LeaderLineClicked(int line);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ClubSession& session_;
    ClubHttp& http_;
    bool ratedEntry_ = false;
    bool building_ = true;
    QTabWidget* pages_ = nullptr;
    QLineEdit* nick_ = nullptr;
    QLineEdit* pw_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* countryName_ = nullptr;
    QList<QLabel*> lamps_;
    CountryChooser* country_ = nullptr;
    QComboBox* sex_ = nullptr;
    QLabel* dateR_ = nullptr;
    QLabel* dateCaption_ = nullptr;
    QCheckBox* hidePw_ = nullptr;
    QCheckBox* rated_ = nullptr;
    TQelCardsButton* create_ = nullptr;
    TQelCardsButton* login_ = nullptr;
    TQelCardsButton* save_ = nullptr;
    TQelCardsButton* delete_ = nullptr;
    QLabel* members_ = nullptr;
    QList<QLabel*> gameValues_;
    QLabel* gameNoConnect_ = nullptr;
    WorldLines* topTen_ = nullptr;
    QLabel* ownPhoto_ = nullptr;
    QLabel* ownInfo_ = nullptr;
    QLabel* leaderPhoto_ = nullptr;
    QLabel* leaderName_ = nullptr;
    QList<QLabel*> leaderLines_;
};

class TFAcc2 : public QDialog {
    Q_OBJECT
public:
    TFAcc2(QWidget* parent, ClubSession& session, ClubHttp& http);
    QList<QLineEdit*> Fields() const { return fields_; }
    TQelCardsButton* InfoButton() const { return infoButton_; }
    TQelCardsButton* PhotoButton() const { return photoButton_; }
    // Takes a picture file for the photo: true when it is a JPEG of 200 x 250 pixels.
    bool ChoosePhotoFile(const QString& path);
    void InfoClick();
    void PhotoClick();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    ClubSession& session_;
    ClubHttp& http_;
    QList<QLineEdit*> fields_;
    QLabel* photo_ = nullptr;
    QByteArray chosenJpeg_;
    TQelCardsButton* infoButton_ = nullptr;
    TQelCardsButton* photoButton_ = nullptr;
};

// Opens TFAcc1 (with "Play global rating" when `ratedEntry`); true when the account state or the
// nick changed, so that the main menu is drawn again.
bool OpenAccountDialog(QWidget* window, ClubSession& session, ClubHttp& http, bool ratedEntry);
// The main menu's game for the world rating: the account dialog, then the stake held back. True
// when the game may start with the account as the player; `changed` tells whether the account
// state or the nick changed (the main menu is then drawn again).
bool StartRatedGame(QWidget* window, ClubSession& session, ClubHttp& http, bool* changed = nullptr);

}  // namespace vardle::club
