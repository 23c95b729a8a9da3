#pragma once
// The window benchmarks run unattended: they read settings from nowhere, open the table without the
// player dialog, and take the window size from the command line.
//   --mode N        the window size (1..5; 2 is full screen on the screen it runs on)
//   --screen WxH    run on an offscreen screen of that size (no display needed); with --mode 2 the
//                   window fills it
//   --runs N        how many times each measurement is repeated
#include <QSize>
#include <QString>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vardle {
class TForm1;
}

namespace vardle::bench {

struct WindowBenchOptions {
    int mode = 5;
    QSize screen;  // empty: the platform's own screen
    int runs = 101;
    std::map<std::string, QString> extras;  // the tool's own options with their values
};

// Reads the options; prints the usage and returns false on anything it does not know. `extraNames`
// are the further options with a value that the tool takes (e.g. "--shot").
bool ParseWindowBenchOptions(int argc, char** argv, WindowBenchOptions& options, const char* usage,
                             std::initializer_list<const char*> extraNames = {});
// Before the application exists: with a screen size, the offscreen platform with a screen of that
// size (written to a file that lives until the process ends).
void PrepareScreen(const WindowBenchOptions& options);

// Where the benchmark window stops: in the intro, or past the menu at a new player's dealt table.
enum class BenchStop { Intro, DealtTable };

// The main window past its first paint and the menu, at `mode`, with a new player's table dealt
// (or still in the intro). Settings live in a temporary folder, so nothing real is read or written.
class BenchWindow {
public:
    explicit BenchWindow(int mode, BenchStop stop = BenchStop::DealtTable);
    ~BenchWindow();
    TForm1& form() { return *form_; }
    // The time from the process start to the first painted window, in ms.
    double StartupMs() const { return startupMs_; }
    // Lets the window settle: pending paints and layout done.
    static void Settle();

private:
    struct Folder;
    std::unique_ptr<Folder> folder_;
    std::unique_ptr<TForm1> form_;
    double startupMs_ = 0;
};

// Milliseconds since the process started (the first call to this function in main starts it).
double SinceStartMs();

double Median(std::vector<double> values);

}  // namespace vardle::bench
