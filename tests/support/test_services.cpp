#include "tests/support/test_services.h"

#include "platform/library_pictures.h"
#include "sound/sound_board.h"

namespace vardle::testing {

TestServices::TestServices() : previous_(&Services()) { InstallServices(this); }

TestServices::~TestServices() { InstallServices(previous_); }

QStringList TestServices::MessageTexts() const {
    QStringList texts;
    for (const Message& m : messages) texts << m.text;
    return texts;
}

bool TestServices::SpeakCard(Card card, int language) {
    spoken << VoiceClipName(card, language);
    return voicesPresent;
}

void TestServices::PlayWave(Wave wave, bool wait) {
    const QString name = QString::fromLatin1(WaveName(wave));
    waves << (wait ? name + QStringLiteral(" wait") : name);
}

void TestServices::ShowMessage(MessageKind kind, const QString& text, QWidget*) { messages.push_back({kind, text}); }

bool TestServices::AskYesNo(const QString& question, QWidget*) {
    questions << question;
    return answerYes;
}

int TestServices::RunModal(QDialog& dialog) {
    if (!runModal) return QDialog::Rejected;
    const int result = runModal(dialog);
    if (dialog.isVisible()) dialog.done(result);
    return result;
}

bool TestServices::LibraryPicture(const QString& library, const QString& resource, QImage& image) {
    return libraryPicture ? libraryPicture(library, resource, image) : ReadLibraryPicture(library, resource, image);
}

bool TestServices::LibraryPresent(const QString& fileName) {
    return libraryPresent ? libraryPresent(fileName) : ResourceLibraryPresent(fileName);
}

Download TestServices::DownloadLibrary(const QString& fileName) {
    if (!download) return Download::Unavailable;
    return download(fileName) ? Download::Done : Download::Failed;
}

QSize TestServices::ScreenSize() { return screen; }

void TestServices::FlightFrame(QWidget* table, int frame, int frameCount) {
    if (flightFrame) flightFrame(table, frame, frameCount);
}

}  // namespace vardle::testing
