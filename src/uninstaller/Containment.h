#pragma once
#include "platform/FolderHandle.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What keeps the removal inside its own installation: the uninstaller runs with the user's rights
// over the user's whole home, so every file it deletes or writes is first checked to lie in one
// of its two folders and then reached from that folder without following any link.
namespace vornuns {

// A file the log names, as the check found it: whether it lies in the program folder or directly
// in the uninstaller's own folder, the folders from that one down to the file's folder with links
// resolved, and the file's own name ("" when the path names no file).
struct CheckedFile {
    bool inProgramFolder = true;
    QStringList below;
    QString name;
};

// The two folders the removal may work in, found with their links resolved and opened once, when
// the log is checked: the program folder with every folder below it, and the uninstaller's own
// folder without the folders below it.
class RemovalFolders {
public:
    RemovalFolders() = default;
    RemovalFolders(const QString& programFolder, const QString& ownFolder);

    // The program folder exists, is not the root folder, and is open.
    bool Usable() const;
    const QString& RealProgramFolder() const { return program_; }
    const QString& RealOwnFolder() const { return own_; }

    // The check made when the log is read. None when the path may not be deleted: not absolute,
    // with a ".." part, more than the system can hold, or lying anywhere else (links resolved).
    // A file that is itself a link passes when it lies inside: deleting it removes only the link.
    std::optional<CheckedFile> Check(const QString& path) const;

    // The check made again as the file is deleted: its folder is opened from the checked folder,
    // one folder at a time, none of them a link, and the file deleted in it. A folder replaced by a
    // link since the first check stops it. The path is taken literally: a name with "*" or "?"
    // deletes nothing; a folder is never deleted. False when nothing was deleted.
    bool Delete(const CheckedFile& file) const;

    // The program folder itself, when it is empty.
    bool RemoveProgramFolderIfEmpty() const;
    // A new file in the uninstaller's own folder, in place of whatever had the name.
    bool WriteNewFileInOwnFolder(const QString& name, const QByteArray& bytes) const;

private:
    QString program_;
    QString own_;
    platform::FolderHandle programHandle_;
    platform::FolderHandle ownHandle_;
};

// True when no desktop entry of the group's folder starts a program (Exec) or names a working
// folder (Path) outside the real program folder, so that removing the group removes nothing of
// another program's. A group that does not exist passes; an entry that cannot be read does not.
bool GroupStaysInside(const QString& groupFolder, const QString& realProgramFolder);

}  // namespace vornuns
