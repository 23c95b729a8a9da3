#pragma once
// Settings files on disk for the settings tests.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "records/ansi_text.h"
#include "records/settings.h"
#include "records/text_cipher.h"

namespace vardle::testing {

// Every setting away from its default, with Cyrillic text where a name goes.
inline Settings CustomSettings() {
    Settings s;
    s.Language = 1;
    s.SoundOn = 0;
    s.MusicOn = 1;
    s.GifAnimationOn = 0;
    s.AnimateCards = 0;
    s.ClubTableMode = 2;
    s.NetworkMode = 1;
    s.RedCursor = 0;
    s.FlightSpeed = 6;
    s.WindowSizeMode = 5;
    s.InstallReported = 0;
    s.LikeSent = 0;
    s.RadioListFromServer = 0;
    s.CaptionTint = 7;
    s.NewButtons = 1;
    s.AuxDesignPurple = 1;
    s.AuxDesignGray = 3;
    s.MainMenuDesign = 1;
    s.TableDesign = 1;
    s.SaluteButtons = 0;
    s.SaluteCards = 0;
    s.CardFaceStyle = 47;
    s.CardBackStyle = 12;
    s.BackChangeMode = 1;
    s.ClosedTrump = 1;
    s.PlayAllSingleBank = 1;
    s.GuardCasual = 1;
    s.ShowCardsAtEnd = 0;
    s.FontLargeName = "DejaVu Sans";
    s.FontSmallName = "Liberation Sans";
    s.FontSpecial1Name = "DejaVu Sans Mono";
    s.FontSpecial2Name = "Liberation Mono";
    s.FontLargeScale = 150;
    s.FontSmallScale = 50;
    s.FontSpecial1Scale = 120;
    s.FontSpecial2Scale = 80;
    s.ServerIP = "192.168.0.7";
    s.ServerPort = "26000";
    s.TableBackground = 10;
    s.TableBackgroundTint = 5;
    s.PlayerName = QString::fromUtf8("Иван Петров");
    s.TopTenServiceAddress = EncipherText("https://records.example.org/wt.php");
    s.ClubNick = QString::fromUtf8("Ваня");
    s.ClubCountryCode = "2-051";
    s.ClubCity = QString::fromUtf8("Санкт-Петербург");
    s.ClubSex = "W";
    s.StatsServiceAddress = EncipherText("https://records.example.org/st.php");
    s.GifRecordOn = 1;
    s.GifCaptureSource = 2;
    s.GifFrameDelay = 250;
    return s;
}

// A folder for settings files, removed after each test.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path() const { return dir_.filePath("Vardle.ini"); }

    void WriteBytes(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Writes `lines` (1251 text) with CR LF after each.
    void WriteLines(const QStringList& lines) const {
        QByteArray bytes;
        for (const QString& line : lines) bytes += EncodeAnsi(line) + "\r\n";
        WriteBytes(bytes);
    }

    QByteArray ReadBytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Loads the file into a fresh Settings.
    Settings Load(LoadReport* report = nullptr) const {
        Settings s;
        const LoadReport r = LoadOptions(s, Path());
        if (report) *report = r;
        return s;
    }

    QTemporaryDir dir_;
};

}  // namespace vardle::testing
