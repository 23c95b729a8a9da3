#pragma once
// Replacing a file so that it is never left half written.
#include <QByteArray>
#include <QString>

namespace vardle {

// Writes `content` to a new file beside `target`, flushes it to disk and renames it over
// `target`. Returns false when any step fails; the old file then stays exactly as it was and the
// half-written new file is removed. A target that is a folder, or a target in a folder that does
// not exist, fails.
//
// A target that is a symbolic link stays one: the file it leads to is replaced, beside itself.
// The new file keeps the old one's permissions, though never fewer than its owner's reading and
// writing, so a replaced file can always be read back.
bool ReplaceFileAtomically(const QString& target, const QByteArray& content);

// The file a path finally leads to after following its symbolic links (the path itself when it
// is no link). Empty when the links go round in a loop.
QString FinalLinkTarget(const QString& path);

// Removes the "<file>.new-XXXXXX" files a save killed half way left in `folder`. A temporary that
// a running save still holds is left alone. Returns how many were removed.
int RemoveStaleTemporaries(const QString& folder);

}  // namespace vardle
