#pragma once
// Simple national flags for the language list and the card-face list: "FlagO" + the language's
// picture code (Eng, Rus, Deu, Fra, Spa, Chi, Ita, Cze, Jap, Kor).
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vardle::art {

// The codes of the flags drawn, in language order.
QStringList flagCodes();
// The flag of one code, filling `size` with a thin dark frame.
QImage renderFlag(const QString &code, QSize size);

} // namespace vardle::art
