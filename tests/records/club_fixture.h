/*
 * Gives each club-file test its own temporary folder, set as the executable folder override in
 * SetUp and cleared in TearDown, with program state reset on both sides. Helpers build club lines
 * through the program's own line functions, turn them into file bytes and read them back, failing
 * the test when a read is not sound. Messages the program would show are collected in messages_
 * through the TestServices member.
 */
#pragma once
// Club files in a temporary folder, with the program's messages caught instead of shown.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/paths.h"
#include "records/club.h"
#include "records/program_state.h"
#include "records/settings.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle::testing {

class ClubFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the folder could not be made, the assert ends SetUp and gtest then skips the test
        // body.
        ASSERT_TRUE(folder_.isValid());
        SetExecutableFolderOverride(folder_.path());
        ResetProgramState();
    }
    void TearDown() override {
        ResetProgramState();
        SetExecutableFolderOverride(QString());
    }

    QString Path(const QString& name = QStringLiteral("Vardle.clb")) const { return QDir(folder_.path()).filePath(name); }

    // A file that cannot be opened reads as an empty array, the same as an empty file.
    static QByteArray ReadBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A sound file with the given members (lines 1..n) and Top Ten scores (places 1..n).
    static ClubLines Club(const std::vector<QByteArray>& members, const std::vector<int>& topTen = {}) {
        // Member lines fill indices from 0 and Top Ten lines start at ClubMemberCount; the check
        // is recomputed last so the result reads as sound.
        ClubLines lines = InitialClubLines();
        for (size_t i = 0; i < members.size(); ++i) lines[i] = members[i];
        for (size_t i = 0; i < topTen.size(); ++i)
            lines[ClubMemberCount + i] = TopTenLine(QStringLiteral("Place %1").arg(i + 1), topTen[i]);
        RecomputeCheck(lines);
        return lines;
    }
    void WriteClub(const ClubLines& lines, const QString& path) { WriteBytes(path, ClubFileBytes(lines)); }
    ClubLines ReadClub(const QString& path) {
        const ClubRead read = ReadClubFile(path);
        EXPECT_EQ(read.outcome, ClubRead::Outcome::Sound) << read.problem.toStdString();
        return read.lines;
    }
    static QByteArray Member(const QString& name, double rating, int kon = 10, int score = 0, const QString& password = "pw") {
        return MemberLine(name, rating, kon, score, PasswordCode(password));
    }

    QTemporaryDir folder_;
    TestServices services_;  // the program's messages are caught here instead of shown
    std::vector<TestServices::Message>& messages_ = services_.messages;
};

}  // namespace vardle::testing
