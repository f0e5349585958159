#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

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
    static FolderHandle Open(const QString& path);
    // Opens the folders below this one likewise, one name after the other.
    FolderHandle OpenBelow(const QStringList& names) const;

    // Deletes the file or link of that name in this folder; a folder is never deleted, and a
    // link goes itself, never what it points to. False when nothing was deleted.
    bool DeleteFile(const QString& name) const;
    // Removes the folder of that name in this folder when it is empty.
    bool RemoveEmptyFolder(const QString& name) const;
    // Writes the bytes into a new file of that name: a file or link that has the name is deleted
    // first, and the file is created only when nothing has the name by then. False when it was not
    // written whole (a part written is deleted again).
    bool WriteNewFile(const QString& name, const QByteArray& bytes) const;

private:
    explicit FolderHandle(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The same for a file or folder named by its path: the folders on the way are opened as above.
bool DeleteFileWithoutLinks(const QString& path);
bool RemoveEmptyFolderWithoutLinks(const QString& path);

}  // namespace platform
