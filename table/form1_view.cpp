// The window as the rules' view: every painter, flight, question and button change the rules ask for.
#include <QPainter>
#include <QTimer>

#include "lan/client.h"
#include "lan/host.h"
#include "lan/tournament_client.h"
#include "platform/window_services.h"
#include "records/club.h"
#include "records/windows/end_game.h"
#include "records/windows/lan_windows.h"
#include "records/windows/presentation.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/sprites.h"
#include "sound/music.h"
#include "table/element_image.h"
#include "platform/nested_wait.h"
#include "table/form1.h"
#include "table/tournament_session.h"
#include "table/lan_session.h"
#include "table/table_texts.h"
#include "table/trump_dialog.h"

namespace vardle {
namespace {

char ColourLetter(SayColour colour) {
    switch (colour) {
    case SayColour::Red: return 'r';
    case SayColour::Blue: return 'b';
    case SayColour::Green: return 'g';
    case SayColour::Name: return 'y';
    }
    return 'y';
}


}  // namespace

// --- What the rules show -----------------------------------------------------------------------------

void TForm1::DrawHand(int seat, bool faceUp) {
    handFaceUp_[seat] = faceUp;  // a new layout draws the hand the same way again
    ElementImage* element = imageCards_[seat];
    vardle::DrawHand(element->Picture(), element->pos(), art_, table_.g, seat, faceUp, false);
    const GameState& g = table_.g;
    if (seat == 4 && PersonMarksCards(g))
        for (int i = 1; i <= 3; ++i)
            if (g.Selected[i]) MarkCard(element->Picture(), art_, 4, g.Selected[i], g.HandCount[4], g);
    element->Refresh();
}

void TForm1::DrawDeck() {
    vardle::DrawDeck(imageKoloda_->Picture(), imageKoloda_->pos(), art_, table_.g);
    imageKoloda_->Refresh();
}

void TForm1::DrawDealPanel() {
    const GameState& g = table_.g;
    vardle::DrawDealPanel(imageKon_->Picture(), imageKon_->pos(), art_, fonts_, g, g.Kon - g.KonAtOpen,
                          CurrentSettings().Language);
    imageKon_->Refresh();
}

void TForm1::PaintPlate(int seat, bool full) {
    const GameState& g = table_.g;
    const bool declarer = declarerShown_ && seat == g.Declarer;
    const int star = declarer ? StarRed : MarkedOpponent(g, seat) ? StarYellow : StarNone;
    const bool inPlay = InTrickPlay(g) || (BetweenDeals(g) && declarerShown_);
    const int tricks = inPlay && SeatInDeal(g, seat) ? g.Tricks[seat] : PlateErase;
    const int score = seat == 4 ? g.TotalScore : g.Score[seat];
    ElementImage* element = imageTab_[seat];
    DrawSeatPlate(element->Picture(), element->pos(), art_, fonts_, seat,
                  SeatToAct(g) == seat ? PlatePointerOn : PlatePointerOff, full, tricks, score, star);
    element->Refresh();
}

void TForm1::DrawSeatPlates() {
    for (int s = 1; s <= 4; ++s) PaintPlate(s, true);
}

void TForm1::Say(int seat, Text text, SayColour colour) {
    if (colour == SayColour::Red) declarerShown_ = true;
    ElementImage* element = imageSay_[seat];
    vardle::Say(element->Picture(), element->pos(), art_, fonts_, CaptionText(text), ColourLetter(colour));
    element->Refresh();
}

void TForm1::SayName(int seat) {
    ElementImage* element = imageSay_[seat];
    vardle::Say(element->Picture(), element->pos(), art_, fonts_,
                QString::fromStdString(table_.g.SeatName[seat]), 'y');
    element->Refresh();
}

void TForm1::PaintTrick() {
    const GameState& g = table_.g;
    Card cards[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
    int first = g.Leader;
    const TrickArea shown = TrickAreaShows(g);
    if (shown == TrickArea::Last) {
        first = g.LastTrickLeader;
        for (int i = 1; i <= 4; ++i) cards[SeatAfter(first, i - 1)] = g.LastTrick[i];
    } else if (shown == TrickArea::Current) {
        // Cards not yet played are empty; the card just played is already in its place.
        for (int i = 1; i <= 4; ++i) cards[SeatAfter(first, i - 1)] = g.TrickCard[i];
    }
    DrawTrickArea(imageStol_->Picture(), imageStol_->pos(), art_, cards, first);
    imageStol_->Refresh();
}

void TForm1::CardToTable(int seat, Card card, int) {
    FlyPlayedCard(this, art_, layout_, table_.g, seat, card, CurrentFlightOptions());
    PaintTrick();
}

void TForm1::CardFromDeck(int seat, Card card, int) { FlyDrawnCard(this, art_, layout_, table_.g, seat, card, CurrentFlightOptions()); }

void TForm1::CollectTrick(int winner, int firstSeat, int playersInDeal) {
    const Card none[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
    DrawTrickArea(imageStol_->Picture(), imageStol_->pos(), art_, none, 1);
    imageStol_->Refresh();
    FlyTrickToWinner(this, art_, layout_, table_.g, winner, firstSeat, playersInDeal, CurrentFlightOptions());
}

void TForm1::Pause(int milliseconds) {
    Busy busy(*this);
    PauseWithoutInput(milliseconds);
}

void TForm1::Inform(Notice notice) {
    Busy busy(*this);
    Services().ShowMessage(MessageKind::Information, DisplayText(NoticeText(notice)), this);
}

bool TForm1::Ask(Question question) {
    Busy busy(*this);
    return Services().AskYesNo(DisplayText(QuestionText(question)), this);
}

Byte TForm1::ChooseTrump() {
    Busy busy(*this);
    return ChooseTrumpSuit(this, art_.Scale());
}

void TForm1::SetButton(Button which, Text caption, bool enabled) {
    TQelCardsButton* button = which == Button::Action ? button7_ : button8_;
    captions_[which == Button::Action ? 0 : 1] = caption;
    button->setText(CaptionText(caption));
    button->setEnabled(enabled);
}

void TForm1::EnableButton(Button which, bool enabled) {
    (which == Button::Action ? button7_ : button8_)->setEnabled(enabled);
}

void TForm1::SetTimer(bool on, int intervalMs) {
    timerInterval_ = intervalMs;
    if (on)
        timer1_.start(intervalMs, this);
    else
        timer1_.stop();
}

void TForm1::PlayWave(Wave wave, bool wait) { Services().PlayWave(wave, wait); }

// A step decided here goes to the other machines (the rules send only in a LAN game).
void TForm1::Send(const NetMessage& message) {
    lan_->SendStep(message);
    if (tour_->Client()) tour_->Client()->SendStep(message);
}

void TForm1::DealShown() {
    declarerShown_ = false;
    ShowTableElements(true);
    if (IsLanGame(table_.g)) {
        LanChat().setVisible(true);
        LanChat().setEnabled(true);
        if (table_.g.Kon == 1) LanChat().Clear();
    } else if (chat_) {
        chat_->hide();
    }
    PaintTrick();
    DrawSeatPlates();
    DrawDealPanel();
    if (music_ && CurrentSettings().MusicOn) music_->SetMusic(false);
    StartGifRecording();
}

// The painters already showed every step; the moments themselves concern the records and the
// recording.
void TForm1::PlayStarted() {}

void TForm1::DealEnded() { FinishGifRecording(); }

void TForm1::GameEnded(const GameEnd& end) {
    Busy busy(*this);
    GameEndInput input = GameEndInputFrom(end);
    EndGameSteps steps = DefaultEndGameSteps(this);
    steps.clearTable = [this] {
        timer1_.stop();
        ShowTableElements(false);
        update();
    };
    steps.showWaitPlate = [this](bool on) {
        waitPlate_ = on;
        repaint();
    };
    steps.showMainMenu = [this] { ShowMainMenu(); };
    if (input.tournament) {
        LeaveTournamentTable();
        steps.postTournamentResult = [this](std::int32_t) { return PostTournamentResult(); };
    }
    WireClubSteps(input, steps);
    LeaveTable(input, steps);
    if (input.tournament) ReopenTournamentLobby();
}

}  // namespace vardle
