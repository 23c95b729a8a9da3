#pragma once
// The window services of the running program: the desktop's message boxes and the Attention
// notice, modal dialogs run for real, pictures read from the resource libraries.
#include "platform/window_services.h"

namespace vardle {

class SoundBoard;

class DesktopServices : public WindowServices {
public:
    // `sounds` plays the program's clips; it must outlive these services' use.
    explicit DesktopServices(SoundBoard& sounds) : sounds_(sounds) {}
    // The program's clip on the desktop's sound server (silent without one).
    void PlayWave(Wave wave, bool wait) override;
    bool SpeakCard(Card card, int language) override;
    void ShowMessage(MessageKind kind, const QString& text, QWidget* over) override;
    bool AskYesNo(const QString& question, QWidget* over) override;
    int RunModal(QDialog& dialog) override;
    bool LibraryPicture(const QString& library, const QString& resource, QImage& image) override;
    bool LibraryPresent(const QString& fileName) override;
    // Nothing is fetched from the network yet.
    Download DownloadLibrary(const QString& fileName) override;
    QSize ScreenSize() override;
    void FlightFrame(QWidget* table, int frame, int frameCount) override;

private:
    SoundBoard& sounds_;
};

}  // namespace vardle
