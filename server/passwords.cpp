#include "server/passwords.h"

#include <sodium.h>

namespace vardle::server {

PasswordVault::PasswordVault() {
    ready_ = sodium_init() >= 0;
    if (!ready_) return;
    secret_.resize(crypto_generichash_KEYBYTES);
    randombytes_buf(secret_.data(), size_t(secret_.size()));
    clock_.start();
}

std::optional<QByteArray> PasswordVault::hash(const QByteArray& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    return QByteArray(out);
}

bool PasswordVault::remembers(const QString& nickKey, const QByteArray& password, const QByteArray& storedHash) {
    const QByteArray key = keyOf(nickKey, password, storedHash);
    QMutexLocker lock(&mutex_);
    const auto found = remembered_.constFind(key);
    return found != remembered_.constEnd() && found.value() > clock_.elapsed();
}

int PasswordVault::rememberedCount() {
    QMutexLocker lock(&mutex_);
    return int(remembered_.size());
}

bool PasswordVault::verify(const QString& nickKey, const QByteArray& password, const QByteArray& storedHash) {
    if (remembers(nickKey, password, storedHash)) return true;
    const QByteArray key = keyOf(nickKey, password, storedHash);
    const QByteArray terminated = storedHash + '\0';
    if (crypto_pwhash_str_verify(terminated.constData(), password.constData(), quint64(password.size())) != 0) {
        return false;
    }
    remember(key);
    return true;
}

QByteArray PasswordVault::keyOf(const QString& nickKey, const QByteArray& password,
                                const QByteArray& storedHash) const {
    const QByteArray message = nickKey.toUtf8() + '\0' + password + '\0' + storedHash;
    QByteArray mac(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(mac.data()), size_t(mac.size()),
                       reinterpret_cast<const unsigned char*>(message.constData()), quint64(message.size()),
                       reinterpret_cast<const unsigned char*>(secret_.constData()), size_t(secret_.size()));
    return mac;
}

// The memory stays bounded: expired keys go first, and when none has expired everything is forgotten
// (a later request pays one verification again).
void PasswordVault::remember(const QByteArray& key) {
    QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    if (remembered_.size() >= MostRemembered) {
        remembered_.removeIf([now](const auto& entry) { return entry.value() <= now; });
        if (remembered_.size() >= MostRemembered) remembered_.clear();
    }
    remembered_.insert(key, now + RememberMs);
}

}  // namespace vardle::server
