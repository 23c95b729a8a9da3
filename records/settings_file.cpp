// Vardle.ini: 35 lines whose meaning is their position, Windows-1251, CR LF.
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "records/ansi_text.h"
#include "records/settings.h"
#include "records/text_cipher.h"

namespace vardle {
namespace {

constexpr int GeneralLength = 20;
constexpr int IndividualLength = 6;
constexpr qint64 MostBytesRead = MostSettingsFileBytes;
const QByteArray GifOnByte("\xE8");        // "и"; "л" (0xEB) means off
const QChar GifOnLetter(0x0438), GifOffLetter(0x043B);

bool InRange(int value, int low, int high) { return value >= low && value <= high; }
QChar Bit(int flag) { return flag ? u'1' : u'0'; }
QChar Digit(int value) { return QChar(u'0' + value); }

// ---------------------------------------------------------------- writing

QChar LanguageLetter(int language) {
    if (InRange(language, 0, 9)) return Digit(language);
    if (InRange(language, 10, 20)) return QChar(u'a' + (language - 10));
    return Digit(DefaultLanguage);
}

QChar SoundMusicLetter(int soundOn, int musicOn) {
    if (soundOn && musicOn) return u'1';
    if (soundOn) return u'2';
    if (musicOn) return u'3';
    return u'0';
}

// A value goes on one line; one that its reader would refuse is written as its default, so a
// single bad value cannot end the parse and cost every setting after it.
QString Storable(const QString& value, int shortest, const QString& fallback) {
    QString line = value;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.size() >= shortest ? line : fallback;
}

int StorableNumber(int value, int low, int high, int fallback) {
    return InRange(value, low, high) ? value : fallback;
}

QString CardBackLine(const Settings& s) {
    const int style = StorableNumber(s.CardBackStyle, 0, 12, Settings{}.CardBackStyle);
    return QStringLiteral("%1").arg(style, 2, 10, QLatin1Char('0')) + Bit(s.BackChangeMode);
}

QString BackgroundLine(const Settings& s) {
    const Settings defaults;
    const int picture = StorableNumber(s.TableBackground, 0, 10, defaults.TableBackground);
    const int tint = StorableNumber(s.TableBackgroundTint, 0, 6, defaults.TableBackgroundTint);
    const QString line = QString::number(picture) + QString::number(tint);
    return line.size() == 2 ? QLatin1Char('0') + line : line;
}

QString ScaleLine(int scale) { return QString::number(StorableNumber(scale, 50, 150, 100)); }

QStringList ClubLines(const Settings& s) {
    const Settings defaults;
    const QString sex = s.ClubSex == QLatin1String("W") ? s.ClubSex : QStringLiteral("M");
    return {
        QStringLiteral("<# World Top Ten>"),
        Storable(s.TopTenServiceAddress, 1, defaults.TopTenServiceAddress),
        Storable(s.ClubNick, 1, defaults.ClubNick),
        IsValidCountryCode(s.ClubCountryCode) ? s.ClubCountryCode : defaults.ClubCountryCode,
        Storable(s.ClubCity, 1, defaults.ClubCity),
        sex,
        Storable(s.StatsServiceAddress, 0, defaults.StatsServiceAddress),
    };
}

QStringList GifLines(const Settings& s) {
    const Settings defaults;
    return {
        QStringLiteral("<# Save Games as GIF>"),
        QString(s.GifRecordOn ? GifOnLetter : GifOffLetter),
        QString::number(StorableNumber(s.GifCaptureSource, 1, 2, defaults.GifCaptureSource)),
        QString::number(StorableNumber(s.GifFrameDelay, 10, 5000, defaults.GifFrameDelay)),
    };
}

// ---------------------------------------------------------------- reading

constexpr int LinesKept = SettingsFileLineCount + SettingsFileClubServerLines;

// Splits the file into lines at CR LF (also a lone CR or LF), keeping at most the first 37.
QList<QByteArray> SplitLines(const QByteArray& data) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size() && lines.size() < LinesKept; ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        lines.append(data.mid(start, i - start));
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (lines.size() < LinesKept && start < data.size()) lines.append(data.mid(start));
    return lines;
}

// Reads the file, trying a second time when the first attempt cannot read it.
BoundedRead ReadSettingsFile(const QString& path) {
    BoundedRead read = ReadFileBounded(path, MostBytesRead);
    if (read.outcome == BoundedRead::Outcome::Unreadable) read = ReadFileBounded(path, MostBytesRead);
    return read;
}

std::optional<int> DecimalValue(QStringView text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Takes the lines of a complete file into a Settings, in file order; the first damaged line
// ends it and leaves later settings at their defaults.
class SettingsParser {
public:
    // Each line is decoded once, here; the checks below look at it again and again.
    SettingsParser(const QList<QByteArray>& lines, Settings& settings, LoadReport& report)
        : lines_(lines), s_(settings), report_(report) {
        for (const QByteArray& line : lines_) texts_ << DecodeAnsi(line);
    }

    void Run() {
        ReadGeneral(Text(2));
        const bool complete = ReadCardStyles() && ReadIndividualThenFonts() && ReadServer() &&
                              ReadBackground() && ReadPlayerName() && ReadClub() && ReadGif();
        if (complete) report_.outcome = LoadReport::Outcome::Complete;
        if (complete) ReadClubServer();
    }

private:
    const QString& Text(int line) const { return texts_[line - 1]; }

    bool End(int line, const QString& why) {
        report_.outcome = LoadReport::Outcome::EndedEarly;
        report_.endedAtLine = line;
        report_.reason = QStringLiteral("line %1: %2").arg(line).arg(why);
        return false;
    }

    bool NeedLength(int line, int shortest, const char* what) {
        if (Text(line).size() >= shortest) return true;
        return End(line, QStringLiteral("%1 needs at least %2 character(s)").arg(QLatin1String(what)).arg(shortest));
    }

    std::optional<int> Number(int line, QStringView text, const char* what) {
        const std::optional<int> value = DecimalValue(text);
        if (!value) End(line, QStringLiteral("%1 is not a decimal number: \"%2\"").arg(QLatin1String(what), text));
        return value;
    }

    // Values outside their range keep the default; the parse goes on.
    template <typename T>
    void Take(T& target, int value, int low, int high, const char* name) {
        if (InRange(value, low, high)) {
            target = static_cast<T>(value);
            return;
        }
        report_.notes << QStringLiteral("%1: %2 is outside %3..%4, the default %5 stays")
                             .arg(QLatin1String(name)).arg(value).arg(low).arg(high).arg(static_cast<int>(target));
    }

    void ReadGeneral(const QString& line) {
        auto at = [&line](int position) { return position < line.size() ? line[position] : QChar(); };
        ReadLanguage(at(0));
        ReadSoundAndMusic(at(1));
        if (at(2) == u'0') s_.GifAnimationOn = 0;
        if (at(3) == u'0') s_.AnimateCards = 0;
        if (at(4) == u'2') s_.ClubTableMode = 2;
        if (at(5) == u'1') s_.NetworkMode = 1;
        if (at(6) == u'0') s_.RedCursor = 0;
        ReadDigit(at(7), 1, 6, s_.FlightSpeed);
        ReadDigit(at(8), 1, 5, s_.WindowSizeMode);
        // These positions decide both ways, but only when the line reaches them.
        auto setExactly = [&line](int position, char16_t mark, Flag& target) {
            if (position < line.size()) target = line[position] == mark;
        };
        setExactly(9, u'R', s_.InstallReported);
        setExactly(10, u'L', s_.LikeSent);
        setExactly(11, u'0', s_.RadioListFromServer);
        ReadCaptionTint(at(12));
        setExactly(13, u'1', s_.NewButtons);
        setExactly(14, u'1', s_.AuxDesignPurple);
        ReadDigit(at(15), 1, 3, s_.AuxDesignGray);
        ReadDigit(at(16), 0, 1, s_.MainMenuDesign);
        ReadDigit(at(17), 0, 1, s_.TableDesign);
        ReadDigit(at(18), 0, 1, s_.SaluteButtons);
        ReadDigit(at(19), 0, 1, s_.SaluteCards);
    }

    // "a".."k" stand for 10..20 in games of the family with more languages; this table has ten
    // columns, and a larger index would read the texts of the next row, so it keeps the default.
    void ReadLanguage(QChar c) {
        if (InRange(c.unicode(), u'0', u'9')) s_.Language = static_cast<Small>(c.unicode() - u'0');
        else if (InRange(c.unicode(), u'a', u'k'))
            report_.notes << QStringLiteral("Language: \"%1\" names a language this game lacks, English stays").arg(c);
    }

    void ReadSoundAndMusic(QChar c) {
        if (!InRange(c.unicode(), u'0', u'3')) return;
        const int code = c.unicode() - u'0';
        s_.SoundOn = code == 1 || code == 2;
        s_.MusicOn = code == 1 || code == 3;
    }

    static void ReadDigit(QChar c, int low, int high, Small& target) {
        const int value = c.isDigit() ? c.digitValue() : -1;
        if (c.unicode() < 128 && InRange(value, low, high)) target = static_cast<Small>(value);
    }

    void ReadCaptionTint(QChar c) {
        if (c.unicode() < 128 && c.isDigit()) Take(s_.CaptionTint, c.digitValue(), 1, 7, "CaptionTint");
    }

    bool ReadCardStyles() {
        const std::optional<int> face = Number(4, Text(4), "CardFaceStyle");
        if (!face) return false;
        Take(s_.CardFaceStyle, *face, 0, 47, "CardFaceStyle");
        const QString back = Text(6);
        if (back.size() < 3) return End(6, QStringLiteral("the deck line needs 3 characters"));
        const std::optional<int> style = Number(6, QStringView(back).left(2), "CardBackStyle");
        if (!style) return false;
        Take(s_.CardBackStyle, *style, 0, 12, "CardBackStyle");
        s_.BackChangeMode = back[2] == u'1';
        return true;
    }

    bool ReadIndividualThenFonts() {
        const QString line = Text(8);
        auto set = [&line](int position) -> Flag { return position < line.size() && line[position] == u'1'; };
        s_.ClosedTrump = set(0);
        s_.PlayAllSingleBank = set(1);
        s_.GuardCasual = set(2);
        s_.ShowCardsAtEnd = set(3);
        return ReadFontName(10, "FontLargeName", s_.FontLargeName) &&
               ReadFontName(11, "FontSmallName", s_.FontSmallName) &&
               ReadFontName(12, "FontSpecial1Name", s_.FontSpecial1Name) &&
               ReadFontName(13, "FontSpecial2Name", s_.FontSpecial2Name) &&
               ReadScale(14, "FontLargeScale", s_.FontLargeScale) &&
               ReadScale(15, "FontSmallScale", s_.FontSmallScale) &&
               ReadScale(16, "FontSpecial1Scale", s_.FontSpecial1Scale) &&
               ReadScale(17, "FontSpecial2Scale", s_.FontSpecial2Scale);
    }

    bool ReadFontName(int line, const char* name, QString& target) {
        if (!NeedLength(line, 2, name)) return false;
        target = Text(line);
        return true;
    }

    bool ReadScale(int line, const char* name, int& target) {
        if (!NeedLength(line, 1, name)) return false;
        const std::optional<int> scale = Number(line, Text(line), name);
        if (!scale) return false;
        Take(target, *scale, 50, 150, name);
        return true;
    }

    bool ReadServer() {
        if (!NeedLength(18, 1, "the heading")) return false;
        s_.ServerIP = Text(19);
        if (!NeedLength(20, 1, "ServerPort")) return false;
        s_.ServerPort = Text(20);
        return NeedLength(21, 1, "the heading");
    }

    bool ReadBackground() {
        if (!NeedLength(22, 1, "TableBackground")) return false;
        const QString line = Text(22);
        const std::optional<int> picture = Number(22, QStringView(line).left(2), "TableBackground");
        if (!picture) return false;
        Take(s_.TableBackground, *picture, 0, 10, "TableBackground");
        const QChar tint = line.size() > 2 ? line[2] : QChar();
        if (tint.unicode() < 128 && tint.isDigit()) Take(s_.TableBackgroundTint, tint.digitValue(), 0, 6, "TableBackgroundTint");
        else report_.notes << QStringLiteral("TableBackgroundTint: no digit after the background, the default stays");
        return true;
    }

    bool ReadPlayerName() {
        if (!NeedLength(23, 1, "the heading") || !NeedLength(24, 1, "PlayerName")) return false;
        s_.PlayerName = Text(24);
        // The club values get their defaults only now; a Settings starts with them already.
        const Settings defaults;
        s_.TopTenServiceAddress = defaults.TopTenServiceAddress;
        s_.ClubNick = defaults.ClubNick;
        s_.ClubCountryCode = defaults.ClubCountryCode;
        s_.ClubCity = defaults.ClubCity;
        s_.ClubSex = defaults.ClubSex;
        s_.StatsServiceAddress = defaults.StatsServiceAddress;
        return true;
    }

    void NoteIfNotDeciphered(const QString& form, const char* name) {
        if (!DecipherText(form))
            report_.notes << QStringLiteral("%1: the stored address is damaged and cannot be deciphered").arg(QLatin1String(name));
    }

    bool ReadClub() {
        if (!NeedLength(26, 1, "TopTenServiceAddress")) return false;
        s_.TopTenServiceAddress = Text(26);
        NoteIfNotDeciphered(s_.TopTenServiceAddress, "TopTenServiceAddress");
        if (!NeedLength(27, 1, "ClubNick")) return false;
        s_.ClubNick = Text(27).left(12);
        const QString country = Text(28);
        if (country.size() != 5) return End(28, QStringLiteral("ClubCountryCode needs exactly 5 characters: \"%1\"").arg(country));
        if (IsValidCountryCode(country)) s_.ClubCountryCode = country;
        else report_.notes << QStringLiteral("ClubCountryCode: \"%1\" is no known country, the default stays").arg(country);
        if (!NeedLength(29, 1, "ClubCity")) return false;
        s_.ClubCity = Text(29).left(15);
        if (!NeedLength(30, 1, "ClubSex")) return false;
        const QString sex = Text(30).left(1);
        s_.ClubSex = sex == QLatin1String("W") ? sex : QStringLiteral("M");
        s_.StatsServiceAddress = Text(31);
        NoteIfNotDeciphered(s_.StatsServiceAddress, "StatsServiceAddress");
        return true;
    }

    // Lines 36 and 37, when a file has them: a damaged address keeps the default.
    void ReadClubServer() {
        if (texts_.size() < SettingsFileLineCount + SettingsFileClubServerLines) return;
        if (Text(36) != QLatin1String(ClubServerHeading)) return;
        if (DecipherText(Text(37)).value_or(QString()).isEmpty()) {
            report_.notes << QStringLiteral("ClubServerAddress: the stored address is damaged, the default stays");
            return;
        }
        s_.ClubServerAddress = Text(37);
    }

    bool ReadGif() {
        s_.GifRecordOn = lines_[32] == GifOnByte;
        const std::optional<int> source = Number(34, Text(34), "GifCaptureSource");
        if (!source) return false;
        Take(s_.GifCaptureSource, *source, 1, 2, "GifCaptureSource");
        const std::optional<int> delay = Number(35, Text(35), "GifFrameDelay");
        if (!delay) return false;
        Take(s_.GifFrameDelay, *delay, 10, 5000, "GifFrameDelay");
        return true;
    }

    const QList<QByteArray>& lines_;
    QStringList texts_;
    Settings& s_;
    LoadReport& report_;
};

}  // namespace

QString GeneralLine(const Settings& s) {
    QString line(GeneralLength, u'#');
    line[0] = LanguageLetter(s.Language);
    line[1] = SoundMusicLetter(s.SoundOn, s.MusicOn);
    line[2] = Bit(s.GifAnimationOn);
    line[3] = Bit(s.AnimateCards);
    line[4] = s.ClubTableMode == 2 ? u'2' : u'1';
    line[5] = Bit(s.NetworkMode);
    line[6] = Bit(s.RedCursor);
    line[7] = Digit(StorableNumber(s.FlightSpeed, 1, 6, 4));
    if (InRange(s.WindowSizeMode, 1, 5)) line[8] = Digit(s.WindowSizeMode);
    if (s.InstallReported) line[9] = u'R';
    if (s.LikeSent) line[10] = u'L';
    line[11] = s.RadioListFromServer ? u'0' : u'1';
    line[12] = Digit(StorableNumber(s.CaptionTint, 1, 7, Settings{}.CaptionTint));
    line[13] = Bit(s.NewButtons);
    line[14] = Bit(s.AuxDesignPurple);
    line[15] = Digit(StorableNumber(s.AuxDesignGray, 1, 3, 1));
    line[16] = Bit(s.MainMenuDesign == 1);
    line[17] = Bit(s.TableDesign == 1);
    line[18] = Bit(s.SaluteButtons);
    line[19] = Bit(s.SaluteCards);
    return line;
}

QString IndividualLine(const Settings& s) {
    QString line(IndividualLength, u'#');
    line[0] = Bit(s.ClosedTrump);
    line[1] = Bit(s.PlayAllSingleBank);
    line[2] = Bit(s.GuardCasual);
    line[3] = Bit(s.ShowCardsAtEnd);
    return line;
}

QStringList SettingsFileLines(const Settings& s) {
    const Settings defaults;
    QStringList lines{
        QStringLiteral("<# General>"), GeneralLine(s),
        QStringLiteral("<# Cards>"), QString::number(StorableNumber(s.CardFaceStyle, 0, 47, 0)),
        QStringLiteral("<# Decks>"), CardBackLine(s),
        QStringLiteral("<# Individual>"), IndividualLine(s),
        QStringLiteral("<# Fonts>"),
        Storable(s.FontLargeName, 2, defaults.FontLargeName),
        Storable(s.FontSmallName, 2, defaults.FontSmallName),
        Storable(s.FontSpecial1Name, 2, defaults.FontSpecial1Name),
        Storable(s.FontSpecial2Name, 2, defaults.FontSpecial2Name),
        ScaleLine(s.FontLargeScale), ScaleLine(s.FontSmallScale),
        ScaleLine(s.FontSpecial1Scale), ScaleLine(s.FontSpecial2Scale),
        QStringLiteral("<# IP & Port>"),
        Storable(s.ServerIP, 0, defaults.ServerIP),
        Storable(s.ServerPort, 1, defaults.ServerPort),
        QStringLiteral("<# Background>"), BackgroundLine(s),
        QStringLiteral("<# Name Of Player>"), Storable(s.PlayerName, 1, DefaultPlayerName()),
    };
    lines += ClubLines(s);
    lines += GifLines(s);
    return lines;
}

QByteArray SettingsFileBytes(const Settings& settings) {
    QByteArray bytes;
    for (const QString& line : SettingsFileLines(settings)) bytes += EncodeAnsi(line) + "\r\n";
    const QString address = DecipherText(settings.ClubServerAddress) ? settings.ClubServerAddress : DefaultClubServerAddress();
    bytes += QByteArray(ClubServerHeading) + "\r\n" + address.toLatin1() + "\r\n";
    return bytes;
}

bool SaveOptions(const Settings& settings, const QString& path) {
    const QByteArray bytes = SettingsFileBytes(settings);
    return ReplaceFileAtomically(path, bytes) || ReplaceFileAtomically(path, bytes);
}

LoadReport LoadOptions(Settings& settings, const QString& path) {
    settings = Settings{};
    LoadReport report;
    const BoundedRead read = ReadSettingsFile(path);
    if (read.outcome != BoundedRead::Outcome::Read) {
        // A file that is there but cannot be read is the person's own: it must survive the close.
        report.fileKept = read.outcome == BoundedRead::Outcome::Unreadable;
        report.reason = read.problem;
        return report;
    }
    return ParseOptions(settings, read.bytes);
}

LoadReport ParseOptions(Settings& settings, const QByteArray& bytes) {
    settings = Settings{};
    LoadReport report;
    const QList<QByteArray> lines = SplitLines(bytes);
    report.linesRead = static_cast<int>(lines.size());
    if (lines.size() < SettingsFileLineCount) {
        report.outcome = LoadReport::Outcome::TooFewLines;
        report.reason = QStringLiteral("the file has %1 lines instead of %2 and is ignored")
                            .arg(lines.size()).arg(SettingsFileLineCount);
        return report;
    }
    SettingsParser(lines, settings, report).Run();
    return report;
}

}  // namespace vardle
