#include "song.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vardle::sounds {
namespace {

constexpr int TicksPerBeat = 96;

struct Event {
    int tick;
    std::vector<std::uint8_t> bytes;
};

void PutBe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutVarLen(std::string& out, std::uint32_t value) {
    std::uint8_t buffer[5];
    int n = 0;
    buffer[n++] = value & 0x7F;
    while (value >>= 7) buffer[n++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    while (n) out.push_back(static_cast<char>(buffer[--n]));
}

class Track {
public:
    explicit Track(int channel) : channel_(channel) {}
    void Program(int program) { events_.push_back({0, {std::uint8_t(0xC0 | channel_), std::uint8_t(program)}}); }
    void Volume(int volume) {
        events_.push_back({0, {std::uint8_t(0xB0 | channel_), 7, std::uint8_t(volume)}});
    }
    void Meta(int tick, std::vector<std::uint8_t> bytes) { events_.push_back({tick, std::move(bytes)}); }
    void Note(int tick, int length, int key, int velocity) {
        events_.push_back({tick, {std::uint8_t(0x90 | channel_), std::uint8_t(key), std::uint8_t(velocity)}});
        events_.push_back({tick + length, {std::uint8_t(0x80 | channel_), std::uint8_t(key), 0}});
    }
    std::string Chunk() {
        // Note-offs sort before note-ons of the same tick, so repeated keys restart cleanly.
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            if (a.tick != b.tick) return a.tick < b.tick;
            return (a.bytes[0] & 0xF0) == 0x80 && (b.bytes[0] & 0xF0) != 0x80;
        });
        std::string body;
        int last = 0;
        for (const Event& e : events_) {
            PutVarLen(body, static_cast<std::uint32_t>(e.tick - last));
            last = e.tick;
            body.append(e.bytes.begin(), e.bytes.end());
        }
        body += std::string("\x00\xFF\x2F\x00", 4);  // end of track
        std::string chunk = "MTrk";
        PutBe(chunk, static_cast<std::uint32_t>(body.size()), 4);
        return chunk + body;
    }

private:
    int channel_;
    std::vector<Event> events_;
};

struct Bar {
    int root;                 // bass note
    std::vector<int> chord;   // pad notes
    std::vector<int> melody;  // eight eighth-notes, 0 = rest
};

struct Instruments {
    int melody, pad, bass;  // General MIDI programs
};

std::string WriteSong(const std::vector<Bar>& bars, int rounds, std::uint32_t microsPerBeat, Instruments sound) {
    Track tempo(0), melody(0), pad(1), bass(2);
    tempo.Meta(0, {0xFF, 0x51, 0x03, std::uint8_t(microsPerBeat >> 16), std::uint8_t(microsPerBeat >> 8),
                   std::uint8_t(microsPerBeat)});
    tempo.Meta(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    melody.Program(sound.melody);
    melody.Volume(100);
    pad.Program(sound.pad);
    pad.Volume(70);
    bass.Program(sound.bass);
    bass.Volume(90);
    const int bar = 4 * TicksPerBeat, eighth = TicksPerBeat / 2;
    int tick = 0;
    for (int round = 0; round < rounds; ++round)
        for (const Bar& b : bars) {
            for (int key : b.chord) pad.Note(tick, bar - 4, key, 55);
            for (int beat = 0; beat < 4; ++beat)
                bass.Note(tick + beat * TicksPerBeat, TicksPerBeat - 8, b.root + (beat == 2 ? 7 : 0), 80);
            for (int i = 0; i < 8; ++i) {
                const int key = b.melody[i];
                if (key == 0) continue;
                int length = eighth;
                while (i + 1 < 8 && b.melody[i + 1] == 0 && length < 3 * eighth) {
                    length += eighth;
                    ++i;
                }
                melody.Note(tick + (i + 1) * eighth - length, length - 6, key, round == 0 ? 80 : 90);
            }
            tick += bar;
        }
    tempo.Meta(tick, {0xFF, 0x01, 0x00});  // the song ends with its last bar
    std::string file = "MThd";
    PutBe(file, 6, 4);
    PutBe(file, 1, 2);  // several tracks, one time line
    PutBe(file, 4, 2);
    PutBe(file, TicksPerBeat, 2);
    return file + tempo.Chunk() + melody.Chunk() + pad.Chunk() + bass.Chunk();
}

// A small deterministic generator, so a song is the same on every build.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t state_;
};

