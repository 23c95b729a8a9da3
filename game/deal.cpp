// The deal: shuffle, stake, dealing four cards a seat, the trump, the first speaker.
#include "table.h"

#include "game/seat_map.h"

namespace vardle {
namespace {

// SplitMix64 step: advances x by a fixed odd constant and mixes the result. It is used only to
// spread one seed over the four generator words.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1..63, since a shift by 64 is undefined; the callers pass 7 and 45.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// xoshiro256**: small, fast and good enough for dealing cards.
std::uint64_t NextRandom(GameState& g) {
    auto& s = g.Rng;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Uniform in 1..n without modulo bias.
int RandomUpTo(GameState& g, std::uint32_t n) {
    // Multiplies the top 32 random bits by n and keeps the high half, rejecting draws whose low
    // half falls below 2^32 mod n. For example, n = 36 rejects low halves below 4.
    const std::uint32_t limit = static_cast<std::uint32_t>(-n) % n;
    for (;;) {
        const std::uint64_t m = (NextRandom(g) >> 32) * n;
        if (static_cast<std::uint32_t>(m) >= limit) return static_cast<int>(m >> 32) + 1;
    }
}

void EmptyHands(GameState& g) {
    for (int s = 1; s <= 4; ++s) {
        for (int slot = 1; slot <= 5; ++slot) RemoveFromHand(g, s, slot);
        g.HandCount[s] = 0;
    }
}

// Deck positions 1..16 go out in blocks of four, and SeatOfDealBlock names the seat for each
// block; block 2, for example, takes positions 9..12. ResetDeal sets DeckNext to 17 so that later
// draws continue past these cards.
void DealFourEach(GameState& g) {
    for (int block = 0; block < 4; ++block) {
        const int seat = SeatOfDealBlock(g, block);
        for (int k = 1; k <= 4; ++k) {
            const int position = block * 4 + k;
            g.Hand[seat][k] = g.Deck[position];
            g.HandValue[seat][k] = g.DeckValue[position];
        }
        g.Hand[seat][5] = EmptyCard;
        g.HandValue[seat][5] = EmptyValue;
        g.HandCount[seat] = 4;
    }
}

// With open trump the last card, position 36, is turned and fixes Trump and TrumpFace; closed
// trump leaves both at "#".
void FixTrump(GameState& g) {
    g.TrumpCard[2] = g.TrumpCard[3] = EmptyCard;
    if (g.ClosedTrump) {
        g.Trump = g.TrumpFace = NoSuit;
        g.TrumpCard[1] = EmptyCard;
    } else {
        g.TrumpCard[1] = g.Deck[36];
        g.Trump = g.Deck[36].suit;
        g.TrumpFace = g.Deck[36].face;
    }
}

// Locally the deal counter Kon cycles through seats 1..4, with remainder 0 mapping to seat 4. In
// LAN and tournament games the host's cycle picks a host seat, which is then translated into this
// machine's view. For example, CycleDeals 6 gives host seat 2, which the third player (NetSeat 3)
// sees as seat 1.
int FirstSpeaker(const GameState& g) {
    if (!IsLanGame(g) && !IsTournament(g)) {
        const int r = g.Kon % 4;
        return r == 0 ? 4 : r;
    }
    const int r = g.CycleDeals % 4;
    const int hostSeat = r == 0 ? 4 : r;
    // Host, second, third and fourth player see the host's seat k as their own seat Rotation[join][k].
    static constexpr int Rotation[4][5] = {{0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}, {0, 4, 1, 2, 3}, {0, 2, 3, 4, 1}};
    // An out-of-range NetSeat is treated as the host's view.
    const int join = g.NetSeat >= 1 && g.NetSeat <= 4 ? g.NetSeat - 1 : 0;
    return Rotation[join][hostSeat];
}

void TakePersonFigures(GameState& g) {
    g.Kon = g.OpeningKon;
    g.BaseScore = g.OpeningScore;
    g.KonAtOpen = g.OpeningKon;
    if (g.PlayerSlot >= SlotClubFirst && g.PlayerSlot <= SlotClubLast)
        g.CycleDeals = IsLanGame(g) ? 0 : g.Kon % LocalCycle;
    else if (g.PlayerSlot == SlotAccount)
        g.CycleDeals = g.Kon % ShortCycle;
    else
        g.CycleDeals = 0;
}

// Starts a fresh game: every seat's score drops by the stake and the bank opens. TakePersonFigures
// runs last and overwrites Kon and the CycleDeals cleared here.
void StartGameFigures(Table& t) {
    GameState& g = t.g;
    g.Bank = OpeningBank;
    for (int s = 1; s <= 4; ++s) g.Score[s] = -Stake;
    g.BankEmptied = 1;
    g.CycleDeals = 0;
    // LAN play is always switched to closed trump, and the view shows a notice.
    if (IsLanGame(g) && !g.ClosedTrump) {
        t.view->Inform(Notice::OpenTrumpOnLan);
        g.ClosedTrump = 1;
    }
    TakePersonFigures(g);
}

std::string TrimRight(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Only the seat able to start gets the action button. In a tournament that is the person when seat
// 4 speaks first. On LAN the host (NetSeat 1) also gets it on behalf of a computer seat.
void EnableFirstButtons(Table& t) {
    GameState& g = t.g;
    bool enabled = true;
    if (IsTournament(g))
        enabled = g.FirstSeat == 4;
    else if (IsLanGame(g))
        enabled = g.FirstSeat == 4 || (g.NetSeat == 1 && IsComputerSeat(g, g.FirstSeat));
    SetButton(t, Button::Action, TextToBegin, enabled);
    SetButton(t, Button::Pass, TextPass, false);
}

}  // namespace

// The same seed always gives the same sequence of shuffles.
void SeedShuffle(GameState& g, std::uint64_t seed) {
    for (auto& word : g.Rng) word = SplitMix(seed);
}

// The next Shuffle uses this deck once instead of drawing one.
void PresetNextDeck(GameState& g, const std::array<Card, 37>& deck) {
    g.PresetDeck = deck;
    g.HasPresetDeck = 1;
}

// A uniform permutation, drawn position by position: a card number is redrawn until it is new.
void Shuffle(GameState& g) {
    if (g.HasPresetDeck) {
        g.Deck = g.PresetDeck;
        g.HasPresetDeck = 0;
    } else {
        std::array<bool, 37> placed{};
        for (int position = 1; position <= 36; ++position) {
            // Redraws cost more as positions fill, about 36 draws on average for the last card,
            // but the permutation stays uniform.
            int n = RandomUpTo(g, 36);
            while (placed[n]) n = RandomUpTo(g, 36);
            placed[n] = true;
            g.Deck[position] = CardFromNumber(n);
        }
    }
    // Values are filled in for preset decks too.
    for (int position = 1; position <= 36; ++position) g.DeckValue[position] = CardValue(g.Deck[position]);
}

void ResetDeal(Table& t) {
    GameState& g = t.g;
    g.BankReserve = 0;
    g.Selected = {};
    // Position 17 is the first card after the sixteen dealt.
    g.DeckNext = 17;
    for (int i = 1; i <= 4; ++i) {
        g.TrickCard[i] = EmptyCard;
        g.TrickValue[i] = 0;
        g.Bid[i] = g.PlayAll[i] = g.Dark[i] = 0;
        g.Tricks[i] = 0;
    }
    g.LedSuit = NoSuit;
    g.AnswerNo = 1;
    g.TrumpTurn = 1;
    g.TrickNo = 1;
    g.TrickStep = 1;
    g.GuardAsked = 0;
    g.DeclarationsSettled = 0;
    g.BankEmptied = 0;
}

void Ante(Table& t) {
    GameState& g = t.g;
    g.Bank = OpeningBank;
    for (int s = 1; s <= 4; ++s) g.Score[s] -= Stake;
    g.TotalScore = g.BaseScore + g.Score[4];
}

// With continued 0 the game's figures are set up first. The order matters: ResetDeal clears the
// bids before DealFourEach and the evaluation set them again, and FixTrump must come before the
// evaluation because the evaluation reads Trump.
void NewDeal(Table& t, int continued) {
    GameState& g = t.g;
    if (!continued) StartGameFigures(t);
    ++g.Kon;
    ++g.CycleDeals;
    if (!IsLanGame(g)) {
        for (int s = 1; s <= 3; ++s) g.SeatName[s] = "PC";
        g.SeatName[4] = TrimRight(g.PersonName);
    }
    // A tournament's deck comes from its server, never from a player's machine.
    if (RunsSharedSteps(g) && !IsTournament(g)) {
        Shuffle(g);
        EmptyHands(g);
        for (auto& c : g.SeenCards) c = EmptyCard;
        SendStep(t, 1, NetMessage{NetStep::Deal});
    }
    g.FirstSeat = static_cast<Byte>(FirstSpeaker(g));
    g.Phase = PhaseFor(SeatCall::Declaration, g.FirstSeat);
    // BankEmptied is read here, before ResetDeal clears it.
    if ((g.BankEmptied && continued) || g.Bank == 0) Ante(t);
    g.TotalScore = g.BaseScore + g.Score[4];
    ResetDeal(t);
    g.GameOn = 1;
    EnableFirstButtons(t);

    DealFourEach(g);
    FixTrump(g);
    if (g.ClosedTrump)
        EvaluateClosedTrump(g);
    else
        EvaluateOpenTrump(g);
    g.LeadUnanswered = 0;
    g.DarkDeal = 0;
    // A turned ace starts the dark-call phase instead of declarations.
    if (!g.ClosedTrump && g.TrumpCard[1].face == FaceAce) {
        g.Phase = PhaseFor(SeatCall::Dark, g.FirstSeat);
        g.DarkDeal = 1;
    }
    for (int s = 1; s <= 4; ++s) NormaliseHand(g, s);

    TableView& v = *t.view;
    for (int s = 1; s <= 4; ++s) {
        // The person's hand is shown face up except in a dark deal.
        v.DrawHand(s, s == 4 && !g.DarkDeal);
        v.SayName(s);
    }
    v.DrawDeck();
    v.DrawDealPanel();
    v.DrawSeatPlates();
    v.PlayWave(Wave::NewDeal, false);
    g.DealStarted = 1;
    g.TimerInterval = 200;
    g.TimerOn = 0;
    v.SetTimer(false, 200);
    v.DealShown();
}

}  // namespace vardle
