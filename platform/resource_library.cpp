#include "platform/resource_library.h"

#include "platform/paths.h"
#include "platform/rcc_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <utility>

namespace vardle {
namespace {

const QString LibrarySuffix = QStringLiteral(".rcc");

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
    for (const QString& data : ProgramDataFolders()) AppendFolder(folders, data);  // <prefix>/share/vardle
    return folders;
}

// The file stays mapped (not read) while the library is open, as Qt's own resource files are.
struct ResourceLibrary::Opened {
    QFile file;
    const uchar* data = nullptr;
    qint64 size = 0;
    RccIndex index;
};

ResourceLibrary::~ResourceLibrary() { Release(); }

ResourceLibrary::ResourceLibrary(ResourceLibrary&& other) noexcept
    : path_(std::exchange(other.path_, QString())), opened_(std::move(other.opened_)) {}

ResourceLibrary& ResourceLibrary::operator=(ResourceLibrary&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, QString());
        opened_ = std::move(other.opened_);
    }
    return *this;
}

bool ResourceLibrary::Open(const QString& path) {
    Release();
    if (!QFileInfo(path).isFile()) return false;
    auto opened = std::make_unique<Opened>();
    opened->file.setFileName(path);
    if (!opened->file.open(QIODevice::ReadOnly)) {
        qWarning("Resource library %s cannot be read and is not used", qPrintable(path));
        return false;
    }
    opened->size = opened->file.size();
    if (opened->size > MostLibraryBytes) {
        qWarning("Resource library %s is larger than %lld bytes and is not used", qPrintable(path),
                 static_cast<long long>(MostLibraryBytes));
        return false;
    }
    opened->data = opened->size > 0 ? opened->file.map(0, opened->size) : nullptr;
    opened->index = opened->data ? ReadRccIndex(opened->data, opened->size) : RccIndex{};
    if (!opened->index.valid) {
        qWarning("Resource library %s is damaged and is not used (%s)", qPrintable(path),
                 qPrintable(opened->index.problem.isEmpty() ? QStringLiteral("empty") : opened->index.problem));
        return false;
    }
    path_ = path;
    opened_ = std::move(opened);
    return true;
}

void ResourceLibrary::Release() {
    opened_.reset();  // unmaps and closes the file
    path_.clear();
}

QStringList ResourceLibrary::Names() const {
    QStringList names;
    if (!IsOpen()) return names;
    for (const RccEntry& entry : opened_->index.files) names << entry.name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool ResourceLibrary::Read(const QString& resourceFile, QByteArray& bytes) const {
    if (!IsOpen() || !IsPlainName(resourceFile)) return false;
    const std::vector<RccEntry>& files = opened_->index.files;
    auto read = [&](const RccEntry& entry) { return RccEntryBytes(opened_->data, opened_->size, entry, bytes); };
    for (const RccEntry& entry : files)
        if (entry.name == resourceFile) return read(entry);
    // Resource names are not case-sensitive, as they are in the libraries of the original system.
    for (const RccEntry& entry : files)
        if (entry.name.compare(resourceFile, Qt::CaseInsensitive) == 0) return read(entry);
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
