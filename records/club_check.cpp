// The start-up check of the club files.
#include "records/club.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "extras/language.h"
#include "platform/bounded_read.h"
#include "platform/file_attributes.h"
#include "platform/window_services.h"
#include "records/program_state.h"

namespace vardle {
namespace {

// Builds the tail added after the "Can`t find the file" and "The incorrect file" rows: a space,
// then the absolute path with native separators in double quotes, then "!".
QString QuotedPath(const QString& path) {
    return QStringLiteral(" \"") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral("\"!");
}

QString AttributesText(const QString& path) {
    return UiText(ClubRowAttributes1) + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           UiText(ClubRowAttributes2);
}

// Error messages go through DisplayText before they are shown. The unreadable case uses an
// Attention message with its own text instead.
void ShowError(const QString& text, QWidget* parent) {
    Services().ShowMessage(MessageKind::Error, DisplayText(text), parent);
}

// Reports the outcome of one file; false when the program has to end.
bool Report(ClubCheck check, const QString& path, QWidget* parent) {
    // Sound and Created go on silently. Protected and Unreadable warn but let the program
    // continue, because CheckClubFile has already barred club writes for this run. Only Missing
    // and Damaged return false.
    switch (check) {
    case ClubCheck::Sound:
    case ClubCheck::Created: return true;
    case ClubCheck::Protected: ShowError(AttributesText(path), parent); return true;
    case ClubCheck::Unreadable:
        Services().ShowMessage(MessageKind::Attention, UnreadableFileText(path), parent);
        return true;
    case ClubCheck::Missing: ShowError(UiText(ClubRowCantFind) + QuotedPath(path), parent); return false;
    case ClubCheck::Damaged: ShowError(UiText(ClubRowIncorrectFile) + QuotedPath(path), parent); return false;
    }
    // Reached only for a value outside the enum, which is treated like a fatal outcome.
    return false;
}

}  // namespace

ClubCheck CheckClubFile(const QString& path, bool* russianMark) {
    if (russianMark) *russianMark = false;
    bool created = false;
    if (!QFileInfo::exists(path)) {
        // A fresh installation: the club starts empty.
        if (!WriteClubFile(path, InitialClubLines())) return ClubCheck::Missing;
        created = true;
    }
    // A file created just above is read back and checked like any other, so a write that left a
    // bad file still comes out Damaged.
    const ClubRead read = ReadClubFile(path);
    // The person's club is not damaged for being out of reach: keep it, and write no club file
    // this run so that nothing replaces it.
    if (read.outcome == ClubRead::Outcome::Unreadable) {
        SetClubWritesAllowed(false);
        return ClubCheck::Unreadable;
    }
    if (read.outcome != ClubRead::Outcome::Sound) return ClubCheck::Damaged;
    // The mark stays false for unreadable and damaged files, because those return earlier.
    if (russianMark) *russianMark = read.lines[16].startsWith('1');
    if (QFileInfo(path).fileName() == QFileInfo(LocalClubFilePath()).fileName())
        Program().distributionCode = QString::fromLatin1(read.lines[16].mid(6, 3));
    // The attributes are tested only after the sums pass, so a damaged read-only file reports
    // Damaged, not Protected.
    if (HasProtectingAttributes(path)) {
        SetClubWritesAllowed(false);
        return ClubCheck::Protected;
    }
    return created ? ClubCheck::Created : ClubCheck::Sound;
}

bool CheckClubFiles(QWidget* parent) {
    bool russian = false;
    const QString local = LocalClubFilePath();
    const ClubCheck localCheck = CheckClubFile(local, &russian);
    // Language is switched before the outcome of Vardle.clb is reported.
    if (russian) CurrentSettings().Language = 1;
    // Vardle.net is not checked at all when Vardle.clb already ends the program.
    if (!Report(localCheck, local, parent)) return false;
    const QString net = NetClubFilePath();
    return Report(CheckClubFile(net), net, parent);
}

QString DistributionCode() { return Program().distributionCode; }

}  // namespace vardle
