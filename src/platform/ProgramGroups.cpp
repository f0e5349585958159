#include "platform/ProgramGroups.h"
#include "platform/FolderHandle.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace ProgramGroups {

QString ApplicationsFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data)) data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/applications"));
}

bool IsGroupFolderName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

namespace {

// Far deeper than any menu group; what lies below stays.
constexpr int kMaxDepth = 32;

std::function<void(const QString&)>& BeforeEachEntry() {
    static std::function<void(const QString&)> hook;
    return hook;
}

bool IsDesktopEntryName(const QByteArray& name) { return name.endsWith(".desktop") || name.endsWith(".directory"); }

// Deletes the desktop entries in the folder and below it, and removes the folders left empty.
// Each name is opened as a folder without following a link; whatever does not open so is a file
// or a link, which goes only when it is a desktop entry.
void RemoveDesktopEntries(const FolderHandle& folder, const QString& path, int depth) {
    for (const QByteArray& name : folder.Names()) {
        const QString entryPath = path + QLatin1Char('/') + QFile::decodeName(name);
        if (BeforeEachEntry()) BeforeEachEntry()(entryPath);
        const FolderHandle below = folder.OpenBelow({name});
        if (below.IsOpen()) {
            if (depth >= kMaxDepth) continue;
            RemoveDesktopEntries(below, entryPath, depth + 1);
            folder.RemoveEmptyFolder(name);
        } else if (IsDesktopEntryName(name)) {
            folder.DeleteFile(name);
        }
    }
}

bool DeleteGroup(const QString& name) {
    if (!IsGroupFolderName(name)) return false;
    const QString applications = ApplicationsFolder();
    if (!QFileInfo::exists(applications)) return true;
    const FolderHandle apps = FolderHandle::OpenFollowingLinks(QFile::encodeName(applications));
    const QByteArray group = QFile::encodeName(name);
    const FolderHandle folder = apps.OpenBelow({group});
    if (!folder.IsOpen()) {
        switch (apps.KindOf(group)) {
        case FolderHandle::Kind::None: return apps.IsOpen();
        case FolderHandle::Kind::Link: return apps.DeleteFile(group);  // the link goes, never what it points to
        default: return false;
        }
    }
    RemoveDesktopEntries(folder, name, 0);
    return apps.RemoveEmptyFolder(group);
}

}  // namespace

bool Execute(const QString& linkTopic, const QString& command) {
    if (linkTopic.compare(QLatin1String(kLinkTopic), Qt::CaseInsensitive) != 0) return false;
    static const QString open = QStringLiteral("[deleteGroup(");
    static const QString close = QStringLiteral(")]");
    if (!command.startsWith(open, Qt::CaseInsensitive) || !command.endsWith(close) ||
        command.size() < open.size() + close.size())
        return false;
    return DeleteGroup(command.mid(open.size(), command.size() - open.size() - close.size()));
}

void SetBeforeEachEntry(std::function<void(const QString& path)> hook) { BeforeEachEntry() = std::move(hook); }

}  // namespace ProgramGroups
}  // namespace platform
