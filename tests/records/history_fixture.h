#pragma once
// A History folder in a temporary place and a fixed clock for the history tests.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "records/history.h"

namespace vardle::testing {

inline HistoryClock FixedClock() {
    return {QDateTime(QDate(2024, 3, 7), QTime(9, 5)), QStringLiteral(":"), QStringLiteral("dd.MM.yyyy")};
}

inline HisStr Record(const QString& name, int kon = 12, int res = 340, double rei = 1.25, std::uint8_t ac = AcLocal) {
    HisStr r;
    r.HName = name;
    r.HKon = kon;
    r.HRes = res;
    r.HRei = rei;
    r.Ac = ac;
    return r;
}

class HistoryFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // The History folder does not exist until something creates it.
    QString Folder() const { return dir_.filePath("History"); }
    QString FilePath(int number) const { return HistoryFilePath(Folder(), number); }

    bool Write(const HisStr& record) const { return WriteHistory(Folder(), 1, &record, FixedClock()); }

    QByteArray ReadBytes(int number) const {
        QFile file(FilePath(number));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteBytes(int number, const QByteArray& bytes) const {
        QDir().mkpath(Folder());
        QFile file(FilePath(number));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The lines of a file without their CR LF ends.
    QList<QByteArray> Lines(int number) const {
        QList<QByteArray> lines = ReadBytes(number).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        for (QByteArray& line : lines) line.chop(1);
        return lines;
    }
    // A valid file of `count` records, written directly.
    void FillFile(int number, int count, const QString& name = QStringLiteral("Filler")) const {
        QList<QByteArray> lines;
        for (int i = 0; i < count; ++i) lines.append(HistoryRecordLine(Record(name, i % 1000), FixedClock()));
        WriteBytes(number, HistoryFileBytes(lines));
    }

    QTemporaryDir dir_;
};

}  // namespace vardle::testing
