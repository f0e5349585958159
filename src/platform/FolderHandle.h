#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

// File names as the system gives and takes them: bytes, which need not be text. A name that is
// turned into a QString and back may come out as another name (a byte that is no UTF-8 becomes
// U+FFFD), so whatever must reach the very same file keeps its bytes.
using NameList = QList<QByteArray>;

// True when the bytes come back unchanged from the program's conversion to text and back, so
// the text names the same file.
bool SurvivesAsText(const QByteArray& path);

// Which file a name led to, and what it held: the same file unchanged only while all of these are
// the same. A file put in the place of another (even one given the old one's number) or written
// over is told apart.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray contents;  // a hash of the bytes

    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && contents == o.contents;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
    // As one word for a command line, and back (none when the word is not one).
    QString ToText() const;
    static std::optional<FileIdentity> FromText(const QString& text);
};

// A folder held open by its descriptor and reached one folder at a time without following any
// link. Whatever is done in it by name stays in that very folder: a folder on the way that is
// replaced by a link later cannot send a deletion or a new file anywhere else.
class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // Opens the folder at `path` from the root (a relative path: from the current folder), one
    // name after the other; not open when any part is a link, not a folder, or missing.
    static FolderHandle Open(const QByteArray& path);
    // Opens the folder at `path`, following the links on the way, as the user's own settings
    // name it (the applications folder under a linked home). The folder is looked up once: from
    // then on this is that folder, whatever takes its path.
    static FolderHandle OpenFollowingLinks(const QByteArray& path);
    // Takes over a descriptor handed down by the program that started this one; not open when it
    // is no folder.
    static FolderHandle Adopt(int fd);
    // Opens the folders below this one likewise, one name after the other.
    FolderHandle OpenBelow(const NameList& names) const;

    // Where this folder lies now, links resolved; empty when it has no path any more.
    QByteArray RealPath() const;
    // A copy of the descriptor that a program started from here inherits (the caller closes it);
    // -1 when there is none.
    int CopyForChild() const;

    // The names in this folder ("." and ".." left out), in no particular order.
    NameList Names() const;
    // What has that name in this folder, the link itself where it is one.
    enum class Kind { None, Folder, Link, File, Other };  // File: an ordinary file
    Kind KindOf(const QByteArray& name) const;

    // Deletes the file or link of that name in this folder; a folder is never deleted, and a
    // link goes itself, never what it points to. False when nothing was deleted.
    bool DeleteFile(const QByteArray& name) const;
    // Removes the folder of that name in this folder when it is empty.
    bool RemoveEmptyFolder(const QByteArray& name) const;
    // Removes this very folder when it is empty and still has that name in the folder that holds
    // it now; whatever else has taken the name stays.
    bool RemoveItselfIfEmpty(const QByteArray& name) const;
    // Writes the bytes into a new file of that name: a file or link that has the name is deleted
    // first, and the file is created only when nothing has the name by then. False when it was not
    // written whole (a part written is deleted again). *written tells which file it became.
    bool WriteNewFile(const QByteArray& name, const QByteArray& bytes, FileIdentity* written = nullptr) const;
    // The whole of the ordinary file of that name, not through a link, and which file it was. Only
    // an ordinary file is opened and read: a pipe cannot block, a device cannot pour out without
    // end. None as well when it holds more than `maxBytes` (when that is not negative).
    std::optional<QByteArray> ReadFile(const QByteArray& name, FileIdentity* identity = nullptr,
                                       qint64 maxBytes = -1) const;

private:
    explicit FolderHandle(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The folder part and the last name of a path; trailing "/" are not part of the name.
void SplitPath(QByteArray path, QByteArray* folder, QByteArray* name);

// The same for a file or folder named by its path: the folders on the way are opened as above.
bool RemoveEmptyFolderWithoutLinks(const QByteArray& path);
std::optional<QByteArray> ReadFileWithoutLinks(const QByteArray& path, FileIdentity* identity = nullptr);

}  // namespace platform
