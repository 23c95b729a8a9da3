#pragma once
// The club server's transport: one HTTP request at a time, asked and waited for on the window's
// thread. A call returns only when the answer came, the request failed or its time-out ran out,
// as the program's club calls always did; meanwhile the windows keep painting and their timers
// tick, but every input event (keys, mouse, wheel, touch, closing a window) is dropped, so no
// click starts something new halfway through a request. A request asked while another one waits
// (say by a timer ticking meanwhile) fails at once instead of nesting.
//
// Reads that must not hold the window (a tournament table's seats while the move clock runs) are
// asked without waiting instead (PostThen, GetThen): their answer comes to a function later, input
// is taken meanwhile, and they run beside a waited call.
#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

class QDialog;
class QNetworkAccessManager;
class QNetworkReply;

namespace vardle::club {

inline constexpr char UserAgent[] = "ZuloVentMarks";
// Reads of the world tables, own records, tournament table and statistics.
inline constexpr int ShortReadTimeoutMs = 3000;
// Everything else: the client's own default, bounded so that no call waits for ever.
inline constexpr int DefaultTimeoutMs = 15000;
// No answer of the club is anywhere near this; a larger one is refused as a failure.
inline constexpr qint64 MostAnswerBytes = 4 << 20;

class ClubHttp : public QObject {
    Q_OBJECT
public:
    explicit ClubHttp(QObject* parent = nullptr);
    ~ClubHttp() override;

    // POST of a form body; nothing on any failure.
    std::optional<QByteArray> Post(const QUrl& url, const QByteArray& body, int timeoutMs = DefaultTimeoutMs);
    // POST of a JPEG with an Authorization header; nothing on any failure.
    std::optional<QByteArray> PostJpeg(const QUrl& url, const QByteArray& jpeg, const QByteArray& authorization,
                                       int timeoutMs = DefaultTimeoutMs);
    // GET; nothing on any failure (an answer above `mostBytes` included).
    std::optional<QByteArray> Get(const QUrl& url, int timeoutMs = DefaultTimeoutMs, qint64 mostBytes = MostAnswerBytes);
    bool Waiting() const { return waiting_; }

    // The same calls without waiting: `done` gets the answer (nothing on any failure) once, on this
    // thread, unless `context` is gone by then.
    using Answered = std::function<void(std::optional<QByteArray>)>;
    void PostThen(const QUrl& url, const QByteArray& body, int timeoutMs, QObject* context, Answered done);
    void GetThen(const QUrl& url, int timeoutMs, QObject* context, Answered done, qint64 mostBytes = MostAnswerBytes);
    // Calls not answered yet (an answer counts once its function has run).
    int Pending() const { return pending_; }

signals:
    // Each request as it is sent, for tools and tests that watch the traffic.
    void RequestSent(const QUrl& url, const QByteArray& body);

private:
    static constexpr int WaitGuardMs = 1000;
    std::optional<QByteArray> Wait(QNetworkReply* reply, int timeoutMs, qint64 mostBytes = MostAnswerBytes);
    void Follow(QNetworkReply* reply, int timeoutMs, qint64 mostBytes, QObject* context, Answered done);
    void RefuseLater(QObject* context, Answered done);
    QNetworkReply* SendPost(const QUrl& url, const QByteArray& body);
    QNetworkAccessManager& Manager();

    QNetworkAccessManager* manager_ = nullptr;
    bool waiting_ = false;
    int pending_ = 0;
};

// Ends a modal dialog with `result` even while a call waits: QDialog::done() closes the window,
// and a close then counts as the person's and is dropped, so the dialog is hidden instead.
void EndDialog(QDialog& dialog, int result);

}  // namespace vardle::club
