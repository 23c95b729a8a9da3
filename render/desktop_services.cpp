#include "render/desktop_services.h"

#include "sound/sound_board.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>

#include "platform/library_pictures.h"
#include "render/attention.h"

namespace vardle {

namespace {

QWidget* DialogParent(QWidget* over) { return over ? over : QApplication::activeWindow(); }

}  // namespace

void DesktopServices::PlayWave(Wave wave, bool wait) { sounds_.PlayWave(wave, wait); }

bool DesktopServices::SpeakCard(Card card, int language) { return sounds_.SpeakCard(card, language, false); }

void DesktopServices::ShowMessage(MessageKind kind, const QString& text, QWidget* over) {
    QWidget* parent = DialogParent(over);
    switch (kind) {
    case MessageKind::Error: QMessageBox::critical(parent, QStringLiteral("Vardle"), text); break;
    case MessageKind::Information: QMessageBox::information(parent, QStringLiteral("Vardle"), text); break;
    case MessageKind::Attention: {
        const auto [first, second] = AttentionLines(text);
        ShowAttention(parent, first, second);
        break;
    }
    }
}

bool DesktopServices::AskYesNo(const QString& question, QWidget* over) {
    return QMessageBox::question(DialogParent(over), QStringLiteral("Vardle"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

int DesktopServices::RunModal(QDialog& dialog) { return dialog.exec(); }

bool DesktopServices::LibraryPicture(const QString& library, const QString& resource, QImage& image) {
    return ReadLibraryPicture(library, resource, image);
}

bool DesktopServices::LibraryPresent(const QString& fileName) { return ResourceLibraryPresent(fileName); }

Download DesktopServices::DownloadLibrary(const QString&) { return Download::Unavailable; }

QSize DesktopServices::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(760, 500);
}

void DesktopServices::FlightFrame(QWidget*, int, int) {}

}  // namespace vardle
