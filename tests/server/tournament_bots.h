#pragma once
// Headless tournament players for the tests: a player's table with its TournamentClient, playing its
// own person with the computer rules as soon as a step is due; seat 1 also performs the shared and
// automatic steps, asks for the next deal and, after the last deal, leaves with its scores.
#include <QObject>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/table.h"
#include "lan/tournament_client.h"

namespace vardle::server::testing {

struct BotView : NullView {
    lan::TournamentClient* client = nullptr;
    void Send(const NetMessage& m) override {
        if (client) client->SendStep(m);
    }
};

class TourBot : public QObject {
public:
    explicit TourBot(int seat);

    // `proof`: the seat's lan::tour::SeatProof for a real server; the referee alone needs none.
    void Attach(std::unique_ptr<lan::Link> link, lan::Bytes proof = {});
    // Does every step due at this seat now.
    void Act();

    int seat;
    BotView view;
    Table table{view};
    lan::TournamentClient client{table};
    bool silent = false;  // acts no more (a player who walked away)
    bool leavesWithScores = true;  // seat 1 sends "o" after the last deal
    bool ended = false, lost = false;
    int leftSeat = 0, timedOutSeat = 0;  // tournament seats named by "a" and "T"
    std::string outOfStep;
    // After every settled deal: the scores of tournament seats 1..4 as this table has them.
    std::vector<std::array<std::int32_t, 4>> scoresByDeal;
    // At every deal: the four hands in tournament seat order, as text.
    std::vector<std::string> handsByDeal;

private:
    void Schedule();
    void NoteDeal();
    bool SharedStepDue();
    bool scheduled_ = false;
    int lastNoted_ = 0;
    int askedAfter_ = -1;
};

// The four hands of a table in tournament seat order, `own` being the tournament seat at its seat 4.
std::string HandsInTourOrder(const GameState& g, int own);

}  // namespace vardle::server::testing
