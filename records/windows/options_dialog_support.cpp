// Free helpers of the options dialog: the window sizes a screen allows, the download files, the
// library access it uses by default and the flag pictures.
#include "records/windows/options_dialog.h"

#include "extras/language.h"
#include "platform/library_pictures.h"
#include "platform/resource_library.h"
#include "records/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace vardle {
namespace {

// A fixed window size is offered only when the screen leaves room around it.
struct SizeLimit {
    int mode;
    QSize screen;
};
// Each of modes 3, 4 and 5 needs a screen at least this wide and this tall.
constexpr SizeLimit kSizeLimits[] = {{3, {990, 670}}, {4, {1290, 870}}, {5, {1520, 1020}}};

const QSize kFlagSize(14, 12);

QString BaseName(const QString& fileName) {
    // Cuts at the last dot, so "QelRadio.rad" gives "QelRadio"; a name without a dot comes back
    // whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

// A grey 14 x 12 placeholder with a border and a bar, used when a language has no flag resource.
QImage NeutralFlag() {
    QImage flag(kFlagSize, QImage::Format_ARGB32_Premultiplied);
    flag.fill(QColor(214, 214, 214));
    QPainter painter(&flag);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, kFlagSize.width() - 1, kFlagSize.height() - 1);
    painter.fillRect(QRect(3, 5, 8, 2), QColor(170, 170, 170));
    return flag;
}

}  // namespace

// Modes 1 and 2 are always offered. A 1366 x 768 screen passes only the first limit and gets {1,
// 2, 3}.
std::vector<int> OfferedWindowSizes(QSize screen) {
    std::vector<int> modes{1, 2};
    for (const SizeLimit& limit : kSizeLimits) {
        if (screen.width() < limit.screen.width() || screen.height() < limit.screen.height()) continue;
        modes.push_back(limit.mode);
    }
    return modes;
}

// Built once; the ninth entry is the graphics library's file name.
const std::array<QString, 9>& DownloadFiles() {
    static const std::array<QString, 9> files{
        QStringLiteral("QelCards06A.dll"), QStringLiteral("QelCards06B.dll"), QStringLiteral("QelBackG03.dll"),
        QStringLiteral("QelCalendar01.dll"), QStringLiteral("QelRadio.rad"), QStringLiteral("QelRadio02.dll"),
        QStringLiteral("QelCVoice3.dll"), QStringLiteral("QelCards06C.dll"), GraphicsLibrary};
    return files;
}

QString DownloadCaption(const QString& fileName) { return BaseName(fileName); }

// The localized text, a space, then the file name.
QString MissingFileMessage(const QString& fileName) {
    return UiText(CantFindFileRow) + QLatin1Char(' ') + fileName;
}

QImage LanguageFlagImage(int language) {
    const QImage own(QStringLiteral(":/art/%1.png").arg(LanguageFlagResource(language)));
    if (own.isNull()) return NeutralFlag();
    // A resource of any other size is stretched to 14 x 12 without keeping its aspect ratio.
    return own.size() == kFlagSize ? own : own.scaled(kFlagSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vardle
