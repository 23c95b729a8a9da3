// The radio's files: QelRadio.ini written and read back, damaged settings, station lines, the
// country filter, retuning by code, the volume steps with their pictures, and when the radio can
// be used.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "records/ansi_text.h"
#include "records/radio.h"

namespace vardle {
namespace {

TRadio SomeStation() {
    TRadio r;
    r.Name = QStringLiteral("Радио Один");
    r.URL = QStringLiteral("http://127.0.0.1:8000/one.mp3");
    r.Country = QStringLiteral("Russian Federation");
    r.Resurs = QStringLiteral("RRADIO_LOGO_ONE");
    r.Enabled = true;
    r.Volume = 70;
    r.KakStations = 5;
    return r;
}

void ExpectSame(const TRadio& a, const TRadio& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.URL, b.URL);
    EXPECT_EQ(a.Country, b.Country);
    EXPECT_EQ(a.Resurs, b.Resurs);
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Volume, b.Volume);
    EXPECT_EQ(a.KakStations, b.KakStations);
}

TEST(RadioSettings, DefaultsAreTheKnownStationAtThirty) {
    const TRadio d = DefaultRadio();
    EXPECT_EQ(d.Name, QStringLiteral("Авторадио Moscow"));
    EXPECT_EQ(d.Country, QStringLiteral("Russian Federation"));
    EXPECT_EQ(d.Resurs, QStringLiteral("RRADIO_LOGO_AVTORADIO"));
    EXPECT_FALSE(d.Enabled);
    EXPECT_EQ(d.Volume, 30);
    EXPECT_EQ(d.KakStations, 0);
}

TEST(RadioSettings, SevenLinesInWindows1251RoundTrip) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QelRadio.ini"));
    ASSERT_TRUE(SaveRadioSettings(path, SomeStation()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, EncodeAnsi(QStringLiteral("Радио Один")) +
                         "\r\nhttp://127.0.0.1:8000/one.mp3\r\nRussian Federation\r\nRRADIO_LOGO_ONE\r\n1\r\n70\r\n5\r\n");
    ExpectSame(LoadRadioSettings(path), SomeStation());
}

TEST(RadioSettings, AMissingFileGivesTheDefaults) {
    QTemporaryDir folder;
    ExpectSame(LoadRadioSettings(folder.filePath(QStringLiteral("none.ini"))), DefaultRadio());
}

TEST(RadioSettings, AnEmptyTextFieldWritesAllDefaults) {
    for (QString TRadio::*field : {&TRadio::Name, &TRadio::URL, &TRadio::Country, &TRadio::Resurs}) {
        TRadio r = SomeStation();
        r.*field = QString();
        EXPECT_EQ(RadioSettingsText(r), RadioSettingsText(DefaultRadio()));
    }
}

TEST(RadioSettings, ALineBreakInAFieldCannotShiftTheLines) {
    TRadio r = SomeStation();
    r.Name = QStringLiteral("Two\r\nLines");
    const TRadio back = ReadRadioSettings(RadioSettingsText(r), DefaultRadio());
    EXPECT_EQ(back.Name, QStringLiteral("Two  Lines"));
    EXPECT_EQ(back.URL, r.URL);
    EXPECT_EQ(back.Volume, 70);
}

TEST(RadioSettings, DamagedLinesKeepWhatTheyCannotGive) {
    const struct {
        const char* text;
        bool enabled;
        int volume, country;
    } cases[] = {
        {"a\r\nb\r\nc\r\nd\r\n1\r\n40\r\n3\r\n", true, 40, 3},
        {"a\r\nb\r\nc\r\nd\r\nyes\r\n40\r\n3\r\n", false, 40, 3},   // only "1" switches on
        {"a\r\nb\r\nc\r\nd\r\n1\r\nloud\r\n99\r\n", true, 30, 0},  // not a number, a country out of the table
        {"a\r\nb\r\nc\r\nd\r\n1\r\n-10\r\n-1\r\n", true, 30, 0},
        {"a\r\nb\r\nc\r\nd\r\n1\r\n250\r\n28\r\n", true, 30, 0},
        {"a\r\nb\r\nc\r\nd\r\n1\r\n35\r\n27\r\n", true, 30, 27},   // between the steps: the step below
        {"a\nb\nc\nd\n1\n100\n0\n", true, 100, 0},                // LF alone
        {"a\r\nb\r\n", false, 30, 0},                            // cut short
        {"", false, 30, 0},
    };
    for (const auto& c : cases) {
        const TRadio r = ReadRadioSettings(c.text, DefaultRadio());
        EXPECT_EQ(r.Enabled, c.enabled) << c.text;
        EXPECT_EQ(r.Volume, c.volume) << c.text;
        EXPECT_EQ(r.KakStations, c.country) << c.text;
    }
    EXPECT_EQ(ReadRadioSettings("a\r\nb\r\n", DefaultRadio()).URL, QStringLiteral("b"));
    EXPECT_EQ(ReadRadioSettings("a\r\nb\r\n", DefaultRadio()).Country, DefaultRadio().Country);
}

