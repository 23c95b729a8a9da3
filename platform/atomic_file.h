#pragma once
// Replacing a file so that it is never left half written.
#include <QByteArray>
#include <QString>

namespace vardle {

// Writes `content` to a new file beside `target`, flushes it to disk and renames it over
// `target`. Returns false when any step fails; the old file then stays exactly as it was and the
// half-written new file is removed. A target that is a folder, or a target in a folder that does
// not exist, fails.
bool ReplaceFileAtomically(const QString& target, const QByteArray& content);

}  // namespace vardle
