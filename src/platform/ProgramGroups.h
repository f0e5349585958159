#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace platform {

// Program Manager's groups on the Linux desktop: a group is a folder of desktop entries in the
// user's applications folder ($XDG_DATA_HOME/applications, by default ~/.local/share/applications).
// Programs talk to it as to Program Manager, through a DDE conversation on the topic
// "ProgMan|Progman" that carries execute commands.
namespace ProgramGroups {

inline constexpr char kLinkTopic[] = "ProgMan|Progman";

// The user's applications folder, without a trailing "/".
QString ApplicationsFolder();

// True when the name can stand for one group folder: not empty, not "." and without "/", ".."
// or NUL, so that it never reaches outside the applications folder.
bool IsGroupFolderName(const QString& name);

// One DDE conversation with the given topic that sends one execute command. The only command
// understood is "[deleteGroup(name)]": it removes the group's desktop entries (".desktop" and
// ".directory" files) at any depth and the folders they leave empty, the group's folder too; any
// other file stays, and so do the folders that hold it. The group is gone through from the
// applications folder one name at a time without following a link: a link met anywhere is never
// followed (a group that is itself a link loses the link). A group that does not exist is passed
// over. Returns false when no one answers the topic, the command is not understood or the group's
// folder is still there.
bool Execute(const QString& linkTopic, const QString& command);

// Far larger than any desktop entry; a larger one is not read.
inline constexpr qint64 kMaxEntryBytes = 1 << 20;

// Called with a desktop entry's path below the applications folder and its bytes: none when it is
// not an ordinary file (a link, a pipe, a device), is larger than kMaxEntryBytes or cannot be read.
using EntryTest = std::function<bool(const QString& path, const std::optional<QByteArray>& bytes)>;

// Hands each desktop entry that "[deleteGroup(name)]" would remove to `test`, one at a time, until
// it returns false. The group is gone through as that removal goes through it, held folder by
// held folder without following a link, and only ordinary files are read. False when `test`
// returned false, or when the group is no folder of its own (a link, a file); true when there
// is no such group.
bool EveryEntry(const QString& name, const EntryTest& test);

// For tests: called with each name in the group (its path below the applications folder) just
// before the removal looks at it, so that a test can change the folder meanwhile.
void SetBeforeEachEntry(std::function<void(const QString& path)> hook);

}  // namespace ProgramGroups
}  // namespace platform
