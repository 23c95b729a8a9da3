#include "club/user_file.h"

#include <QFile>
#include <QFileInfo>

#include "club/club_answers.h"
#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/paths.h"
#include "records/text_cipher.h"

namespace vardle::club {
namespace {

// Three short lines; anything much larger is not a user file.
constexpr qint64 MostUserFileBytes = 4096;
constexpr int MostPwCLength = 200;
constexpr int NickLimitInFile = 64;  // the account allows 12; another game may allow a little more

QList<QByteArray> Lines(const QByteArray& bytes) {
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text.split('\n');
}

}  // namespace

QString UserFilePath() { return SharedFile(QString::fromLatin1(UserFileName)); }

bool ReadUserFile(const QString& path, UserFileLines& lines) {
    const BoundedRead read = ReadFileBounded(path, MostUserFileBytes);
    if (read.outcome != BoundedRead::Outcome::Read) return false;
    const QList<QByteArray> text = Lines(read.bytes);
    if (text.size() < 3 || text[0] != UserFileHeading) return false;
    const QString nick = FromCp1251(text[1]);
    const QString pwc = FromCp1251(text[2]);
    if (nick.isEmpty() || nick.size() > NickLimitInFile || pwc.isEmpty() || pwc.size() > MostPwCLength) return false;
    lines = {nick, pwc};
    return true;
}

bool WriteUserFile(const QString& path, const UserFileLines& lines) {
    const QByteArray bytes = QByteArray(UserFileHeading) + "\r\n" + Cp1251(lines.nick) + "\r\n" + Cp1251(lines.pwc) + "\r\n";
    return ReplaceFileAtomically(path, bytes);
}

bool DeleteUserFile(const QString& path) {
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
    QFile::remove(path);
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

QString EncipherPassword(const QString& pw) { return EncipherText(pw); }

QString PasswordFromPwC(const QString& pwc) {
    QString pw = DecipherText(pwc).value_or(QString());
    for (QChar& c : pw)
        if (c == u' ' || c == u'#' || c == u'$') c = u'-';
    return pw;
}

}  // namespace vardle::club
