#include "assets/art_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the registration function, which must live in the global namespace.
static void registerVardleArt() { Q_INIT_RESOURCE(vardle_art); }

namespace vardle {

void initArtResources() {
    static const bool registered = (registerVardleArt(), true);
    (void)registered;
}

QString artResourcePath(const QString &name) {
    const bool jpeg = name == QLatin1String("FonG") || name == QLatin1String("FonGB");
    return QStringLiteral(":/art/") + name + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
}

} // namespace vardle
