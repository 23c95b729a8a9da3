#pragma once
// Qt Multimedia's first player asks the desktop's sound server on the window thread, and a server
// that takes the connection and never answers holds it there for minutes. So the playlist and the
// radio make their players only once the server has been found to answer (or to be absent), asked
// beside the window.
#include <QObject>

#include <functional>

class QAudioOutput;
class QMediaPlayer;

namespace vardle {

// Calls `then(true)` on the window thread once a player may be made without waiting, `then(false)`
// when the sound server does not answer (asked afresh at the next call). At once once a player has
// been made; never after `receiver` is gone.
void WhenPlayersAreSafe(QObject* receiver, std::function<void(bool safe)> then);

// Lets a player and its output go, and forgets them. Stopping a player whose stream hangs waits a
// second on the window thread; dropping it does not. They go later, as this may run inside one of
// the player's signals; `owner` hears nothing more of it.
void DropPlayer(QMediaPlayer*& player, QAudioOutput*& output, QObject* owner);

}  // namespace vardle
