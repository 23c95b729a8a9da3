#include "clips.h"

#include "synth.h"

#include <functional>

namespace vardle::sounds {
namespace {

using T = Timbre;

// Notes one after another, each `step` seconds after the last and `length` long.
void Run(Clip& clip, double start, double step, double length, std::initializer_list<int> notes, Timbre timbre,
         double loudness) {
    double t = start;
    for (int n : notes) {
        clip.Add({t, length, NoteFrequency(n), timbre, loudness});
        t += step;
    }
}

void Chord(Clip& clip, double start, double length, std::initializer_list<int> notes, Timbre timbre, double loudness) {
    for (int n : notes) clip.Add({start, length, NoteFrequency(n), timbre, loudness});
}

// A card slapped on the cloth: a short bright burst over a low thump.
Clip CardSnap() {
    Clip c(0.16);
    c.Add({0, 0.09, 5000, T::Noise, 0.9});
    c.Add({0, 0.12, 110, T::Pluck, 0.5});
    return c;
}

// Riffled cards: a run of snaps that speeds up and fades.
Clip Shuffle() {
    Clip c(0.9);
    double t = 0;
    for (int i = 0; i < 16; ++i) {
        c.Add({t, 0.06, 3500.0 + 150 * (i % 5), T::Noise, 0.8 - 0.03 * i});
        t += 0.055 - 0.0015 * i;
    }
    c.Add({t, 0.15, 4500, T::Noise, 0.9});
    return c;
}

Clip Pop() {
    Clip c(0.14);
    c.Add({0, 0.12, NoteFrequency(84), T::Pluck, 0.7});
    c.Add({0.0, 0.05, NoteFrequency(91), T::Pluck, 0.3});
    return c;
}

Clip ErrorBuzz() {
    Clip c(0.3);
    c.Add({0, 0.28, 110, T::Buzz, 0.5});
    c.Add({0, 0.28, 117, T::Buzz, 0.5});
    return c;
}

Clip Chime(std::initializer_list<int> notes, double step, double ring) {
    Clip c(step * double(notes.size()) + ring);
    Run(c, 0, step, ring + step, notes, T::Bell, 0.6);
    return c;
}

Clip Fanfare(std::initializer_list<int> notes, double step, std::initializer_list<int> finalChord, double hold) {
    Clip c(step * double(notes.size()) + hold + 0.05);
    Run(c, 0, step, step * 0.9, notes, T::Brass, 0.5);
    Chord(c, step * double(notes.size()), hold, finalChord, T::Brass, 0.35);
    return c;
}

Clip Coins() {
    Clip c(0.6);
    const int notes[] = {96, 100, 93, 98, 103, 95, 101};
    for (int i = 0; i < 7; ++i) c.Add({0.06 * i, 0.3, NoteFrequency(notes[i]), T::Bell, 0.4});
    return c;
}

Clip Thud() {
    Clip c(0.5);
    c.Add({0, 0.3, 80, T::Pluck, 0.9});
    c.Add({0.05, 0.4, NoteFrequency(79), T::Bell, 0.4});
    return c;
}

Clip Tick(double frequency) {
    Clip c(0.05);
    c.Add({0, 0.04, frequency, T::Click, 0.8});
    return c;
}

Clip SadSlide() {
    Clip c(1.0);
    Run(c, 0, 0.25, 0.3, {55, 54, 53}, T::Brass, 0.5);
    c.Add({0.75, 0.25, NoteFrequency(52), T::Brass, 0.5});
    return c;
}

Clip Finished(Clip clip) {
    clip.Normalise(ClipLoudness, ClipPeakLimit);
    return clip;
}

}  // namespace

std::vector<NamedClip> BuildClips() {
    const std::pair<const char*, std::function<Clip()>> table[] = {
        {"WOpenFo", [] { return Pop(); }},
        {"WToMenK", [] { return Chime({76, 83}, 0.09, 0.35); }},
        {"WWrongs", [] { return ErrorBuzz(); }},
        {"WTasoKo", [] { return Shuffle(); }},
        {"WHodsDo", [] { return CardSnap(); }},
        {"WDiPass", [] { return Chime({67, 62}, 0.12, 0.25); }},
        {"WToVard", [] { return Chime({72, 76, 79}, 0.1, 0.35); }},
        {"WToVese", [] { return Chime({74, 81}, 0.12, 0.35); }},
        {"WToObyz", [] { return Fanfare({67, 72, 76}, 0.1, {72, 76, 79}, 0.4); }},
        {"WDiPlay", [] { return Chime({69, 74}, 0.1, 0.3); }},
        {"WToGrus", [] { return Chime({69, 65, 62}, 0.13, 0.35); }},
        {"WToIn_5", [] { return Chime({72, 74, 76, 77, 79}, 0.07, 0.25); }},
        {"WToAlls", [] { return Coins(); }},
        {"WToPrik", [] { return Thud(); }},
        {"WTo16Bk", [] { return Chime({72, 76, 79, 84}, 0.08, 0.45); }},
        {"WKoGutX", [] { return Chime({79, 84}, 0.12, 0.4); }},
        {"WKoBadX", [] { return Chime({60, 55}, 0.16, 0.35); }},
        {"WKoGood", [] { return Fanfare({72, 76, 79}, 0.12, {72, 76, 79, 84}, 0.5); }},
        {"WKoBads", [] { return SadSlide(); }},
        {"WFiBest", [] { return Fanfare({67, 72, 76, 79, 76, 79}, 0.12, {72, 76, 79, 84}, 0.8); }},
        {"WFiGood", [] { return Chime({72, 76, 79, 84, 88}, 0.09, 0.5); }},
        {"WFiBads", [] { return Chime({67, 63, 60, 55}, 0.18, 0.5); }},
        {"STimerA", [] { return Tick(2000); }},
        {"STimerB", [] { return Tick(1500); }},
    };
    std::vector<NamedClip> clips;
    for (const auto& [name, build] : table) clips.push_back({name, WavFile(Finished(build()).Samples(), ClipRate)});
    return clips;
}

}  // namespace vardle::sounds
