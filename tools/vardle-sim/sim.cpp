/*
 * Plays deals on a Table whose only view is a DealWatcher and turns each finished deal into a
 * DealRecord, then reads, prints and hashes those records. Simulator::PlayDeal drives the table
 * the way the window would: it presses the action button in shared phases and ticks the timer
 * otherwise. Meanwhile the watcher collects declarations and played cards through its view
 * callbacks, with Begin called before each deal and Finish after it. ReadDecks turns a decks file
 * into preset decks, ToJson prints one record a line, Fold chains a hash over records, and
 * Renumbered maps seats into another numbering.
 */
#include "sim.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace vardle::sim {

// Clears the record and points the watcher at it. Until Finish, every CardToTable call appends to
// this record, and Finish dereferences it, so Begin must come first.
void DealWatcher::Begin(DealRecord& r) {
    r = DealRecord{};
    record = &r;
    declared = false;
    started = false;
}

// The per-seat arrays are filled for indices 1..4 only, and index 0 stays as Begin left it.
// Setting record to null keeps later cards, before the next Begin, out of a finished record.
void DealWatcher::Finish(const GameState& g) {
    DealRecord& r = *record;
    r.kon = g.Kon;
    r.first = g.FirstSeat;
    r.trump = g.Trump;
    r.dark = g.DarkDeal;
    // A deal with no red Say has no declarer, which is printed as 0.
    r.declarer = declared ? g.Declarer : 0;
    r.played = started;
    for (int s = 1; s <= 4; ++s) {
        r.bids[s] = g.Bid[s];
        r.tricks[s] = g.Tricks[s];
        r.scores[s] = g.Score[s];
        r.start[s] = g.HandAtStart[s];
    }
    r.bank = g.Bank;
    r.reserve = g.BankReserve;
    r.emptied = g.BankEmptied;
    record = nullptr;
}

Simulator::Simulator(const Options& options)
    : options_(options), recorder_(std::make_unique<DealWatcher>()), table_(*recorder_) {
    GameState& g = table_.g;
    g.AllComputer = 1;
    g.ClosedTrump = options.closedTrump;
    g.PlayAllSingleBank = options.singleBank;
    g.GuardCasual = 0;
    g.ShowCardsAtEnd = 0;
    g.PersonName = "PC";
    // A given --kon opens the table as a club member carrying that many deals; without it the
    // table opens for a new player at 0.
    g.PlayerSlot = options.kon ? SlotClubFirst : SlotNewPlayer;
    g.OpeningKon = options.kon.value_or(0);
    // Seed 0 is used when decks are given; each preset deck then replaces the shuffled one.
    SeedShuffle(g, options.seed.value_or(0));
}

// The first deal opens the table; a finished cycle opens it again for a member carrying the same
// count of deals, as a member who leaves and comes back would; otherwise "Next game" is pressed.
Simulator::~Simulator() = default;

bool Simulator::OpenOrContinue() {
    GameState& g = table_.g;
    // Opens on the first deal, and again whenever the cycle is full, for example after the 30th
    // deal of a 30-deal cycle.
    if (!opened_ || g.CycleDeals >= CycleLength(g)) {
        if (opened_) {
            g.PlayerSlot = SlotClubFirst;
            // The reopened table starts from the current deal count and a zero score.
            g.OpeningKon = g.Kon;
            g.OpeningScore = 0;
        }
        opened_ = true;
        NewDeal(table_, 0);
        return true;
    }
    // Between deals one press starts the next game; in any other phase nothing is pressed and the
    // deal is refused.
    return g.Phase == PhaseBetweenDeals && ActionPress(table_);
}

