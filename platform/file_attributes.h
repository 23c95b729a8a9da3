#pragma once
// What the file system says of one file beyond its bytes.
#include <QString>

namespace vardle {

// Linux has no read-only, hidden or system attribute; their nearest kin are a file without its
// owner's write permission, a file the system refuses to write (a read-only mount, the immutable
// flag) and a dot-file. Any of them (or a file that cannot be examined) means the program must not
// count on writing it.
bool HasProtectingAttributes(const QString& path);

}  // namespace vardle
