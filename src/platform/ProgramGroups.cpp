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

// Called with a folder, a name in it and the name's path below the applications folder; false
// stops the walk.
using Visit = std::function<bool(const FolderHandle& folder, const QByteArray& name, const QString& path)>;

// Goes through the folder and the folders below it, one name at a time: each name is opened as a
// folder without following a link and gone into, then handed to `leftFolder`; whatever does not
// open so is a file or a link, handed to `entry` only when it is named as a desktop entry.
bool Walk(const FolderHandle& folder, const QString& path, int depth, const Visit& entry, const Visit& leftFolder) {
    for (const QByteArray& name : folder.Names()) {
        const QString entryPath = path + QLatin1Char('/') + QFile::decodeName(name);
        if (BeforeEachEntry()) BeforeEachEntry()(entryPath);
        const FolderHandle below = folder.OpenBelow({name});
        if (below.IsOpen()) {
            if (depth >= kMaxDepth) continue;
            if (!Walk(below, entryPath, depth + 1, entry, leftFolder)) return false;
            if (leftFolder && !leftFolder(folder, name, entryPath)) return false;
        } else if (IsDesktopEntryName(name) && !entry(folder, name, entryPath)) {
            return false;
        }
    }
    return true;
}

FolderHandle OpenApplications() { return FolderHandle::OpenFollowingLinks(QFile::encodeName(ApplicationsFolder())); }

bool DeleteGroup(const QString& name) {
    if (!IsGroupFolderName(name)) return false;
    if (!QFileInfo::exists(ApplicationsFolder())) return true;
    const FolderHandle apps = OpenApplications();
    const QByteArray group = QFile::encodeName(name);
    const FolderHandle folder = apps.OpenBelow({group});
    if (!folder.IsOpen()) {
        switch (apps.KindOf(group)) {
        case FolderHandle::Kind::None: return apps.IsOpen();
        case FolderHandle::Kind::Link: return apps.DeleteFile(group);  // the link goes, never what it points to
        default: return false;
        }
    }
    // What cannot go stays, and the rest still goes.
    const Visit deleteEntry = [](const FolderHandle& in, const QByteArray& entry, const QString&) {
        in.DeleteFile(entry);
        return true;
    };
    const Visit removeIfEmpty = [](const FolderHandle& in, const QByteArray& below, const QString&) {
        in.RemoveEmptyFolder(below);
        return true;
    };
    Walk(folder, name, 0, deleteEntry, removeIfEmpty);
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

bool EveryEntry(const QString& name, const EntryTest& test) {
    if (!IsGroupFolderName(name)) return false;
    const FolderHandle apps = OpenApplications();
    const QByteArray group = QFile::encodeName(name);
    const FolderHandle folder = apps.OpenBelow({group});
    if (!folder.IsOpen()) return apps.KindOf(group) == FolderHandle::Kind::None;
    const Visit read = [&test](const FolderHandle& in, const QByteArray& entry, const QString& path) {
        return test(path, in.ReadFile(entry, nullptr, kMaxEntryBytes));
    };
    return Walk(folder, name, 0, read, nullptr);
}

void SetBeforeEachEntry(std::function<void(const QString& path)> hook) { BeforeEachEntry() = std::move(hook); }

}  // namespace ProgramGroups
}  // namespace platform
