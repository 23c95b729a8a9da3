#pragma once
// Lets GoogleTest print Qt values in failure messages.
#include <QSize>
#include <QString>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }
inline std::ostream &operator<<(std::ostream &os, const QSize &s) { return os << s.width() << "x" << s.height(); }
