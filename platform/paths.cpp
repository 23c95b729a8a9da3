#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace vardle {
namespace {

QString& ExecutableFolderOverride() {
    static QString folder;
    return folder;
}

// The resolved program folder; empty until first asked for.
QString& KeptProgramFolder() {
    static QString folder;
    return folder;
}

QString CleanFolder(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

FolderRuleInputs InputsOfThisProcess() {
    FolderRuleInputs inputs;
    inputs.executableFolder = ExecutableFolderOverride().isEmpty() ? ExecutableFolder()
                                                                   : ExecutableFolderOverride();
    inputs.executableFolderWritable = IsFolderWritable(inputs.executableFolder);
    inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.homeFolder = qEnvironmentVariable("HOME", QDir::homePath());
    inputs.installedCopy = !InstalledDataFolder(inputs.executableFolder).isEmpty();
    return inputs;
}

}  // namespace

QString UserDataFolder(const QString& xdgDataHome, const QString& homeFolder) {
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    const QString base = !xdgDataHome.isEmpty() && QDir::isAbsolutePath(xdgDataHome)
                             ? xdgDataHome
                             : homeFolder + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/vardle"));
}

QString ChooseProgramFolder(const FolderRuleInputs& inputs) {
    if (inputs.executableFolderWritable && !inputs.installedCopy) return CleanFolder(inputs.executableFolder);
    return UserDataFolder(inputs.xdgDataHome, inputs.homeFolder);
}

bool IsFolderWritable(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(folder + QStringLiteral("/.vardle-write-probe-XXXXXX"));
    return probe.open();  // removed again when the probe goes
}

QString ExecutableFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Tools without an application object: the kernel knows where we were started from.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString InstalledDataFolder(const QString& executableFolder) {
    const QDir bin(CleanFolder(executableFolder));
    if (bin.dirName() != QStringLiteral("bin")) return QString();
    const QString data = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/vardle")));
    return QFileInfo(data).isDir() ? data : QString();
}

QStringList ProgramDataFolders() {
    const QString executable = ExecutableFolderOverride().isEmpty() ? ExecutableFolder() : ExecutableFolderOverride();
    QStringList folders{CleanFolder(executable)};
    const QString installed = InstalledDataFolder(executable);
    if (!installed.isEmpty()) folders << installed;
    return folders;
}

QString ProgramFolder() {
    QString& kept = KeptProgramFolder();
    if (kept.isEmpty()) {
        const FolderRuleInputs inputs = InputsOfThisProcess();
        kept = ChooseProgramFolder(inputs);
        if (kept != CleanFolder(inputs.executableFolder)) QDir().mkpath(kept);  // a failure shows at the first save
    }
    return kept;
}

QString SharedFolder() { return QFileInfo(ProgramFolder()).absolutePath(); }

QString ProgramFile(const QString& name) { return ProgramFolder() + QLatin1Char('/') + name; }

QString SharedFile(const QString& name) { return SharedFolder() + QLatin1Char('/') + name; }

void SetExecutableFolderOverride(const QString& folder) {
    ExecutableFolderOverride() = folder;
    KeptProgramFolder().clear();
}

}  // namespace vardle
