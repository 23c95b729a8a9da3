#include "platform/window_services.h"

#include <QImage>

#include <cstdio>

#include "platform/library_pictures.h"

namespace vardle {

namespace {

QuietServices& Quiet() {
    static QuietServices quiet;
    return quiet;
}

WindowServices*& Installed() {
    static WindowServices* services = nullptr;
    return services;
}

const char* KindWord(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error: return "error";
    case MessageKind::Information: return "information";
    case MessageKind::Attention: return "attention";
    }
    return "message";
}

}  // namespace

void QuietServices::PlayWave(Wave, bool) {}

bool QuietServices::SpeakCard(Card, int) { return false; }

void QuietServices::ShowMessage(MessageKind kind, const QString& text, QWidget*) {
    std::fprintf(stderr, "vardle %s: %s\n", KindWord(kind), qPrintable(text));
}

bool QuietServices::AskYesNo(const QString&, QWidget*) { return false; }

int QuietServices::RunModal(QDialog&) { return 0; }

bool QuietServices::LibraryPicture(const QString& library, const QString& resource, QImage& image) {
    return ReadLibraryPicture(library, resource, image);
}

bool QuietServices::LibraryPresent(const QString& fileName) { return ResourceLibraryPresent(fileName); }

Download QuietServices::DownloadLibrary(const QString&) { return Download::Unavailable; }

QSize QuietServices::ScreenSize() { return QSize(1920, 1200); }

void QuietServices::FlightFrame(QWidget*, int, int) {}

WindowServices& Services() {
    WindowServices* installed = Installed();
    return installed ? *installed : Quiet();
}

void InstallServices(WindowServices* services) { Installed() = services; }

bool HeldLibraryPicture(const QString& library, const QString& resource, QImage& image) {
    if (Services().LibraryPicture(library, resource, image) && !image.isNull()) return true;
    image = QImage();
    return false;
}

}  // namespace vardle
