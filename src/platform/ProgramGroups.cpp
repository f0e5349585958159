#include "platform/ProgramGroups.h"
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

bool DeleteGroup(const QString& name) {
    if (!IsGroupFolderName(name)) return false;
    const QString path = ApplicationsFolder() + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (info.isSymLink()) return QFile::remove(path);  // the link goes, never what it points to
    if (!info.exists()) return true;
    if (!info.isDir()) return false;
    return QDir(path).removeRecursively();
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

}  // namespace ProgramGroups
}  // namespace platform
