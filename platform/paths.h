#pragma once
// Where the program's files live.
//
// The program keeps its own files (settings, club tables, history, GIF recordings) beside the
// executable, and the files it shares with the maker's other games one folder above. That works
// for a copy unpacked into a folder of its own, but an installed copy (say /usr/games) lies in a
// folder the player cannot write. Then the player's data folder ($XDG_DATA_HOME/vardle, else
// ~/.local/share/vardle) stands in for the program folder, and its parent for the shared folder.
// So it does for a copy installed the Linux way (<prefix>/bin/vardle beside <prefix>/share/vardle),
// even when the folder happens to be writable (root): records never go into /usr/bin.
#include <QString>
#include <QStringList>

namespace vardle {

// The inputs of the folder rule, gathered from the running process or given by a test.
struct FolderRuleInputs {
    QString executableFolder;              // folder that holds the executable
    bool executableFolderWritable = true;  // whether files can be created there
    QString xdgDataHome;                   // value of $XDG_DATA_HOME (may be empty)
    QString homeFolder;                    // the user's home folder
    bool installedCopy = false;            // the executable lies in <prefix>/bin with <prefix>/share/vardle
};

// The rule itself, free of side effects.
QString ChooseProgramFolder(const FolderRuleInputs& inputs);
QString UserDataFolder(const QString& xdgDataHome, const QString& homeFolder);

// True when a file can be created in `folder`. Tried for real: permission bits do not stop root,
// while a missing folder or a read-only or virtual file system does.
bool IsFolderWritable(const QString& folder);

// Folder of the running executable.
QString ExecutableFolder();

// The folder of the program's read-only data for an installed copy: <prefix>/share/vardle when the
// executable lies in <prefix>/bin; empty when there is none.
QString InstalledDataFolder(const QString& executableFolder);

// Folders that hold the program's own data files (resource libraries, help), in the order they
// are searched: the executable's folder, then the installed data folder when there is one.
QStringList ProgramDataFolders();

// The program folder and the shared ("parent") folder, without a trailing slash. Worked out once
// and kept; the user data folder is created when it is chosen.
QString ProgramFolder();
QString SharedFolder();

// Paths of named files in those folders.
QString ProgramFile(const QString& name);
QString SharedFile(const QString& name);

// Points the rule at another executable folder (tests); an empty folder returns to the real one.
// Either way the kept answer is forgotten, so $XDG_DATA_HOME and $HOME are read again.
void SetExecutableFolderOverride(const QString& folder);

}  // namespace vardle
