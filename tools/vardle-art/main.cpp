// vardle-art: draws the program's own pictures into a folder and lists them in "art.qrc".
//   vardle-art <output folder> [--sheet <contact sheet.png>]
#include "art_catalogue.h"
#include "art_output.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

struct Options {
    QString outputDir;
    QString sheetPath;
};

bool parseOptions(const QStringList &args, Options &opt) {
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sheet") && i + 1 < args.size()) opt.sheetPath = args[++i];
        else if (!args[i].startsWith(QLatin1String("--")) && opt.outputDir.isEmpty()) opt.outputDir = args[i];
        else return false;
    }
    return !opt.outputDir.isEmpty();
}

int fail(const QString &message) {
    std::fprintf(stderr, "vardle-art: %s\n", qPrintable(message));
    return 1;
}

// Draws one picture, saves it and keeps what the contact sheet shows (an animation's first frame).
QString drawAndSave(const vardle::art::ArtPicture &picture, const QDir &dir, std::vector<QImage> &shown) {
    if (picture.format != vardle::art::FileFormat::Gif) {
        shown.push_back(picture.render());
        return vardle::art::savePicture(shown.back(), picture, dir);
    }
    const vardle::art::Animation animation = picture.animate();
    shown.push_back(animation.frames.empty() ? QImage() : animation.frames.front());
    return vardle::art::saveAnimation(animation, picture, dir);
}

} // namespace

int main(int argc, char **argv) {
    // Fonts need a GUI application, never a display: the build runs headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options opt;
    if (!parseOptions(app.arguments(), opt))
        return fail(QStringLiteral("usage: vardle-art <output folder> [--sheet <file.png>]"));
    QDir dir(opt.outputDir);
    if (!dir.mkpath(QStringLiteral("."))) return fail(opt.outputDir + ": cannot create the folder");

    const std::vector<vardle::art::ArtPicture> pictures = vardle::art::artCatalogue();
    std::vector<QImage> images;
    images.reserve(pictures.size());
    for (const auto &picture : pictures) {
        const QString error = drawAndSave(picture, dir, images);
        if (!error.isEmpty()) return fail(error);
    }
    const QString error = vardle::art::writeResourceCollection(pictures, dir);
    if (!error.isEmpty()) return fail(error);
    if (!opt.sheetPath.isEmpty() && !vardle::art::contactSheet(pictures, images).save(opt.sheetPath))
        return fail(opt.sheetPath + ": cannot write the contact sheet");
    return 0;
}
