#include "uninstaller/Containment.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <climits>

namespace vornuns {
namespace {

// The real path of an absolute path: its deepest part that exists with its links resolved,
// followed by the parts that do not exist (they hold no link); "" when nothing of it exists.
QString RealPathOf(const QString& path) {
    QStringList missing;
    QString existing = QDir::cleanPath(path);
    for (;;) {
        const QString real = QFileInfo(existing).canonicalFilePath();
        if (!real.isEmpty()) {
            missing.prepend(real);
            return QDir::cleanPath(missing.join(QLatin1Char('/')));
        }
        if (existing == QLatin1String("/") || existing.isEmpty() || existing == QLatin1String(".")) return QString();
        const QFileInfo part(existing);
        missing.prepend(part.fileName());
        existing = part.path();
    }
}

// True when the real path is the folder itself or lies below it, at any depth.
bool IsInside(const QString& realPath, const QString& realFolder) {
    if (realPath.isEmpty() || realFolder.isEmpty()) return false;
    if (realFolder == QLatin1String("/")) return true;
    return realPath == realFolder || realPath.startsWith(realFolder + QLatin1Char('/'));
}

// An absolute path without a ".." part that the system can hold: no NUL, within the length limit
// of a path and of each name in it.
bool PlainAbsolutePath(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0))) return false;
    if (QFile::encodeName(path).size() >= PATH_MAX) return false;  // PATH_MAX counts the closing NUL
    for (const QString& name : path.split(QLatin1Char('/')))
        if (name == QLatin1String("..") || QFile::encodeName(name).size() > NAME_MAX) return false;
    return true;
}

// Such a path whose real path lies in the folder.
bool NamesInside(const QString& path, const QString& realFolder) {
    return PlainAbsolutePath(path) && IsInside(RealPathOf(path), realFolder);
}

}  // namespace

RemovalFolders::RemovalFolders(const QString& programFolder, const QString& ownFolder) {
    // The folders are opened by their real paths, which hold no link, so each is the very folder
    // that was checked.
    const QFileInfo program(programFolder);
    if (!programFolder.isEmpty() && program.isDir()) program_ = program.canonicalFilePath();
    if (!program_.isEmpty() && program_ != QLatin1String("/")) programHandle_ = platform::FolderHandle::Open(program_);
    const QFileInfo own(ownFolder);
    if (!ownFolder.isEmpty() && own.isDir()) own_ = own.canonicalFilePath();
    if (!own_.isEmpty()) ownHandle_ = platform::FolderHandle::Open(own_);
}

bool RemovalFolders::Usable() const { return programHandle_.IsOpen(); }

std::optional<CheckedFile> RemovalFolders::Check(const QString& path) const {
    if (path.isEmpty()) return CheckedFile{};  // names nothing
    if (!Usable() || !PlainAbsolutePath(path)) return std::nullopt;
    QStringList parts = path.split(QLatin1Char('/'));
    QString name = parts.takeLast();
    if (name == QLatin1String(".")) name.clear();  // the folder itself, no file
    const QString folder = RealPathOf(parts.join(QLatin1Char('/')) + QLatin1Char('/'));
    if (IsInside(folder, program_)) {
        const QStringList below = folder == program_ ? QStringList()
                                                     : folder.mid(program_.size() + 1).split(QLatin1Char('/'));
        return CheckedFile{true, below, name};
    }
    // The uninstaller's folder may be a home or download folder: only the files directly in it.
    if (!own_.isEmpty() && folder == own_) return CheckedFile{false, {}, name};
    return std::nullopt;
}

bool RemovalFolders::Delete(const CheckedFile& file) const {
    if (file.name.isEmpty() || file.name.contains(QLatin1Char('*')) || file.name.contains(QLatin1Char('?')))
        return false;
    const platform::FolderHandle& from = file.inProgramFolder ? programHandle_ : ownHandle_;
    return from.OpenBelow(file.below).DeleteFile(file.name);
}

bool RemovalFolders::RemoveProgramFolderIfEmpty() const {
    if (!Usable()) return false;
    const QFileInfo folder(program_);
    return platform::FolderHandle::Open(folder.path()).RemoveEmptyFolder(folder.fileName());
}

bool RemovalFolders::WriteNewFileInOwnFolder(const QString& name, const QByteArray& bytes) const {
    return ownHandle_.WriteNewFile(name, bytes);
}

namespace {

// A desktop entry's string value with its escapes (\s, \n, \t, \r, \\) turned into characters.
QString Unescaped(const QString& value) {
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar c = value[++i];
        if (c == QLatin1Char('s')) out += QLatin1Char(' ');
        else if (c == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (c == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (c == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (c == QLatin1Char('\\')) out += QLatin1Char('\\');
        else out += QLatin1Char('\\') + QString(c);
    }
    return out;
}

// The program an Exec value starts: its first word, which double quotes may hold together (inside
// them a backslash takes the next '"', '`', '$' or '\' literally).
QString ProgramOfExec(const QString& exec) {
    int i = 0;
    while (i < exec.size() && exec[i] == QLatin1Char(' ')) ++i;
    QString word;
    if (i < exec.size() && exec[i] == QLatin1Char('"')) {
        for (++i; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size() &&
                QStringLiteral("\"`$\\").contains(exec[i + 1]))
                ++i;
            word += exec[i];
        }
        return word;
    }
    while (i < exec.size() && exec[i] != QLatin1Char(' ')) word += exec[i++];
    return word;
}

// True when no line of the entry starts or names as working folder anything outside.
bool EntryStaysInside(const QByteArray& bytes, const QString& realProgramFolder) {
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('[')) || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = Unescaped(line.mid(eq + 1).trimmed());
        QString named;
        if (key == QLatin1String("Exec")) named = ProgramOfExec(value);
        else if (key == QLatin1String("Path")) named = value;
        if (!named.isEmpty() && !NamesInside(named, realProgramFolder)) return false;
    }
    return true;
}

}  // namespace

bool GroupStaysInside(const QString& groupFolder, const QString& realProgramFolder) {
    if (!QFileInfo(groupFolder).isDir()) return true;
    QDirIterator it(groupFolder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile entry(it.next());
        if (!entry.open(QIODevice::ReadOnly)) return false;
        if (!EntryStaysInside(entry.readAll(), realProgramFolder)) return false;
    }
    return true;
}

}  // namespace vornuns
