#pragma once
// The program's module-level state in one object: the settings in use, the person's club values
// and the club's standing, whether the club files may be written, and which record files were found
// unreadable. Everything that acts on them
// reaches them here (CurrentSettings() and CurrentClubPlayer() are its two most used members);
// tests reset it between cases.
#include <QString>
#include <QStringList>

#include "records/club.h"
#include "records/settings.h"

namespace vardle {

struct ClubStanding {
    int place = 0;  // Top Ten place of the last cycle end, 0 if none
    int score = 0;
};

struct ProgramState {
    Settings settings;
    ClubPlayer clubPlayer;
    ClubStanding standing;
    bool clubWritesAllowed = true;  // false once the start-up check found the club file protected
    QString distributionCode;       // kept from the local club file's marker line
    bool settingsFileKept = false;  // the settings file could not be read: it is not saved over
    QStringList unreadableTold;     // record files the person has been told cannot be read
};

ProgramState& Program();
// Back to a fresh start: default settings, no club player, writes allowed.
void ResetProgramState();

}  // namespace vardle
