#pragma once
// The load: players who sign in and read the top ten in turn, and beside them, when asked, a flood of
// callers registering fresh accounts. Their figures are kept apart.
#include <QByteArray>
#include <memory>
#include <vector>

#include "requester.h"

namespace vardle::bench {

struct Latencies {
    std::vector<double> ms;  // of the good answers
    int errors = 0;
};

// Requests/s, median, 99th percentile and worst of the good answers, how many took over 100 ms, and
// the errors, as JSON fields.
QByteArray LatencyJson(Latencies latencies, int seconds);

// Registration answers by kind: made, refused (the address's pace), busy (the hash queue is full).
struct FloodCounts {
    int ok = 0;
    int no = 0;
    int busy = 0;
    int other = 0;
};
QByteArray FloodJson(const FloodCounts& counts, int seconds);

// Registers player i (an existing account is reused) from its own address, saves a game record so it
// shows in the top ten, and signs it in once on every server, so the measured sign-ins are remembered
// ones. False, with a line on stderr, when the server refuses.
bool PreparePlayers(const std::vector<Target>& targets, int players);

using Requesters = std::vector<std::unique_ptr<Requester>>;
// Player i signs in and reads the top ten in turn on targets[i % size].
void AddPlayers(Requesters& into, const std::vector<Target>& targets, int players, Latencies& latencies);
// Flooder i registers fresh nicks one after another from its own address.
void AddFlooders(Requesters& into, const std::vector<Target>& targets, int flooders, FloodCounts& counts);

// Members whose first sign-in on this server comes during the run: it needs a password verification,
// which waits in the same queue as the flood's hashes.
struct FirstSignIns {
    int signedIn = 0;
    int busy = 0;  // 503
    int other = 0;
    double slowestMs = 0;  // of those signed in
};
QByteArray FirstSignInsJson(const FirstSignIns& counts);

// Registers the members "first00".. from addresses of their own (an existing account is reused),
// without signing them in. False, with a line on stderr, when the server refuses.
bool PrepareNewcomers(const Target& target, int newcomers);
// Newcomer i signs in once, at an even share of `seconds` into the run.
void AddNewcomers(Requesters& into, const std::vector<Target>& targets, int newcomers, int seconds,
                  FirstSignIns& counts);

// Runs them all for `seconds` and a short grace for the answers under way.
void RunFor(Requesters& requesters, int seconds);

}  // namespace vardle::bench
