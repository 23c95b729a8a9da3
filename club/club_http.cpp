#include "club/club_http.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

#include "platform/nested_wait.h"

namespace vardle::club {
namespace {

QNetworkRequest RequestFor(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(UserAgent));
    // The answer comes from the address asked, or not at all.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

ClubHttp::ClubHttp(QObject* parent) : QObject(parent) {}
ClubHttp::~ClubHttp() = default;

QNetworkAccessManager& ClubHttp::Manager() {
    if (!manager_) {
        manager_ = new QNetworkAccessManager(this);
        manager_->setProxy(QNetworkProxy::NoProxy);
    }
    return *manager_;
}

QNetworkReply* ClubHttp::SendPost(const QUrl& url, const QByteArray& body) {
    QNetworkRequest request = RequestFor(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    emit RequestSent(url, body);
    return Manager().post(request, body);
}

std::optional<QByteArray> ClubHttp::Post(const QUrl& url, const QByteArray& body, int timeoutMs) {
    if (waiting_ || !IsWebAddress(url)) return std::nullopt;
    return Wait(SendPost(url, body), timeoutMs);
}

void ClubHttp::PostThen(const QUrl& url, const QByteArray& body, int timeoutMs, QObject* context, Answered done) {
    if (!IsWebAddress(url)) return RefuseLater(context, std::move(done));
    Follow(SendPost(url, body), timeoutMs, MostAnswerBytes, context, std::move(done));
}

void ClubHttp::GetThen(const QUrl& url, int timeoutMs, QObject* context, Answered done, qint64 mostBytes) {
    if (!IsWebAddress(url)) return RefuseLater(context, std::move(done));
    emit RequestSent(url, QByteArray());
    Follow(Manager().get(RequestFor(url)), timeoutMs, mostBytes, context, std::move(done));
}

std::optional<QByteArray> ClubHttp::PostJpeg(const QUrl& url, const QByteArray& jpeg, const QByteArray& authorization,
                                            int timeoutMs) {
    if (waiting_ || !IsWebAddress(url)) return std::nullopt;
    QNetworkRequest request = RequestFor(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpeg"));
    request.setRawHeader("Authorization", authorization);
    emit RequestSent(url, jpeg);
    return Wait(Manager().post(request, jpeg), timeoutMs);
}

std::optional<QByteArray> ClubHttp::Get(const QUrl& url, int timeoutMs, qint64 mostBytes) {
    if (waiting_ || !IsWebAddress(url)) return std::nullopt;
    emit RequestSent(url, QByteArray());
    return Wait(Manager().get(RequestFor(url)), timeoutMs, mostBytes);
}

namespace {

// The body of a finished reply: nothing on a failure, a status other than 2xx (a redirect
// included) or an answer cut off for being too large.
std::optional<QByteArray> AnswerOf(QNetworkReply* reply, bool tooLarge) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && !tooLarge && status >= 200 && status < 300) return reply->readAll();
    return std::nullopt;
}

}  // namespace

// Answered later all the same, so that a caller never runs its own answer inside the call.
void ClubHttp::RefuseLater(QObject* context, Answered done) {
    ++pending_;
    QTimer::singleShot(0, this, [this, alive = QPointer<QObject>(context), done = std::move(done)] {
        --pending_;
        if (alive) done(std::nullopt);
    });
}

void ClubHttp::Follow(QNetworkReply* reply, int timeoutMs, qint64 mostBytes, QObject* context, Answered done) {
    ++pending_;
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer);
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge, mostBytes](qint64 received, qint64) {
        if (received > mostBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, context,
            [reply, tooLarge, done = std::move(done)] { done(AnswerOf(reply, *tooLarge)); });
    connect(reply, &QNetworkReply::finished, this, [this] { --pending_; });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    limit->start(timeoutMs);
}

// A waited call is a call that answers later, waited for: one path for the answer's rules.
std::optional<QByteArray> ClubHttp::Wait(QNetworkReply* reply, int timeoutMs, qint64 mostBytes) {
    waiting_ = true;
    NestedWait wait;
    std::optional<QByteArray> answer;
    Follow(reply, timeoutMs, mostBytes, &wait, [&answer, &wait](std::optional<QByteArray> a) {
        answer = std::move(a);
        wait.Finish();
    });
    // The reply's own limit ends it at `timeoutMs`; this deadline only guards that limit.
    if (!wait.Run(timeoutMs + WaitGuardMs)) reply->abort();
    waiting_ = false;
    return answer;
}

void EndDialog(QDialog& dialog, int result) {
    dialog.setResult(result);
    dialog.hide();  // ends its exec() as done() would, without a close event
}

}  // namespace vardle::club
