/*
 * Runs a headless tournament player: the constructor wires the TournamentClient's signals to
 * record each deal's hands and settled scores, note how the game ended and call Schedule. Schedule
 * queues one Act on the event loop, and Act performs due steps until none is left, the bot is
 * silent or the connection drops. Seat 1 alone also does the shared steps and asks for each next
 * deal. HandsInTourOrder turns the four hands into text in tournament seat order.
 */
#include "tests/server/tournament_bots.h"

#include <QTimer>

#include "game/phase.h"
#include "tools/vardle-sim/lan_peer.h"

namespace vardle::server::testing {

TourBot::TourBot(int s) : seat(s) {
    view.client = &client;
    table.g.AllComputer = 1;  // the own person plays by the computer rules
    table.g.ShowCardsAtEnd = 0;
    QObject::connect(&client, &lan::TournamentClient::dealArrived, this, [this](bool) {
        // Hands are stored in tournament seat order, so every bot's handsByDeal can be compared
        // with every other's.
        handsByDeal.push_back(HandsInTourOrder(table.g, seat));
        Schedule();
    });
    QObject::connect(&client, &lan::TournamentClient::stepPerformed, this, [this] {
        NoteDeal();  // the next deal may come before the scheduled turn
        Schedule();
    });
    QObject::connect(&client, &lan::TournamentClient::gameEnded, this, [this] { ended = true; });
    QObject::connect(&client, &lan::TournamentClient::playerLeft, this,
                     [this](int own) { leftSeat = client.TourSeat(own); });
    QObject::connect(&client, &lan::TournamentClient::playerTimedOut, this,
                     [this](int own) { timedOutSeat = client.TourSeat(own); });
    QObject::connect(&client, &lan::TournamentClient::connectionLost, this, [this] { lost = true; });
    QObject::connect(&client, &lan::TournamentClient::outOfStep, this,
                     [this](const QString& why) { outOfStep = why.toStdString(); });
}

void TourBot::Attach(std::unique_ptr<lan::Link> link, lan::Bytes proof) {
    client.Attach(std::move(link), seat, std::move(proof));
}

void TourBot::Schedule() {
    // Several signals in one event-loop turn lead to a single Act.
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        Act();
    });
}

void TourBot::NoteDeal() {
    const GameState& g = table.g;
    // Scores are recorded once per settled deal, when the phase is between deals and the deal
    // count has moved on.
    if (g.Phase != PhaseBetweenDeals || g.CycleDeals == lastNoted_) return;
    lastNoted_ = g.CycleDeals;
    std::array<std::int32_t, 4> scores{};
    // Index t-1 holds tournament seat t, mapped to this table's own seat, so all four bots' rows
    // line up.
    for (int t = 1; t <= 4; ++t) scores[t - 1] = g.Score[client.OwnSeat(t)];
    scoresByDeal.push_back(scores);
}

// Seat 1's machine: the first press of a deal, the shared steps and the automatic ones.
bool TourBot::SharedStepDue() {
    Table& t = table;
    GameState& g = t.g;
    if (seat != 1 || !g.GameOn) return false;
    if (g.Phase == PhaseBetweenDeals) {
        // After the last deal seat 1 sends its scores if allowed, and returning false stops Act.
        if (g.CycleDeals >= lan::tour::Deals) {
            if (leavesWithScores) client.SendScores();
            return false;
        }
        // One request per deal: the next deal comes when the server sends it.
        if (askedAfter_ == g.CycleDeals) return false;
        // askedAfter_ starts at -1, so a count of 0 still gets its press.
        askedAfter_ = g.CycleDeals;
        return ActionPress(t);
    }
    return sim::HostStepDue(t);
}

void TourBot::Act() {
    // The 200-step cap bounds one call; normally it ends when no step is due.
    for (int n = 0; n < 200 && !silent && client.ConnectionState() == lan::TournamentClient::State::Connected; ++n) {
        NoteDeal();
        // Between deals only seat 1 acts; the others wait for the deal.
        if (table.g.Phase == PhaseBetweenDeals && seat != 1) return;
        if (!SharedStepDue() && !sim::OwnStepDue(table)) return;
    }
}

std::string HandsInTourOrder(const GameState& g, int own) {
    std::string text;
    for (int t = 1; t <= 4; ++t) {
        const int s = lan::tour::OwnSeatOfTourSeat(own, t);
        for (int slot = 1; slot <= 5; ++slot) {
            // Two characters per card, face then suit, and '|' after each seat: 4 × (10 + 1) = 44
            // characters.
            text += static_cast<char>(g.Hand[s][slot].face);
            text += static_cast<char>(g.Hand[s][slot].suit);
        }
        text += '|';
    }
    return text;
}

}  // namespace vardle::server::testing
