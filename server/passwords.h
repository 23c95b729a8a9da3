#pragma once
// Passwords are stored only as argon2id hashes. The program sends the password with most account
// requests, so a password that verified a moment ago is remembered for a few minutes, in memory only
// and keyed by a MAC under a secret of this process: the memory holds no password, and a key says
// nothing to anyone without the secret.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>

namespace vardle::server {

class PasswordVault {
public:
    PasswordVault();

    // False when libsodium could not start; nothing else here may then be used.
    bool ready() const { return ready_; }

    // The slow ones (argon2id, tens of milliseconds and 64 MiB each): never on an event loop.
    std::optional<QByteArray> hash(const QByteArray& password) const;
    // True when the password matches the stored hash; the stored hash is part of the key, so a
    // changed hash never matches a remembered password.
    bool verify(const QString& nickKey, const QByteArray& password, const QByteArray& storedHash);

    // The quick one: true when this password verified against this hash a short while ago.
    bool remembers(const QString& nickKey, const QByteArray& password, const QByteArray& storedHash);

    int rememberedCount();

    static constexpr qint64 RememberMs = 10 * 60 * 1000;
    static constexpr int MostRemembered = 20000;

private:
    QByteArray keyOf(const QString& nickKey, const QByteArray& password, const QByteArray& storedHash) const;
    void remember(const QByteArray& key);

    QMutex mutex_;  // the memory is shared by every thread that handles requests
    bool ready_ = false;
    QByteArray secret_;
    QElapsedTimer clock_;
    QHash<QByteArray, qint64> remembered_;  // key -> expiry on clock_
};

}  // namespace vardle::server
