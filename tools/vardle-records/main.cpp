// vardle-records: shows what the program reads from its record files, so a player can see why a
// value did not take.
//
//   vardle-records settings FILE   the settings as read from FILE (Vardle.ini), as JSON
//
// The JSON goes to standard output; how far the file was read, and which values kept their
// default, goes to standard error. Exit status: 0 when the file was read, 1 when it cannot be
// read, 2 on a usage error.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "records/settings.h"
#include "tools/vardle-records/club_command.h"
#include "tools/vardle-records/history_command.h"

namespace vardle {
namespace {

// Keeps the keys in the order of the file rather than alphabetical.
class OrderedJson {
public:
    void Add(const char* key, int value) { fields_.emplace_back(key, QJsonValue(value)); }
    void Add(const char* key, const QString& value) { fields_.emplace_back(key, QJsonValue(value)); }

    QByteArray Text() const {
        QByteArray text = "{\n";
        for (size_t i = 0; i < fields_.size(); ++i) {
            text += "  " + Quoted(QString::fromLatin1(fields_[i].first)) + ": " + Rendered(fields_[i].second);
            text += i + 1 < fields_.size() ? ",\n" : "\n";
        }
        return text + "}\n";
    }

private:
    static QByteArray Quoted(const QString& text) { return Rendered(QJsonValue(text)); }
    // QJsonDocument escapes values properly; an array of one value is the shortest way to ask.
    static QByteArray Rendered(const QJsonValue& value) {
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    }

    std::vector<std::pair<const char*, QJsonValue>> fields_;
};

QByteArray SettingsJson(const Settings& s) {
    OrderedJson json;
    json.Add("Language", s.Language);
    json.Add("SoundOn", s.SoundOn);
    json.Add("MusicOn", s.MusicOn);
    json.Add("GifAnimationOn", s.GifAnimationOn);
    json.Add("AnimateCards", s.AnimateCards);
    json.Add("ClubTableMode", s.ClubTableMode);
    json.Add("NetworkMode", s.NetworkMode);
    json.Add("RedCursor", s.RedCursor);
    json.Add("FlightSpeed", s.FlightSpeed);
    json.Add("WindowSizeMode", s.WindowSizeMode);
    json.Add("InstallReported", s.InstallReported);
    json.Add("LikeSent", s.LikeSent);
    json.Add("RadioListFromServer", s.RadioListFromServer);
    json.Add("CaptionTint", s.CaptionTint);
    json.Add("NewButtons", s.NewButtons);
    json.Add("AuxDesignPurple", s.AuxDesignPurple);
    json.Add("AuxDesignGray", s.AuxDesignGray);
    json.Add("MainMenuDesign", s.MainMenuDesign);
    json.Add("TableDesign", s.TableDesign);
    json.Add("SaluteButtons", s.SaluteButtons);
    json.Add("SaluteCards", s.SaluteCards);
    json.Add("CardFaceStyle", s.CardFaceStyle);
    json.Add("CardBackStyle", s.CardBackStyle);
    json.Add("BackChangeMode", s.BackChangeMode);
    json.Add("ClosedTrump", s.ClosedTrump);
    json.Add("PlayAllSingleBank", s.PlayAllSingleBank);
    json.Add("GuardCasual", s.GuardCasual);
    json.Add("ShowCardsAtEnd", s.ShowCardsAtEnd);
    json.Add("FontLargeName", s.FontLargeName);
    json.Add("FontSmallName", s.FontSmallName);
    json.Add("FontSpecial1Name", s.FontSpecial1Name);
    json.Add("FontSpecial2Name", s.FontSpecial2Name);
    json.Add("FontLargeScale", s.FontLargeScale);
    json.Add("FontSmallScale", s.FontSmallScale);
    json.Add("FontSpecial1Scale", s.FontSpecial1Scale);
    json.Add("FontSpecial2Scale", s.FontSpecial2Scale);
    json.Add("ServerIP", s.ServerIP);
    json.Add("ServerPort", s.ServerPort);
    json.Add("TableBackground", s.TableBackground);
    json.Add("TableBackgroundTint", s.TableBackgroundTint);
    json.Add("PlayerName", s.PlayerName);
    json.Add("TopTenServiceAddress", s.TopTenServiceAddress);
    json.Add("ClubNick", s.ClubNick);
    json.Add("ClubCountryCode", s.ClubCountryCode);
    json.Add("ClubCity", s.ClubCity);
    json.Add("ClubSex", s.ClubSex);
    json.Add("StatsServiceAddress", s.StatsServiceAddress);
    json.Add("GifRecordOn", s.GifRecordOn);
    json.Add("GifCaptureSource", s.GifCaptureSource);
    json.Add("GifFrameDelay", s.GifFrameDelay);
    json.Add("ClubServerAddress", s.ClubServerAddress);
    return json.Text();
}

void Explain(const QString& file, const LoadReport& report) {
    QString summary;
    switch (report.outcome) {
    case LoadReport::Outcome::Unreadable: summary = report.reason + QStringLiteral("; all settings are defaults"); break;
    case LoadReport::Outcome::TooFewLines: summary = report.reason + QStringLiteral("; all settings are defaults"); break;
    case LoadReport::Outcome::EndedEarly:
        summary = QStringLiteral("reading stopped at %1; this and all later settings keep their defaults").arg(report.reason);
        break;
    case LoadReport::Outcome::Complete: summary = QStringLiteral("all %1 lines were read").arg(SettingsFileLineCount); break;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(summary));
    for (const QString& note : report.notes) std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(note));
}

int ShowSettings(const QString& file) {
    Settings settings;
    const LoadReport report = LoadOptions(settings, file);
    Explain(file, report);
    if (report.outcome == LoadReport::Outcome::Unreadable) return 1;
    const QByteArray json = SettingsJson(settings);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}

struct Command {
    const char* name;
    const char* argument;
    const char* help;
    std::function<int(const QString&)> run;
};

// Each record file gets one subcommand taking the file's path.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"settings", "FILE", "the settings read from FILE (Vardle.ini), as JSON", ShowSettings},
        {"club", "FILE", "the club file FILE (Vardle.clb, Vardle.net) as JSON; exit 2 when damaged", ShowClub},
        {"history", "FILE", "the history file FILE (Vardle_I0001.hst) as JSON; exit 2 when damaged", ShowHistory},
    };
    return commands;
}

int Usage() {
    std::fprintf(stderr, "usage: vardle-records COMMAND FILE\n");
    for (const Command& c : Commands()) std::fprintf(stderr, "  %-10s %-5s %s\n", c.name, c.argument, c.help);
    return 2;
}

}  // namespace
}  // namespace vardle

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return vardle::Usage();
    for (const vardle::Command& command : vardle::Commands())
        if (args[1] == QLatin1String(command.name)) return command.run(args[2]);
    std::fprintf(stderr, "vardle-records: unknown command \"%s\"\n", qPrintable(args[1]));
    return vardle::Usage();
}
