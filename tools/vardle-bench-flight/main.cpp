// vardle-bench-flight: card flights across the 1520 x 1000 table at each of the six speeds.
//   single:  one card from the left hand to the right hand (the longest flight of one card);
//   trick:   a trick of four cards collected towards the top seat (without the rest afterwards).
// For each it prints the steps, the frames shown, the flight's duration, frames per second and the
// CPU time per frame (composing the frame and putting it on the window), and the start: taking the
// still picture of the table and covering the window with it.
//   --shot FILE        also saves the window half-way through a single-card flight at speed 4;
//   --shot-trick FILE  the same for a trick collection;
//   --size MODE        the window size (1 = 760 x 500 ... 5 = 1520 x 1000, the default);
//   --gif FILE         records the window as a deal is recorded (ten pictures a second) while the
//                      cards fly, and writes the recording to FILE at the end.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "assets/art_resources.h"
#include "platform/window_services.h"
#include "render/gif_recorder.h"
#include "render/sprites.h"
#include "render/table_painter.h"

using namespace vardle;

namespace {

// The table as a player sees it mid-deal: the table picture, four hands, the deck and a trick.
class BenchTable : public QWidget {
public:
    BenchTable(const CardArt& art, const TableLayout& layout, const GameState& g) : art_(art) {
        setFixedSize(art.ClientSize());
        picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        FillWithTable(picture_, QPoint(0, 0), art);
        for (int seat = 1; seat <= 4; ++seat) {
            QImage hand(layout.hand[seat].size(), QImage::Format_ARGB32_Premultiplied);
            DrawHand(hand, layout.hand[seat].topLeft(), art, g, seat, seat == 4, false);
            QPainter(&picture_).drawImage(layout.hand[seat].topLeft(), hand);
        }
        QImage deck(layout.deck.size(), QImage::Format_ARGB32_Premultiplied);
        DrawDeck(deck, layout.deck.topLeft(), art, g);
        QPainter(&picture_).drawImage(layout.deck.topLeft(), deck);
        QImage trick(layout.trickArea.size(), QImage::Format_ARGB32_Premultiplied);
        DrawTrickArea(trick, layout.trickArea.topLeft(), art, g.TrickCard.data(), 1);
        QPainter(&picture_).drawImage(layout.trickArea.topLeft(), trick);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    const CardArt& art_;
    QImage picture_;
};

GameState DealtTable() {
    GameState g;
    g.Trump = SuitByIndex[2];
    g.DeckNext = 21;
    g.TrumpCard[1] = MakeCard(4, 2);
    for (int seat = 1; seat <= 4; ++seat) {
        g.Bid[seat] = BidHelp;
        g.HandCount[seat] = 4;
        for (int slot = 1; slot <= 4; ++slot) g.Hand[seat][slot] = CardFromNumber(4 * (slot + 2) + seat);
        g.TrickCard[seat] = CardFromNumber(seat);
        g.LastTrick[seat] = CardFromNumber(seat);
    }
    return g;
}

struct Shot {
    QString file;
    bool taken = false;
};

void PrintRow(const char* kind, int speed, const FlightStats& s) {
    const double seconds = s.elapsedUs / 1e6;
    const double fps = seconds > 0 ? s.frames / seconds : 0;
    const double cpuPerFrame = s.frames > 0 ? double(s.cpuUs) / s.frames : 0;
    std::printf("%-6s speed %d  steps %4d  frames %4d  duration %7.1f ms  fps %6.1f  cpu/frame %7.1f us"
                "  start %5.1f ms\n",
                kind, speed, s.steps, s.frames, s.elapsedUs / 1000.0, fps, cpuPerFrame, s.startUs / 1000.0);
}

// Saves the frame half-way through the flight under way, when a file is asked for.
class ShotServices : public QuietServices {
public:
    Shot* shot = nullptr;
    void FlightFrame(QWidget* overlay, int frame, int frames) override {
        if (!shot || shot->file.isEmpty() || shot->taken || frame < frames / 2) return;
        shot->taken = overlay->grab().save(shot->file);
        std::printf("saved %s (frame %d of %d)\n", qPrintable(shot->file), frame, frames);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shotOption(QStringLiteral("shot"), QStringLiteral("Save a single flight mid-way."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption trickOption(QStringLiteral("shot-trick"),
                                         QStringLiteral("Save a trick collection mid-way."), QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size 1..5."), QStringLiteral("MODE"),
                                        QStringLiteral("5"));
    const QCommandLineOption gifOption(QStringLiteral("gif"), QStringLiteral("Record the flights as a GIF."),
                                       QStringLiteral("FILE"));
    parser.addOption(shotOption);
    parser.addOption(trickOption);
    parser.addOption(sizeOption);
    parser.addOption(gifOption);
    parser.process(app);
    initArtResources();
    ShotServices services;
    InstallServices(&services);

    CardArt art;
    ArtSelection selection;
    selection.WindowSizeMode = std::clamp(parser.value(sizeOption).toInt(), 1, 5);
    art.ApplyWindowSize(selection);
    art.ChooseCardBack(QDate::currentDate());
    const TableLayout layout = LayoutTable(art, false);
    const GameState g = DealtTable();
    BenchTable table(art, layout, g);
    table.show();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();

    std::printf("table %dx%d, card %dx%d, platform %s\n", art.ClientSize().width(), art.ClientSize().height(),
                art.CardWidth(), art.CardHeight(), qPrintable(QGuiApplication::platformName()));
    GifRecorder recorder(&table);
    if (parser.isSet(gifOption)) recorder.Start(GifSource::ClientArea, 100);
    const QPoint from = HandCentre(art, layout, 1), to = HandCentre(art, layout, 3);
    for (int speed = 1; speed <= 6; ++speed) {
        Shot shot{speed == 4 ? parser.value(shotOption) : QString()};
        services.shot = &shot;
        SharedPacingCounter() = 0;
        PrintRow("single", speed, FlyCard(&table, art, from, to, MakeCard(9, 4), speed));
    }
    for (int speed = 1; speed <= 6; ++speed) {
        Shot shot{speed == 4 ? parser.value(trickOption) : QString()};
        services.shot = &shot;
        SharedPacingCounter() = 0;
        const MultiFlight trick = TrickCollection(art, layout, g, table.size(), 2, 1);
        auto clearTrick = [&](QImage& still) { ClearTrickSlot(still, QPoint(0, 0), art, layout, 0); };
        PrintRow("trick", speed, FlyCards(&table, art, trick, speed, clearTrick, 0));
    }
    if (recorder.Recording()) {
        const QFileInfo target(parser.value(gifOption));
        const int frames = recorder.FrameCount();
        QElapsedTimer clock;
        clock.start();
        const GifSaved saved = recorder.Finish(target.absolutePath(), QDateTime::currentDateTime());
        const qint64 finishMs = clock.elapsed();
        if (saved.written) QFile::rename(saved.path, target.absoluteFilePath());
        std::printf("gif    frames %d  finish %lld ms  %s %s\n", frames, static_cast<long long>(finishMs),
                    saved.written ? "written" : "NOT written:", saved.written ? qPrintable(target.absoluteFilePath())
                                                                              : qPrintable(saved.reason));
    }
    InstallServices(nullptr);
    return 0;
}
