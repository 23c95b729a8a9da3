#pragma once
// Without a sound server Qt Multimedia and OpenAL tell the terminal so on every start. The program
// answers with silence, so those few known lines are left out; every other message, Qt Multimedia's
// own errors (a station that cannot be reached, a song that cannot be played) among them, passes on
// to the handler that was installed before.
namespace vardle {

// Call before the first player is made; calling again puts the filter over the handler installed
// since (the filter never passes to itself).
void QuietenAudioMessages();

}  // namespace vardle
