#pragma once
#include <QString>

namespace platform {

// Program Manager's groups on the Linux desktop: a group is a folder of .desktop entries in the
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
// understood is "[deleteGroup(name)]": it removes the group's folder and everything in it; a
// group that does not exist is passed over. Returns false when no one answers the topic, the
// command is not understood or the group could not be removed.
bool Execute(const QString& linkTopic, const QString& command);

}  // namespace ProgramGroups
}  // namespace platform
