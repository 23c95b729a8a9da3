#include "table_scene.h"

#include <QPainter>

namespace vardle::bench {
namespace {

QImage ElementImage(const QRect& r) { return QImage(r.size(), QImage::Format_ARGB32_Premultiplied); }

}  // namespace

void SetUpScene(TableScene& s, int mode, QSize fullScreen) {
    ArtSelection selection;
    selection.WindowSizeMode = mode;
    s.art.ApplyWindowSize(selection, fullScreen);
    s.art.ChooseCardBack(QDate(2024, 5, 15));
    s.layout = LayoutTable(s.art, false);

    NullView quiet;
    Table table(quiet);
    SeedShuffle(table.g, 20240515);
    table.g.Bank = 16;
    NewDeal(table, 0);
    GameState& g = table.g;
    // The middle of a deal: declarations settled, three cards drawn, two cards on the table.
    g.DeclarationsSettled = 1;
    g.DeckNext = 20;
    g.Bank = 28;
    g.BankReserve = 6;
    g.Score = {0, 12, -5, 0, 31};
    g.Tricks = {0, 1, 0, 0, 2};
    s.firstSeat = 2;
    s.trickCards = {EmptyCard, EmptyCard, g.Hand[2][1], g.Hand[3][2], EmptyCard};
    s.g = g;

    for (int seat = 1; seat <= 4; ++seat) {
        s.hands[seat] = ElementImage(s.layout.hand[seat]);
        s.plates[seat] = ElementImage(s.layout.plate[seat]);
        s.says[seat] = ElementImage(s.layout.say[seat]);
    }
    s.deck = ElementImage(s.layout.deck);
    s.panel = ElementImage(s.layout.panel);
    s.trick = ElementImage(s.layout.trickArea);
}

void PaintAll(TableScene& s) {
    static const char sayColours[5] = {' ', 'r', 'g', 'b', 'y'};
    static const char* sayTexts[5] = {"", "I vardle", "Pass", "I go in 5 cards", "Mr.X"};
    for (int seat = 1; seat <= 4; ++seat) {
        DrawHand(s.hands[seat], s.layout.hand[seat].topLeft(), s.art, s.g, seat, seat == 4, false);
        DrawSeatPlate(s.plates[seat], s.layout.plate[seat].topLeft(), s.art, s.roles, seat,
                      seat == 4 ? PlatePointerOn : PlatePointerOff, true, s.g.Tricks[seat], s.g.Score[seat],
                      seat == 1 ? StarRed : seat == 3 ? StarYellow : StarNone);
        Say(s.says[seat], s.layout.say[seat].topLeft(), s.art, s.roles, QString::fromLatin1(sayTexts[seat]),
            sayColours[seat]);
    }
    DrawDeck(s.deck, s.layout.deck.topLeft(), s.art, s.g);
    DrawDealPanel(s.panel, s.layout.panel.topLeft(), s.art, s.roles, s.g, 7, 0);
    DrawTrickArea(s.trick, s.layout.trickArea.topLeft(), s.art, s.trickCards.data(), s.firstSeat);
}

QImage Compose(const TableScene& s) {
    QImage window(s.art.ClientSize(), QImage::Format_ARGB32_Premultiplied);
    window.fill(s.art.TableColour());
    QPainter p(&window);
    if (!s.art.TableBackground().isNull()) p.drawImage(0, 0, s.art.TableBackground());
    for (int seat = 1; seat <= 4; ++seat) {
        p.drawImage(s.layout.hand[seat].topLeft(), s.hands[seat]);
        p.drawImage(s.layout.plate[seat].topLeft(), s.plates[seat]);
        p.drawImage(s.layout.say[seat].topLeft(), s.says[seat]);
    }
    p.drawImage(s.layout.deck.topLeft(), s.deck);
    p.drawImage(s.layout.panel.topLeft(), s.panel);
    p.drawImage(s.layout.trickArea.topLeft(), s.trick);
    // The two buttons belong to the main window; their places are outlined.
    p.setPen(QColor(255, 255, 0));
    p.drawRect(s.layout.actionButton.adjusted(0, 0, -1, -1));
    p.drawRect(s.layout.passButton.adjusted(0, 0, -1, -1));
    return window;
}

}  // namespace vardle::bench
