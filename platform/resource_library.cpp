#include "platform/resource_library.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QtGlobal>

#include <utility>

namespace vardle {
namespace {

const QString LibrarySuffix = QStringLiteral(".rcc");

// Each open library gets a place of its own in the resource tree, so two libraries (or the same
// file opened twice) never shadow each other.
QString NextMapRoot() {
    static quint64 counter = 0;
    return QStringLiteral("/vardle-library-%1").arg(++counter);
}

// Names are plain file names: nothing that could walk out of the library's own root.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

bool ReadFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return true;
}

void AppendFolder(QStringList& folders, const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (!clean.isEmpty() && !folders.contains(clean)) folders << clean;
}

LibraryRead LoadPicture(const QString& library, const QString& resourceFile, const char* format, QImage& image) {
    image = QImage();
    QByteArray bytes;
    const LibraryRead read = ReadLibraryResource(library, resourceFile, bytes);
    if (read != LibraryRead::Loaded) return read;
    if (!image.loadFromData(bytes, format)) {
        qWarning("Resource %s in %s is not a readable %s picture", qPrintable(resourceFile),
                 qPrintable(ResourceLibraryFileName(library)), format);
        return LibraryRead::ResourceMissing;
    }
    return LibraryRead::Loaded;
}

}  // namespace

QString ResourceLibraryFileName(const QString& name) {
    if (name.isEmpty()) return {};
    QString base = QFileInfo(name).fileName();
    for (const char* known : {".dll", ".rcc"})
        if (base.endsWith(QLatin1String(known), Qt::CaseInsensitive)) base.chop(4);
    return base + LibrarySuffix;
}

QStringList ResourceLibraryFolders() {
    QStringList folders;
    AppendFolder(folders, ProgramFolder());
    AppendFolder(folders, SharedFolder());
    const QString executable = ExecutableFolder();
    AppendFolder(folders, executable);
    AppendFolder(folders, QFileInfo(executable).absolutePath());
    return folders;
}

ResourceLibrary::~ResourceLibrary() { Release(); }

ResourceLibrary::ResourceLibrary(ResourceLibrary&& other) noexcept
    : path_(std::exchange(other.path_, QString())), root_(std::exchange(other.root_, QString())) {}

ResourceLibrary& ResourceLibrary::operator=(ResourceLibrary&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, QString());
        root_ = std::exchange(other.root_, QString());
    }
    return *this;
}

bool ResourceLibrary::Open(const QString& path) {
    Release();
    if (!QFileInfo(path).isFile()) return false;
    const QString root = NextMapRoot();
    if (!QResource::registerResource(path, root)) {
        qWarning("Resource library %s is damaged and is not used", qPrintable(path));
        return false;
    }
    path_ = path;
    root_ = root;
    return true;
}

void ResourceLibrary::Release() {
    if (!root_.isEmpty()) QResource::unregisterResource(path_, root_);
    root_.clear();
    path_.clear();
}

QStringList ResourceLibrary::Names() const {
    if (!IsOpen()) return {};
    return QDir(QLatin1Char(':') + root_).entryList(QDir::Files);
}

bool ResourceLibrary::Read(const QString& resourceFile, QByteArray& bytes) const {
    if (!IsOpen() || !IsPlainName(resourceFile)) return false;
    const QString folder = QLatin1Char(':') + root_ + QLatin1Char('/');
    if (ReadFile(folder + resourceFile, bytes)) return true;
    // Resource names are not case-sensitive, as they are in the libraries of the original system.
    for (const QString& name : Names())
        if (name.compare(resourceFile, Qt::CaseInsensitive) == 0) return ReadFile(folder + name, bytes);
    return false;
}

ResourceLibrary OpenResourceLibrary(const QString& name) {
    ResourceLibrary library;
    const QString file = ResourceLibraryFileName(name);
    if (file.isEmpty()) return library;
    for (const QString& folder : ResourceLibraryFolders())
        if (library.Open(folder + QLatin1Char('/') + file)) break;
    return library;
}

LibraryRead ReadLibraryResource(const QString& library, const QString& resourceFile, QByteArray& bytes) {
    bytes.clear();
    if (library.isEmpty()) {
        if (!IsPlainName(resourceFile)) return LibraryRead::ResourceMissing;
        return ReadFile(QStringLiteral(":/") + resourceFile, bytes) ? LibraryRead::Loaded
                                                                     : LibraryRead::ResourceMissing;
    }
    const ResourceLibrary opened = OpenResourceLibrary(library);
    if (!opened.IsOpen()) return LibraryRead::LibraryMissing;
    return opened.Read(resourceFile, bytes) ? LibraryRead::Loaded : LibraryRead::ResourceMissing;
}

LibraryRead LoadLibraryPng(const QString& resource, const QString& library, QImage& image) {
    return LoadPicture(library, resource + QStringLiteral(".png"), "PNG", image);
}

LibraryRead LoadLibraryJpeg(const QString& resource, const QString& library, QImage& picture) {
    return LoadPicture(library, resource + QStringLiteral(".jpg"), "JPEG", picture);
}

}  // namespace vardle
