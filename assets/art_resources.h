#pragma once
// The program's own pictures live in the resources under ":/art/" (see assets/README.md for the
// names and sizes). A static library's resources are not registered by themselves: call
// initArtResources() once at start-up, before the first picture is loaded. Calling it again is harmless.
#include <QString>

namespace vardle {

void initArtResources();

// ":/art/" + name + ".png" (or ".jpg" for the table backgrounds "FonG" and "FonGB").
QString artResourcePath(const QString &name);

} // namespace vardle
