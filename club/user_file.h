#pragma once
// The user file "QelUser.qel" in the shared folder, which the maker's games installed side by side
// share: three lines, "Qel User File", the nick and the enciphered password (PwC).
#include <QString>

namespace vardle::club {

inline constexpr char UserFileName[] = "QelUser.qel";
inline constexpr char UserFileHeading[] = "Qel User File";

struct UserFileLines {
    QString nick;
    QString pwc;
};

// The file in the shared folder.
QString UserFilePath();
// True when the file exists, its first line is the heading and it holds a nick and a PwC of
// sensible size (a damaged or foreign file reads as no file and is left alone).
bool ReadUserFile(const QString& path, UserFileLines& lines);
// Replaces the file; false when it cannot be written (the old file then stays).
bool WriteUserFile(const QString& path, const UserFileLines& lines);
// True when the file is gone afterwards (or was never there).
bool DeleteUserFile(const QString& path);

// The password as it goes into and comes out of PwC.
QString EncipherPassword(const QString& pw);
// PwC deciphered, with every space, "#" and "$" replaced by "-" (they would break the answers'
// fields); empty when PwC is damaged.
QString PasswordFromPwC(const QString& pwc);

}  // namespace vardle::club
