#pragma once
// Resource libraries: data files of named pictures (and sounds and lists) that lie beside the
// program or one folder up, so further card decks and backgrounds can be added or swapped without
// rebuilding the program. The file format is written down in docs/resource-libraries.md.
//
// A library is never kept open: each read opens it, takes what it needs and releases it at once,
// so a library file may be replaced while the program runs.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace vardle {

// What a read from a library came to.
enum class LibraryRead {
    Loaded,           // the resource was read (and decoded)
    LibraryMissing,   // no usable library file in any of the folders
    ResourceMissing,  // the library opened but does not hold the resource, or it does not decode
};

// "QelCards06A", "QelCards06A.dll" and "QelCards06A.rcc" all name the file "QelCards06A.rcc".
QString ResourceLibraryFileName(const QString& name);

// Folders searched for a library, in order: the program folder, then its parent. When the program
// folder stands in for an unwritable install folder, that install folder and its parent follow,
// and an installed copy's data folder (<prefix>/share/vardle) last.
QStringList ResourceLibraryFolders();

// One opened library. Moving hands the library over; destruction releases it.
class ResourceLibrary {
public:
    ResourceLibrary() = default;
    ~ResourceLibrary();
    ResourceLibrary(ResourceLibrary&& other) noexcept;
    ResourceLibrary& operator=(ResourceLibrary&& other) noexcept;
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    // Opens the library file at `path`; false (and stays closed) when it is missing or damaged.
    // The whole index is checked first, so a cut or damaged file is refused, never followed.
    bool Open(const QString& path);
    void Release();
    bool IsOpen() const { return opened_ != nullptr; }
    QString FilePath() const { return path_; }

    // The bytes of a resource by its stored name ("Ch06Med.png"); an exact name is found first,
    // then a name that differs only in letter case.
    bool Read(const QString& resourceFile, QByteArray& bytes) const;
    // The names the library holds.
    QStringList Names() const;

private:
    struct Opened;
    QString path_;
    std::unique_ptr<Opened> opened_;  // the mapped file and its checked index while open
};

// The largest library file that is opened; the real ones are a few megabytes.
constexpr qint64 MostLibraryBytes = qint64(1) << 30;

// Opens `name` by its bare file name in the program folder, then in the parent folder. The result
// is closed when neither holds a usable library. An empty name opens nothing.
ResourceLibrary OpenResourceLibrary(const QString& name);

// Open, read one resource, release. An empty library name reads the program's own compiled-in
// resources (":/" + resource file).
LibraryRead ReadLibraryResource(const QString& library, const QString& resourceFile, QByteArray& bytes);

// A picture stored as PNG ("<resource>.png") or JPEG ("<resource>.jpg"). On anything but Loaded
// the image is left null.
LibraryRead LoadLibraryPng(const QString& resource, const QString& library, QImage& image);
LibraryRead LoadLibraryJpeg(const QString& resource, const QString& library, QImage& picture);

}  // namespace vardle