struct ChordStep {
    int degree;  // semitones above the key's tonic
    bool minor;
};

// A tune over the chord: mostly steps through the major scale, leaning on chord tones on the beats.
std::vector<int> MelodyOver(const std::vector<int>& chord, int tonic, int& previous, Dice& dice) {
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<int> tune(8, 0);
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 1 && dice.Below(4) == 0) continue;  // an off-beat rest now and then
        int key;
        if (i % 2 == 0) {
            key = chord[std::size_t(dice.Below(int(chord.size())))] + 12;
            while (key < previous - 6) key += 12;
            while (key > previous + 6) key -= 12;
        } else {
            const int step = scale[dice.Below(7)];
            key = tonic + 12 + step;
            while (key < previous - 5) key += 12;
            while (key > previous + 5) key -= 12;
        }
        key = std::clamp(key, 62, 86);
        tune[std::size_t(i)] = key;
        previous = key;
    }
    return tune;
}

}  // namespace

std::string ComposeSong() {
    // C, A minor, F, G; then F, G, E minor, A minor; twice, with the tune answering itself.
    const std::vector<Bar> bars = {
        {36, {60, 64, 67}, {76, 0, 74, 72, 74, 0, 76, 79}},
        {33, {57, 60, 64}, {76, 0, 72, 0, 69, 71, 72, 0}},
        {29, {57, 60, 65}, {72, 0, 69, 72, 77, 0, 76, 74}},
        {31, {59, 62, 67}, {74, 0, 0, 71, 67, 0, 71, 74}},
        {29, {57, 60, 65}, {77, 0, 76, 74, 72, 0, 74, 76}},
        {31, {59, 62, 67}, {79, 0, 77, 76, 74, 0, 71, 0}},
        {28, {55, 59, 64}, {76, 0, 72, 71, 67, 0, 71, 72}},
        {33, {57, 60, 64}, {69, 0, 0, 0, 72, 0, 76, 0}},
    };
    return WriteSong(bars, 2, 600000, {0, 48, 32});  // piano, strings, acoustic bass; 100 beats a minute
}

const std::vector<ClubSong>& ClubSongs() {
    static const std::vector<ClubSong> songs = {
        {"Morning_Table"}, {"Trump_Waltz"}, {"Last_Trick"}, {"Club_Evening"}, {"Northern_Deal"}};
    return songs;
}

std::string ComposeClubSong(int index) {
    static const std::vector<std::vector<ChordStep>> progressions = {
        {{0, false}, {9, true}, {5, false}, {7, false}},
        {{0, false}, {5, false}, {7, false}, {0, false}},
        {{9, true}, {5, false}, {0, false}, {7, false}},
        {{0, false}, {4, true}, {5, false}, {7, false}},
        {{2, true}, {7, false}, {0, false}, {9, true}},
    };
    static const Instruments sounds[] = {{0, 48, 32}, {46, 49, 33}, {24, 89, 35}, {11, 52, 32}, {73, 48, 43}};
    static const int tonics[] = {60, 62, 57, 65, 55};
    static const std::uint32_t beats[] = {560000, 520000, 640000, 600000, 500000};
    const int n = ((index % 5) + 5) % 5;
    Dice dice(std::uint32_t(index) + 1);
    const int tonic = tonics[n];
    std::vector<Bar> bars;
    int previous = tonic + 12;
    for (int phrase = 0; phrase < 2; ++phrase) {
        for (const ChordStep& step : progressions[std::size_t(n)]) {
            const int root = tonic + step.degree;
            const std::vector<int> chord = {root, root + (step.minor ? 3 : 4), root + 7};
            bars.push_back({root - 24, chord, MelodyOver(chord, tonic, previous, dice)});
        }
    }
    bars.back().melody = {tonic + 12, 0, 0, 0, tonic + 12, 0, 0, 0};  // home at the end
    return WriteSong(bars, 3, beats[n], sounds[n]);
}

}  // namespace vardle::sounds