TEST(RadioSettings, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir folder;
    EXPECT_FALSE(SaveRadioSettings(folder.filePath(QStringLiteral("missing/QelRadio.ini")), SomeStation()));
    EXPECT_FALSE(SaveRadioSettings(folder.path(), SomeStation())) << "a folder in the file's place";
}

// --- Station lines ---------------------------------------------------------------------------------

TEST(StationLines, FieldsComeFromBetweenTheSeparators) {
    const auto s = ParseStationLine(QStringLiteral("USA#SOMAGRS#Groove Salad#USA#http://x.test/a.pls#RRADIO_LOGO_G#rest#"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->countryCode, "USA");
    EXPECT_EQ(s->code, "SOMAGRS");
    EXPECT_EQ(s->name, "Groove Salad");
    EXPECT_EQ(s->country, "USA");
    EXPECT_EQ(s->url, "http://x.test/a.pls");
    EXPECT_EQ(s->logo, "RRADIO_LOGO_G");
}

TEST(StationLines, CommentsAndDamagedLinesArePassedOver) {
    for (const char* line : {
             "# USA#SOMAGRS#Name#USA#http://a#L#",  // a comment
             "#USA#SOMAGRS#Name#USA#http://a#L#",
             "",
             "U",                                   // shorter than the fixed positions
             "USA#SOM",
             "USA#SOMAGRS",
             "USA#SOMAGRS#",
             "USA#SOMAGRS#Name#USA#http://a#L",     // the sixth separator is missing
             "USAX#SOMAGRS#Name#USA#http://a#L#",   // the code is too long
             "USA#SOMAGR#Name#USA#http://a#L#",     // the station code is too short
             "USA#SOMAGRSS#Name#USA#http://a#L#",
             "USASOMAGRS#Name#USA#http://a#L##",
         })
        EXPECT_FALSE(ParseStationLine(QString::fromUtf8(line))) << line;
}

const QStringList SampleList{
    QStringLiteral("# a comment: RUS#RUFIRST#Not a station#Russian Federation#http://a#L#"),
    QStringLiteral("RUS#RUFIRST#First#Russian Federation#http://127.0.0.1/1#LOGO_1#"),
    QStringLiteral("XXX#XXSTRAY#Stray#Nowhere#http://127.0.0.1/x#LOGO_X#"),
    QStringLiteral("USA#USFIRST#Yankee#USA#http://127.0.0.1/u#LOGO_U#"),
    QStringLiteral("RUS#RUSHORT"),
    QStringLiteral("RUS#RUSECON#Second#Russian Federation#http://127.0.0.1/2#LOGO_2#"),
    QStringLiteral("RUS#RUFIRST#First again#Russian Federation#http://127.0.0.1/1b#LOGO_1B#"),
};

TEST(StationList, TheCountryFilterKeepsOneCountryInFileOrder) {
    const struct {
        int filter;
        QStringList names;
    } cases[] = {
        {1, {"First", "Second", "First again"}},
        {13, {"Yankee"}},
        {2, {}},
        {0, {}},   // outside the table
        {29, {}},
    };
    for (const auto& c : cases) {
        QStringList names;
        for (const StationLine& s : StationsOfCountry(SampleList, c.filter)) names << s.name;
        EXPECT_EQ(names, c.names) << c.filter;
    }
}

TEST(StationList, ACodeOutsideTheCountryTableIsInNoList) {
    for (int filter = 1; filter <= RadioCountryCount; ++filter)
        for (const StationLine& s : StationsOfCountry(SampleList, filter)) EXPECT_NE(s.name, "Stray");
    EXPECT_FALSE(RadioCountryIndex(u"XXX"));
    EXPECT_EQ(RadioCountryIndex(u"SK0"), 27);
    EXPECT_EQ(RadioCountryIndex(u"RUS"), 0);
}

TEST(StationList, TuningTakesTheLastLineOfTheCode) {
    TRadio r = DefaultRadio();
    TuneRadio(r, SampleList, QStringLiteral("RUFIRST"));
    EXPECT_EQ(r.Name, "First again");
    EXPECT_EQ(r.URL, "http://127.0.0.1/1b");
    EXPECT_EQ(r.Resurs, "LOGO_1B");
    TuneRadio(r, SampleList, QStringLiteral("NOTHERE"));
    EXPECT_EQ(r.Name, "First again") << "an unknown code keeps the station";
    EXPECT_EQ(r.Resurs, UnknownStationLogo) << "but its logo is unknown";
}

TEST(StationList, FilesAreReadInWindows1251WithEitherLineEnd) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("QelRadio.rad"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeAnsi(QStringLiteral("RUS#RUONE01#Радио#Russian Federation#http://a.test/#L#\r\nUSA#USONE01#U#USA#http://b.test/#L#\n")));
    file.close();
    const auto lines = ReadStationList(path);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(StationsOfCountry(*lines, 1).at(0).name, QStringLiteral("Радио"));
    EXPECT_EQ(StationsOfCountry(*lines, 13).at(0).url, QStringLiteral("http://b.test/"));
    EXPECT_FALSE(ReadStationList(folder.filePath(QStringLiteral("none.rad"))));
}

