#pragma once
#include "platform/CommandInterpreter.h"
#include "platform/FolderHandle.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// What keeps the removal inside its own installation: the uninstaller runs with the user's rights
// over the user's whole home, so every file it deletes or writes is first checked to lie in one
// of its two folders and then reached from that folder without following any link. Paths stay
// the bytes the system gives from the check to the deletion: a name turned into text and back
// could name another file.
namespace vornuns {

// A file the log names, as the check found it: whether it lies in the program folder or directly
// in the uninstaller's own folder, the folders from that one down to the file's folder with links
// resolved, and the file's own name ("" when the path names no file).
struct CheckedFile {
    bool inProgramFolder = true;
    platform::NameList below;
    QByteArray name;
};

// The two folders the removal may work in, each looked up by its path once (links on the way
// followed) and held from then on: the program folder with every folder below it, which holds the
// log and numopt.dat, and the uninstaller's own folder without the folders below it.
class RemovalFolders {
public:
    RemovalFolders() = default;
    // The folders as the system names them (bytes); an empty own folder means none.
    RemovalFolders(const QByteArray& programFolder, const QByteArray& ownFolder);

    // Both folders can be worked in: the program folder exists, is open, and is neither a folder
    // that holds much more than one installation (the root, a folder directly under it, a user's
    // home or a folder above it) nor named by anything but plain text on one line; the
    // uninstaller's own folder too is plain text on one line.
    bool Usable() const;
    // An ordinary file of that name lies in the program folder (a link is none).
    bool HoldsFile(const QByteArray& name) const;
    // The whole of that ordinary file in the program folder, read without following a link.
    std::optional<QByteArray> ReadFile(const QByteArray& name) const;
    // The real paths, which the clean-up batch file names.
    QString RealProgramFolder() const;
    QString RealOwnFolder() const;

    // The check made when the log is read. None when the path may not be deleted: not absolute,
    // with a ".." part, more than the system can hold, or lying anywhere else (links resolved).
    // A file that is itself a link passes when it lies inside: deleting it removes only the link.
    // Files directly in the uninstaller's own folder pass only when that folder is not one that
    // holds much more (as above).
    std::optional<CheckedFile> Check(const QString& path) const;

    // The check made again as the file is deleted: its folder is opened from the checked folder,
    // one folder at a time, none of them a link, and the file deleted in it. A folder replaced by a
    // link since the first check stops it. The path is taken literally: a name with "*" or "?"
    // deletes nothing; a folder is never deleted. False when nothing was deleted.
    bool Delete(const CheckedFile& file) const;

    // The program folder itself, when it is empty and still where it was found.
    bool RemoveProgramFolderIfEmpty() const;
    // The two folders as the clean-up batch file names them (by their real paths), held, so that
    // it works in these very folders.
    QList<platform::CommandInterpreter::HeldFolder> HeldForBatch() const;
    // A new file in the uninstaller's own folder, in place of whatever had the name, written
    // through the folder held since the check. True only when the file was written and its own
    // folder's real path, gone down without links, still leads to it, so that whoever opens it
    // by that path (and checks it is `written`) finds this very file.
    bool WriteNewFileInOwnFolder(const QString& name, const QByteArray& bytes, platform::FileIdentity* written) const;

private:
    QByteArray program_;  // real paths; empty when not usable
    QByteArray own_;
    bool ownRefused_ = false;
    bool ownHoldsMore_ = false;
    platform::FolderHandle programHandle_;
    platform::FolderHandle ownHandle_;
};

// True when the program group of that name is the installation's: each of its desktop entries
// is an ordinary file that starts (Exec) a program in the real program folder and names nothing
// outside it (no Exec or Path of an action, no working folder elsewhere); an entry that starts
// nothing (no Exec, a link to a page, one started over D-Bus) keeps the group, as does any other
// kind of entry (a link, a pipe, a device) or one that cannot be read. A group that does not
// exist passes.
bool GroupBelongs(const QString& groupName, const QString& realProgramFolder);

// For tests: the user database, whose home folders are refused as above, as the lines of a
// passwd file; none (the default) for the system's own.
void SetUserDatabase(const std::optional<QByteArray>& passwdLines);

// The program an Exec value starts, read as desktops read it: split at blanks, tabs and line
// breaks, a word in double quotes held together (inside, a backslash takes the next '"', '`', '$'
// or '\' literally). None when the value cannot be read that way (an open quote, a quote glued to
// more text, a character a launcher's shell would read, another kind of space).
std::optional<QString> ProgramOfExec(const QString& exec);

}  // namespace vornuns
