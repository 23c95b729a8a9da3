#pragma once
// Test helper: writes a resource library file from named resources with Qt's resource compiler,
// the same way tools/vardle-libraries packs the real ones.
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vardle::testing {

using LibraryFiles = QMap<QString, QByteArray>;  // stored name ("Ch06Med.png") -> bytes

inline QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, format == QByteArray("JPEG") ? 95 : -1);
    return bytes;
}

inline QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Returns an empty string on success, else what went wrong. `packing` are rcc's options for
// compression; the real libraries are packed without.
inline QString BuildLibrary(const QString& path, const LibraryFiles& files,
                            const QStringList& packing = {QStringLiteral("--no-compress")}) {
    QTemporaryDir stage;
    if (!stage.isValid()) return QStringLiteral("no staging folder");
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(stage.filePath(QStringLiteral("r_") + it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QStringLiteral("cannot stage ") + it.key();
        qrc += QStringLiteral("<file alias=\"%1\">r_%1</file>\n").arg(it.key());
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    QFile list(stage.filePath(QStringLiteral("library.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0) return QStringLiteral("cannot write the list");
    list.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess rcc;
    rcc.setWorkingDirectory(stage.path());
    rcc.start(QStringLiteral(VARDLE_RCC), QStringList{QStringLiteral("--binary")} + packing +
                                              QStringList{QStringLiteral("--output"), path, QStringLiteral("library.qrc")});
    if (!rcc.waitForFinished(60000) || rcc.exitCode() != 0)
        return QStringLiteral("rcc failed: ") + QString::fromLocal8Bit(rcc.readAllStandardError());
    return {};
}

}  // namespace vardle::testing