TEST(StationList, TheShippedListHoldsOnlyWellFormedCitedStations) {
    const auto lines = ReadStationList(QStringLiteral(VARDLE_SOURCE_FOLDER "/assets/radio/QelRadio.rad"));
    ASSERT_TRUE(lines);
    QStringList codes;
    QString previous;
    for (const QString& line : *lines) {
        if (!line.startsWith(u'#')) {
            const auto station = ParseStationLine(line);
            ASSERT_TRUE(station) << line.toStdString();
            EXPECT_TRUE(RadioCountryIndex(station->countryCode)) << line.toStdString();
            EXPECT_FALSE(codes.contains(station->code)) << "codes are unique: " << line.toStdString();
            codes << station->code;
            EXPECT_TRUE(station->url.startsWith("http://") || station->url.startsWith("https://"));
            EXPECT_EQ(station->logo, "RRADIO_LOGO_" + station->code);
            EXPECT_TRUE(previous.startsWith("# Source: http")) << "each station names where its address is published";
        }
        previous = line;
    }
    EXPECT_FALSE(codes.isEmpty());
}

// Pieces of real lines cut and joined at random: whatever comes out is either passed over or a
// station whose fixed fields have their lengths, and the settings reader keeps its ranges.
TEST(StationList, CutAndJoinedLinesNeverReadOutOfBounds) {
    const QByteArray real = "RUS#RUFIRST#First#Russian Federation#http://127.0.0.1/1#LOGO_1#\r\n"
                            "USA#USFIRST#Yankee#USA#http://127.0.0.1/u#LOGO_U#\r\n# comment\r\n1\r\n100\r\n27\r\n";
    std::uint32_t seed = 12345;
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(bound));
    };
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes;
        for (int piece = 0, pieces = 1 + next(6); piece < pieces; ++piece) {
            const int from = next(int(real.size()));
            bytes += real.mid(from, next(int(real.size()) - from + 1));
            if (next(4) == 0) bytes += char(next(256));
        }
        for (const QString& line : StationListLines(bytes))
            if (const auto station = ParseStationLine(line)) {
                EXPECT_EQ(station->countryCode.size(), 3);
                EXPECT_EQ(station->code.size(), 7);
            }
        const TRadio r = ReadRadioSettings(bytes, DefaultRadio());
        EXPECT_TRUE(r.Volume >= 0 && r.Volume <= 100 && r.Volume % 10 == 0);
        EXPECT_TRUE(r.KakStations >= 0 && r.KakStations < RadioCountryCount);
    }
}

// --- Volume and whether the radio can be used ------------------------------------------------------

TEST(RadioVolume, StepsByTenWithinItsEnds) {
    const struct {
        int volume, up, down;
    } cases[] = {{0, 10, 0}, {30, 40, 20}, {90, 100, 80}, {100, 100, 90}, {95, 100, 85}, {5, 15, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeUp(c.volume), c.up) << c.volume;
        EXPECT_EQ(VolumeDown(c.volume), c.down) << c.volume;
    }
}

TEST(RadioVolume, PictureNamesFollowTheTens) {
    const struct {
        int volume;
        const char* name;
    } cases[] = {{0, "RRADIO_VOLUME00"},  {1, "RRADIO_VOLUME01"},  {10, "RRADIO_VOLUME01"}, {11, "RRADIO_VOLUME02"},
                 {30, "RRADIO_VOLUME03"}, {90, "RRADIO_VOLUME09"}, {91, "RRADIO_VOLUME10"}, {100, "RRADIO_VOLUME10"},
                 {-5, "RRADIO_VOLUME00"}, {250, "RRADIO_VOLUME10"}};
    for (const auto& c : cases) EXPECT_EQ(VolumePictureName(c.volume), QLatin1String(c.name)) << c.volume;
}

TEST(RadioUse, NeedsTheLibraryAndTheListOfTheChosenSource) {
    const struct {
        bool library, fromServer, downloaded, disk, canUse;
    } cases[] = {
        {true, false, false, true, true},   {true, false, true, false, false},  // no fallback to the download
        {true, true, true, false, true},    {true, true, false, true, false},   // nor to the disk
        {false, false, false, true, false}, {false, true, true, false, false},
        {true, true, true, true, true},     {true, false, false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RadioCanUse({c.library, c.fromServer, c.downloaded, c.disk}), c.canUse)
            << c.library << c.fromServer << c.downloaded << c.disk;
}

}  // namespace
}  // namespace vardle
