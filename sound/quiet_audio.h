#pragma once
// Without a sound server Qt Multimedia, GStreamer's OpenAL output and the sound libraries each tell
// the terminal so, on every start. The program answers with silence, so those messages are left out;
// every other message passes on as before.
namespace vardle {

// Call once, before the first player is made.
void QuietenAudioMessages();

}  // namespace vardle
