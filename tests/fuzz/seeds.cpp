// vardle-fuzz-seeds FOLDER: writes files as the program writes them into FOLDER/<reader>/, the
// starting points of the fuzz runs. Libraries and decks come from the build and the test fixtures.
#include "records/club.h"
#include "records/history.h"
#include "records/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Makes the folder, with any missing parents, before writing. It returns true only when the file
// opens and every byte is written, so a short write counts as a failure.
bool Save(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

// Exits with 2 on wrong usage and with 1 if any file failed to save. Each Save still runs after an
// earlier failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vardle-fuzz-seeds FOLDER\n");
        return 2;
    }
    using namespace vardle;
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    // The custom settings hold non-ASCII text and the characters & and #, so the settings seed
    // covers more than the defaults do.
    Settings custom;
    custom.Language = 1;
    custom.PlayerName = QString::fromUtf8("Иван &# 名前");
    custom.ClubCity = QString::fromUtf8("Санкт-Петербург");
    custom.GifRecordOn = 1;
    ok &= Save(out + "/settings", "defaults.ini", SettingsFileBytes(Settings{}));
    ok &= Save(out + "/settings", "custom.ini", SettingsFileBytes(custom));

    ClubLines club = InitialClubLines();
    ok &= Save(out + "/club", "initial.clb", ClubFileBytes(club));
    // Replaces the first member line, then recomputes the check over the edited lines before the
    // file is written.
    club[0] = MemberLine(QString::fromUtf8("Ваня"), 12.5, 7, 340, PasswordCode("secret"));
    RecomputeCheck(club);
    ok &= Save(out + "/club", "member.clb", ClubFileBytes(club));

    // A fixed clock gives the same history bytes on every run.
    const HistoryClock clock{QDateTime(QDate(2024, 3, 7), QTime(9, 5)), QStringLiteral(":"), QStringLiteral("dd.MM.yyyy")};
    QList<QByteArray> records;
    // The records pile up as the loop runs. Each turn saves a file with every record so far,
    // giving records-1.hst, records-2.hst and records-3.hst with one, two and three records.
    for (const auto& [name, ac] : {std::pair{"Mr.X", AcLocal}, {"Ann/Bob/Cy/Dee", AcLan}, {"Иван", AcRated}}) {
        HisStr record;
        record.HName = QString::fromUtf8(name);
        record.HKon = 30;
        record.HRes = -120;
        record.HRei = 3.75;
        record.Ac = ac;
        records << HistoryRecordLine(record, clock);
        ok &= Save(out + "/history", QStringLiteral("records-%1.hst").arg(records.size()), HistoryFileBytes(records));
    }
    return ok ? 0 : 1;
}
