#pragma once
// The machine's own addresses, for the player who hosts a game to tell the others.
#include <QStringList>

namespace vardle::lan {

// The IPv4 addresses of the interfaces that are up, loopback left out; at most `most`.
QStringList LocalAddresses(int most = 6);

}  // namespace vardle::lan
