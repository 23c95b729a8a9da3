#pragma once
// The club chat and the news page: what is sent, what the two local files keep, and the watch
// that tells the main menu when a new message or new news waits.
//
// The chat is table 100 of the records script, one row a message. Its texts travel with every
// character outside the account set (Latin and Cyrillic letters, digits, ! ( ) , - . @ _),
// the space included, as "_", and every "_" is shown as a space.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "club/club_records.h"

namespace vardle::club {

class ClubHttp;
class ClubRequests;

inline constexpr int ChatTable = 100;
inline constexpr int ChatMessageLimit = 80;
inline constexpr char NewsFileName[] = "QelNewsQel.ini";
inline constexpr char ChatFileName[] = "QelChatQel.ini";
inline constexpr char NewsMark[] = "QelNews";

QString ToChatText(const QString& typed);
QString FromChatText(const QString& sent);
// "time_date_Vardle" in the machine's formats, sent form.
QString ChatStamp(const QDateTime& when);
// The number in the five characters after "QelNews"; 0 when missing or not a number.
int NewsNumberOf(const QByteArray& page);

// The number of the newest message a table read holds; 0 when it holds none.
int NewestChatNumber(const RecordRows& rows);
// The number a message sent after `newest` carries: one more, held at the largest 32-bit number
// rather than wrapping. The server numbers messages itself and takes this one as a field only.
int NextChatNumber(int newest);

// The folder the maker's games share: the parent of the program's folder.
QString SharedClubFolder();

struct ChatOptions {
    int lastSeen = 1;
    bool lastAtBottom = false;
    bool openOnNew = false;
};
// The news number last seen; 0 when the file is missing or unreadable.
int ReadNewsFile(const QString& path);
bool WriteNewsFile(const QString& path, int number);
// The chat file; created with "1", "0", "0" when missing. Unreadable lines keep their defaults.
ChatOptions ReadChatFile(const QString& path);
bool WriteChatFile(const QString& path, const ChatOptions& options);

// The values held while the program runs, with the checks that set the two pending flags.
class ClubNews {
public:
    explicit ClubNews(QString folder = SharedClubFolder()) : folder_(std::move(folder)) {}
    QString NewsFile() const { return folder_ + QLatin1Char('/') + QLatin1String(NewsFileName); }
    QString ChatFile() const { return folder_ + QLatin1Char('/') + QLatin1String(ChatFileName); }

    // True when the page's number is larger than the file's; a page that cannot be fetched is no news.
    bool ReadNewsNumber(ClubHttp& http, const QUrl& page);
    // The same from an answer already fetched (nothing when the fetch failed).
    bool TakeNewsAnswer(const std::optional<QByteArray>& page);
    void MarkNewsSeen();
    // True when the newest message is newer than the last seen one (newest 0 when the read failed).
    bool ReadChatNumber(ClubRequests& requests);
    // The same from a read of the chat table already made (nothing when it failed).
    bool TakeChatRead(const std::optional<RecordRows>& rows);
    // Takes a read of the chat table: its newest number, and a last seen number above it brought down
    // to it and saved. Such a read means the server renumbered its chat: the messages there were
    // seen, and the next one is new again instead of waiting for the old number to be passed.
    void TakeChatRows(const RecordRows& rows);
    void LoadChatOptions();
    // Writes the chat file: the newest number as the last seen one, and the two options.
    void SaveChatState();
    void MarkChatSeen() { options.lastSeen = newest; }

    int serverNews = 0;
    int newest = 0;
    ChatOptions options;
    bool newsPending = false;
    bool chatPending = false;

private:
    QString folder_;
};

// When to poll, on the calendar's ten-second tick: news every third tick while the menu is shown and
// no news waits, the chat every 90th tick while no message waits.
class ChatNewsWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int TickMs = 10000;
    static constexpr int NewsEvery = 3;
    static constexpr int ChatEvery = 90;

    ChatNewsWatch(ClubNews& news, QObject* parent = nullptr);
    void Start() { timer_.start(TickMs); }
    void Stop() { timer_.stop(); }
    // One tick; the window tells whether its menu is shown.
    void Tick(bool menuShown);

signals:
    void ticked();  // the timer's tick: the window answers with Tick(menuShown)
    void newsDue();
    void chatDue();

private:
    ClubNews& news_;
    QTimer timer_;
    long ticks_ = 0;
};

}  // namespace vardle::club