bool Simulator::PlayDeal(const Deck* preset, DealRecord& r, std::string& error) {
    GameState& g = table_.g;
    recorder_->Begin(r);
    if (preset) PresetNextDeck(g, *preset);
    // OpenOrContinue only brings the table to a deal's start, and this second press is the deal's
    // first press.
    if (!OpenOrContinue() || !ActionPress(table_)) {
        error = "the table did not start a deal";
        return false;
    }
    // Each pass must move the table. A step that changes nothing, or going past 1000 steps, ends
    // with an error naming the phase instead of looping forever.
    for (int steps = 0; g.Phase != PhaseBetweenDeals; ++steps) {
        const bool moved = IsSharedActionPhase(g.Phase) ? ActionPress(table_) : TimerTick(table_);
        if (!moved || steps > 1000) {
            error = "the deal got stuck in phase " + std::to_string(g.Phase);
            return false;
        }
    }
    // The consistency check runs before Finish, so a broken deal is reported and its record is
    // left unfinished.
    if (std::string why = CheckConsistency(g); !why.empty()) {
        error = why;
        return false;
    }
    recorder_->Finish(g);
    return true;
}

namespace {

// Splits at every single space, so empty tokens survive: "a  b" gives "a", "", "b", and an empty
// line gives one empty token.
void Split(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find(' ', begin);
        out.push_back(line.substr(begin, end - begin));
        if (end == std::string::npos) return;
        begin = end + 1;
    }
}

bool ParseDeck(const std::string& line, Deck& deck, std::string& error) {
    std::vector<std::string> tokens;
    Split(line, tokens);
    if (tokens.size() != 36) {
        error = "expected 36 cards separated by single spaces, found " + std::to_string(tokens.size());
        return false;
    }
    // Indexed by card number 1..36; a number seen a second time is a duplicate.
    std::array<bool, 37> seen{};
    // Slot 0 is unused, since deck positions run 1..36.
    deck[0] = EmptyCard;
    for (int i = 0; i < 36; ++i) {
        const auto card = CardFromUtf8(tokens[i]);
        if (!card || !IsCard(*card)) {
            error = "position " + std::to_string(i + 1) + ": \"" + tokens[i] + "\" is not a card";
            return false;
        }
        if (seen[CardNumber(*card)]) {
            error = "position " + std::to_string(i + 1) + ": " + tokens[i] + " appears twice";
            return false;
        }
        seen[CardNumber(*card)] = true;
        deck[i + 1] = *card;
    }
    return true;
}

void AppendCards(std::ostringstream& out, const std::array<Card, 5>& cards) {
    out << '"';
    for (int slot = 1; slot <= 4; ++slot) out << (slot > 1 ? " " : "") << CardToUtf8(cards[slot]);
    out << '"';
}

template <typename T> void AppendSeats(std::ostringstream& out, const std::array<T, 5>& values) {
    out << '[';
    // The cast prints Byte values as numbers, not as characters.
    for (int s = 1; s <= 4; ++s) out << (s > 1 ? "," : "") << static_cast<long long>(values[s]);
    out << ']';
}

// Like std::getline, but stops taking characters one past MostDeckLineBytes, so the caller can
// refuse the line without having stored all of it.
bool ReadBoundedLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::int_type c = 0;
    // Stops after MostDeckLineBytes + 1 characters, which the caller treats as too long. A last
    // line without a newline still counts.
    while ((c = in.get()) != std::istream::traits_type::eof()) {
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
        if (line.size() > MostDeckLineBytes) return true;
    }
    // End of input with nothing read means there are no more lines.
    return !line.empty();
}

}  // namespace

bool ReadDecks(const std::string& path, int wanted, std::vector<Deck>& decks, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the decks file " + path;
        return false;
    }
    return ReadDecks(in, path, wanted, decks, error);
}

bool ReadDecks(std::istream& in, const std::string& path, int wanted, std::vector<Deck>& decks, std::string& error) {
    std::string line;
    // Decks already in the vector count toward wanted. Once wanted is reached, later lines are
    // never read, and with wanted 0 the call succeeds at once.
    for (int number = 1; static_cast<int>(decks.size()) < wanted && ReadBoundedLine(in, line); ++number) {
        if (line.size() > MostDeckLineBytes) {
            error = path + " line " + std::to_string(number) + ": longer than " + std::to_string(MostDeckLineBytes) +
                    " bytes, no deck line is";
            return false;
        }
        // Drops one trailing carriage return, so files with CRLF line ends read the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Deck deck{};
        std::string why;
        if (!ParseDeck(line, deck, why)) {
            error = path + " line " + std::to_string(number) + ": " + why;
            return false;
        }
        decks.push_back(deck);
    }
    if (static_cast<int>(decks.size()) < wanted) {
        error = path + " holds " + std::to_string(decks.size()) + " decks, " + std::to_string(wanted) + " wanted";
        return false;
    }
    return true;
}

