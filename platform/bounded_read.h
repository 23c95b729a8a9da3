#pragma once
// Reading a record file whole, with a ceiling on its size.
//
// Every reader of the program's own files goes through here, so that a file that is far larger
// than any the program writes (or a device such as /dev/zero) is refused with a clear reason
// instead of being read into memory, and a file that exists but cannot be read is told apart from
// a missing one: such a file is the person's data and must never be taken for damaged and
// replaced.
#include <QByteArray>
#include <QString>

namespace vardle {

struct BoundedRead {
    enum class Outcome {
        Read,        // `bytes` holds the whole file
        Missing,     // there is no such file (or a link that leads nowhere)
        Unreadable,  // it exists but cannot be read: no permission, a folder, a device, an I/O error
        TooLarge,    // it holds more than the ceiling allows
    };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;
    QString problem;  // for anything but Read: what went wrong, in words
};

BoundedRead ReadFileBounded(const QString& path, qint64 mostBytes);

// The notice for a file that exists but cannot be read; it is kept as it is.
QString UnreadableFileText(const QString& path);

}  // namespace vardle
