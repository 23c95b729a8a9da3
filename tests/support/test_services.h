#pragma once
// Window services for tests: installed for the life of the object, they record what the program
// would have shown or played, answer questions as the test says, and hand modal dialogs to the
// test instead of a person. Derive from it to log in a test's own words.
#include <QDialog>
#include <QImage>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/window_services.h"

namespace vardle::testing {

class TestServices : public WindowServices {
public:
    TestServices();
    ~TestServices() override;
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    struct Message {
        MessageKind kind;
        QString text;
    };
    std::vector<Message> messages;
    QStringList waves;      // the wave resources asked for: "WTasoKo", or "WTasoKo wait"
    QStringList spoken;     // the voice clips asked for: "Pi5AVoiceJap"
    bool voicesPresent = true;
    QStringList questions;
    bool answerYes = true;
    // A modal dialog, handed over without being shown (show it to test what showing does): unset,
    // it is rejected. The test may set controls or click buttons; what it returns is the result.
    std::function<int(QDialog& dialog)> runModal;
    // Library pictures and presence: unset, the real libraries beside the test program answer.
    std::function<bool(const QString& library, const QString& resource, QImage& image)> libraryPicture;
    std::function<bool(const QString& fileName)> libraryPresent;
    std::function<bool(const QString& fileName)> download;  // unset: downloads are unavailable
    QSize screen{1920, 1200};
    std::function<void(QWidget* table, int frame, int frameCount)> flightFrame;

    // The texts of the messages shown, in order.
    QStringList MessageTexts() const;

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

private:
    WindowServices* previous_;
};

}  // namespace vardle::testing