std::string ToJson(const DealRecord& r) {
    std::ostringstream out;
    // A trump of NoSuit prints as "#", and the start hands print as null when the deal never
    // reached trick play.
    out << "{\"deal\":" << r.kon << ",\"first\":" << r.first << ",\"trump\":\""
        << (r.trump == NoSuit ? std::string("#") : SuitToUtf8(r.trump)) << "\",\"dark\":" << r.dark
        << ",\"declarer\":" << r.declarer << ",\"bids\":";
    AppendSeats(out, r.bids);
    out << ",\"start\":";
    if (!r.played) {
        out << "null";
    } else {
        out << '[';
        for (int s = 1; s <= 4; ++s) {
            if (s > 1) out << ',';
            AppendCards(out, r.start[s]);
        }
        out << ']';
    }
    out << ",\"plays\":[";
    // Each play prints as one string, "seat:card".
    for (int i = 0; i < r.playCount; ++i)
        out << (i ? "," : "") << '"' << int(r.plays[i].seat) << ':' << CardToUtf8(r.plays[i].card) << '"';
    out << "],\"tricks\":";
    AppendSeats(out, r.tricks);
    out << ",\"bank\":" << r.bank << ",\"reserve\":" << r.reserve << ",\"scores\":";
    AppendSeats(out, r.scores);
    out << ",\"emptied\":" << r.emptied << '}';
    return out.str();
}

std::uint64_t Fold(std::uint64_t hash, const DealRecord& r) {
    // Each value is fed as eight bytes, lowest first: xor the byte into the hash, then multiply by
    // the 64-bit prime.
    auto mix = [&hash](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<std::uint8_t>(v >> (8 * i));
            hash *= 0x100000001B3ull;
        }
    };
    mix(r.kon), mix(r.first), mix(r.trump), mix(r.dark), mix(r.declarer), mix(r.played);
    for (int s = 1; s <= 4; ++s) {
        mix(r.bids[s]), mix(r.tricks[s]), mix(r.scores[s]);
        // Multiplying by played hashes the start hands as zeros when the deal was not played,
        // whatever Finish copied into them.
        for (int slot = 1; slot <= 4; ++slot) mix(CardNumber(r.start[s][slot]) * r.played);
    }
    // Card numbers stay below 64, so seat*64+card keeps seat and card apart: seat 3 with card 5
    // gives 197.
    for (int i = 0; i < r.playCount; ++i) mix(r.plays[i].seat * 64 + CardNumber(r.plays[i].card));
    mix(r.bank), mix(r.reserve), mix(r.emptied);
    return hash;
}

DealRecord Renumbered(const DealRecord& r, const std::array<int, 5>& seatOf) {
    DealRecord h = r;
    // With seatOf {0,3,4,1,2}, seat 1's bids, hand, tricks and score move to index 3, and a first
    // seat of 2 becomes 4. A declarer of 0 stays 0 through seatOf[0]. Fields without seats are
    // copied unchanged.
    h.first = seatOf[r.first];
    h.declarer = seatOf[r.declarer];
    for (int s = 1; s <= 4; ++s) {
        const int to = seatOf[s];
        h.bids[to] = r.bids[s];
        h.start[to] = r.start[s];
        h.tricks[to] = r.tricks[s];
        h.scores[to] = r.scores[s];
    }
    for (int i = 0; i < r.playCount; ++i) h.plays[i].seat = static_cast<Byte>(seatOf[r.plays[i].seat]);
    return h;
}

}  // namespace vardle::sim
