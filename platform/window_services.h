#pragma once
// What the program's windows ask of the desktop: sound, messages, Yes/No questions, modal dialogs,
// pictures from the resource libraries and a look at each frame of a card flight. The program
// installs the desktop's own services at start; tests and tools install theirs, so that nothing
// blocks on a person and everything shown can be checked. One seam, so that sound, the LAN and the
// club plug in here instead of each window growing hooks of its own.
#include <QSize>
#include <QString>

#include "game/cards.h"
#include "game/waves.h"

class QDialog;
class QImage;
class QWidget;

namespace vardle {

// What asking for a download came to.
enum class Download {
    Unavailable,  // this program cannot download (nothing was tried)
    Failed,
    Done,
};

enum class MessageKind {
    Error,        // a modal error box
    Information,  // a modal information box
    Attention,    // the program's Attention notice
};

class WindowServices {
public:
    virtual ~WindowServices() = default;

    // Plays one of the program's sounds; `wait` returns after its end.
    virtual void PlayWave(Wave wave, bool wait) = 0;
    // Speaks a card's name in a language column (whatever the sound setting); false when the
    // voice library cannot be opened.
    virtual bool SpeakCard(Card card, int language) = 0;
    // Shows `text` (lines broken by "\n") modally over `over` (nullptr: the active window).
    virtual void ShowMessage(MessageKind kind, const QString& text, QWidget* over) = 0;
    virtual bool AskYesNo(const QString& question, QWidget* over) = 0;
    // Runs a modal dialog and returns its result code.
    virtual int RunModal(QDialog& dialog) = 0;
    // Reads one picture from a resource library: false when the library cannot be opened; true
    // with a null image when it opened but lacks the picture; true with the picture otherwise.
    virtual bool LibraryPicture(const QString& library, const QString& resource, QImage& image) = 0;
    virtual bool LibraryPresent(const QString& fileName) = 0;
    // Fetches a resource library (or the station list) into the shared folder.
    virtual Download DownloadLibrary(const QString& fileName) = 0;
    // The screen the program's window must fit on.
    virtual QSize ScreenSize() = 0;
    // After each frame of a card flight reached the screen (`table` is the window the cards fly over).
    virtual void FlightFrame(QWidget* table, int frame, int frameCount) = 0;
};

// Services for a program without windows (the command-line tools, and every test until it installs
// its own): messages go to standard error, questions are answered No, dialogs are not run, no sound.
class QuietServices : public WindowServices {
public:
    void PlayWave(Wave wave, bool wait) override;
    bool SpeakCard(Card card, int language) override;
    void ShowMessage(MessageKind kind, const QString& text, QWidget* over) override;
    bool AskYesNo(const QString& question, QWidget* over) override;
    int RunModal(QDialog& dialog) override;
    bool LibraryPicture(const QString& library, const QString& resource, QImage& image) override;
    bool LibraryPresent(const QString& fileName) override;
    Download DownloadLibrary(const QString& fileName) override;
    QSize ScreenSize() override;
    void FlightFrame(QWidget* table, int frame, int frameCount) override;
};

// A picture of a library through the services in use, counted only when the library opened and held
// it: true with the picture, false (and a null image) otherwise.
bool HeldLibraryPicture(const QString& library, const QString& resource, QImage& image);

// The services in use; the quiet ones until others are installed.
WindowServices& Services();
// Installs `services` (not owned; it must outlive its use); nullptr brings the quiet ones back.
void InstallServices(WindowServices* services);

}  // namespace vardle
