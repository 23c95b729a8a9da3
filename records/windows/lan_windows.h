#pragma once
// The LAN game's windows: the LAN part of the player dialog (role, server address and port, the
// machine's addresses), the waiting dialog TFormWait and the chat line at the table.
#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <array>
#include <deque>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardle {

class TQelCardsButton;

// A server address as the dialog takes it: three points, no point at the end, one to three
// characters between them.
bool IsServerAddress(const QString& text);

// The LAN part of the player dialog ("Server / Client").
class LanFields : public QWidget {
    Q_OBJECT
public:
    explicit LanFields(QWidget* parent = nullptr);
    // On opening: the server role, the address field empty and disabled, the port from the settings.
    void Open();
    bool IsHost() const;
    QLineEdit* AddressEdit() const { return addressEdit_; }
    QLineEdit* PortEdit() const { return portEdit_; }
    QRadioButton* ServerChoice() const { return serverChoice_; }
    QRadioButton* ClientChoice() const { return clientChoice_; }
    QPushButton* AddressesButton() const { return addressesButton_; }
    const std::array<QLineEdit*, 6>& AddressFields() const { return addressFields_; }
    // "To receive the IP-addresses": the local addresses, then the loop address.
    void ShowAddresses(const QStringList& local);

private:
    void ChooseRole(bool host);
    void AddressEdited(const QString& text);
    void PortEdited(const QString& text);

    QRadioButton* serverChoice_ = nullptr;
    QRadioButton* clientChoice_ = nullptr;
    QLineEdit* addressEdit_ = nullptr;
    QLineEdit* portEdit_ = nullptr;
    QPushButton* addressesButton_ = nullptr;
    std::array<QLineEdit*, 6> addressFields_{};
};

// "Please, wait...": the host waits for players to join, a client for the host's answer.
class TFormWait : public QDialog {
    Q_OBJECT
public:
    explicit TFormWait(QWidget* parent = nullptr);
    void WaitForPlayers();  // "Expectation of connection of other players..."
    void WaitForGame();     // "Expectation of game..."
    // Player `join` (2, 3 or 4) was accepted: its line shows, "Ok" is enabled and "Cancel" not.
    void PlayerJoined(int join);
    // The connection failed: "There are no accessible games".
    void NoServer();
    QLabel* Status() const { return status_; }
    QLabel* JoinedLine(int join) const { return joined_[join - 2]; }
    TQelCardsButton* OkButton() const { return ok_; }
    TQelCardsButton* CancelButton() const { return cancel_; }

private:
    QLabel* status_ = nullptr;
    std::array<QLabel*, 3> joined_{};
    TQelCardsButton* ok_ = nullptr;
    TQelCardsButton* cancel_ = nullptr;
};

// The chat line: the memo with the last four texts, the text field Edit1 and the send button BitBtn1.
class ChatLine : public QWidget {
    Q_OBJECT
public:
    explicit ChatLine(QWidget* parent = nullptr);
    // Shows a text from the machine with join number `digit` (1..4) as the newest line.
    void Show(int digit, const QString& text);
    void Clear();
    QLineEdit* Edit1() const { return edit_; }
    QPushButton* BitBtn1() const { return send_; }
    // The lines as shown, oldest first.
    QStringList Lines() const;

signals:
    // The person sends a non-empty text.
    void textEntered(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SendClick();
    QString Fitted(const QString& text) const;
    QLineEdit* edit_ = nullptr;
    QPushButton* send_ = nullptr;
    std::deque<std::pair<int, QString>> lines_;
};

}  // namespace vardle
