#pragma once
// The club chat window (TFormChat): the last ten messages of the chat table, a line to send one,
// and the two chat options. OpenChat and OpenNews are the main menu's entries.
#include <QDialog>
#include <QList>

#include "club/club_records.h"

class QCheckBox;
class QLineEdit;
class QTimer;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

struct ClubSession;
class ClubHttp;
class ClubNews;

// One message as the window paints it (texts already shown with spaces).
struct ChatBand {
    int number = 0;
    QString country, sex, city, stamp, version, nick, text;
    bool isNew = false;
};
// The bands of a table read: rows whose nick is not "#", in reading order or newest last.
QList<ChatBand> ChatBandsOf(const RecordRows& rows, int lastSeen, bool lastAtBottom);

class ChatBands : public QWidget {
    Q_OBJECT
public:
    static constexpr int BandHeight = 50;
    explicit ChatBands(QWidget* parent = nullptr);
    void SetBands(const QList<ChatBand>& bands);
    void SetNoConnect();
    const QList<ChatBand>& Bands() const { return bands_; }
    bool NoConnect() const { return noConnect_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBand(QPainter& painter, const ChatBand& band, int top);
    QList<ChatBand> bands_;
    bool noConnect_ = false;
};

class TFormChat : public QDialog {
    Q_OBJECT
public:
    static constexpr int RefreshEveryMs = 15000;
    TFormChat(QWidget* parent, ClubSession& session, ClubHttp& http, ClubNews& news);

    ChatBands* Bands() const { return bands_; }
    QLineEdit* MessageField() const { return message_; }
    TQelCardsButton* SendButton() const { return send_; }
    TQelCardsButton* RefreshButton() const { return refresh_; }
    QCheckBox* BottomBox() const { return bottom_; }
    QCheckBox* OpenOnNewBox() const { return openOnNew_; }

    void Redraw();
    // Sends what the message field holds; nothing for an empty field.
    void SendClick();
    // The 15-second tick: refresh shown, the field and the bottom box enabled again.
    void RefreshTick();
    // Whether the passport's nick and city may post.
    static bool PassportMayPost();

protected:
    void done(int result) override;

private:
    // Reads the table and shows it; with `markAllSeen` what it shows counts as seen.
    void ReadAndShow(bool markAllSeen);
    void BottomToggled(bool on);
    void OpenOnNewToggled(bool on);
    void OpenPassport();
    ClubSession& session_;
    ClubHttp& http_;
    ClubNews& news_;
    ChatBands* bands_ = nullptr;
    QLineEdit* message_ = nullptr;
    TQelCardsButton* send_ = nullptr;
    TQelCardsButton* refresh_ = nullptr;
    TQelCardsButton* passport_ = nullptr;
    TQelCardsButton* close_ = nullptr;
    QCheckBox* bottom_ = nullptr;
    QCheckBox* openOnNew_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
};

// Entry points of the main window. OpenChat is false when the chat is paused (row 155 shown).
bool OpenChat(QWidget* window, ClubSession& session, ClubHttp& http, ClubNews& news);
// Marks the news seen and opens the news page with the desktop's handler for addresses.
void OpenNews(ClubSession& session, ClubNews& news);

}  // namespace vardle::club
