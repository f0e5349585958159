#include "uninstaller/Containment.h"
#include "platform/ProgramGroups.h"
#include <QFile>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace vornuns {
namespace {

// The real path of an existing file or folder, links resolved; empty when it does not exist.
QByteArray Resolved(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0')) return QByteArray();
    char* real = ::realpath(path.constData(), nullptr);
    if (!real) return QByteArray();
    const QByteArray out(real);
    std::free(real);
    return out;
}

// The real path of an absolute path: its deepest part that exists with its links resolved,
// followed by the parts that do not exist (they hold no link); empty when nothing of it exists.
QByteArray RealPathOf(const QByteArray& path) {
    platform::NameList missing;
    QByteArray existing = path;
    while (existing.size() > 1 && existing.endsWith('/')) existing.chop(1);
    for (;;) {
        const QByteArray real = Resolved(existing);
        if (!real.isEmpty()) {
            QByteArray out = real;
            for (const QByteArray& name : missing)
                if (!name.isEmpty() && name != ".") out += (out.endsWith('/') ? "" : "/") + name;
            return out;
        }
        const qsizetype slash = existing.lastIndexOf('/');
        if (slash <= 0) return QByteArray();
        missing.prepend(existing.mid(slash + 1));
        existing = existing.left(slash);
    }
}

// True when the real path is the folder itself or lies below it, at any depth.
bool IsInside(const QByteArray& realPath, const QByteArray& realFolder) {
    if (realPath.isEmpty() || realFolder.isEmpty()) return false;
    if (realFolder == "/") return true;
    return realPath == realFolder || realPath.startsWith(realFolder + '/');
}

// An absolute path without a ".." part that the system can hold: no NUL, within the length limit
// of a path and of each name in it.
bool PlainAbsolutePath(const QByteArray& path) {
    if (!path.startsWith('/') || path.contains('\0')) return false;
    if (path.size() >= PATH_MAX) return false;  // PATH_MAX counts the closing NUL
    for (const QByteArray& name : path.split('/'))
        if (name == ".." || name.size() > NAME_MAX) return false;
    return true;
}

// Such a path whose real path lies in the folder.
bool NamesInside(const QString& path, const QByteArray& realFolder) {
    const QByteArray bytes = QFile::encodeName(path);
    return PlainAbsolutePath(bytes) && IsInside(RealPathOf(bytes), realFolder);
}

// A path that the clean-up batch file and the messages can name: text that comes back as the same
// bytes, on one line.
bool WritableAsLine(const QByteArray& path) {
    return platform::SurvivesAsText(path) && !path.contains('\r') && !path.contains('\n');
}

std::optional<QByteArray>& UserDatabaseLines() {
    static std::optional<QByteArray> lines;
    return lines;
}

// The home folder of every user the user database knows.
QList<QByteArray> UserHomes() {
    QList<QByteArray> homes;
    if (!UserDatabaseLines()) {
        ::setpwent();
        while (const passwd* user = ::getpwent()) homes << QByteArray(user->pw_dir);
        ::endpwent();
        return homes;
    }
    QByteArray lines = *UserDatabaseLines();
    if (lines.isEmpty()) return homes;
    if (FILE* file = ::fmemopen(lines.data(), static_cast<size_t>(lines.size()), "r")) {
        while (const passwd* user = ::fgetpwent(file)) homes << QByteArray(user->pw_dir);
        std::fclose(file);
    }
    return homes;
}

// The home folders, real: the one the environment names, the running user's, and every other
// user's (an uninstaller run as root must not take another user's home for an installation).
QList<QByteArray> RealHomes() {
    QList<QByteArray> homes;
    if (const char* env = std::getenv("HOME")) homes << Resolved(env);
    if (const passwd* user = ::getpwuid(::getuid())) homes << Resolved(user->pw_dir);
    for (const QByteArray& home : UserHomes()) homes << Resolved(home);
    return homes;
}

// A folder that holds far more than one installation: the root, a folder directly under it
// ("/tmp", "/home", "/opt"), a user's home or a folder above it.
bool HoldsMoreThanAnInstallation(const QByteArray& realFolder) {
    if (realFolder.lastIndexOf('/') <= 0) return true;
    for (const QByteArray& home : RealHomes())
        if (!home.isEmpty() && IsInside(home, realFolder)) return true;
    return false;
}

}  // namespace

void SetUserDatabase(const std::optional<QByteArray>& passwdLines) { UserDatabaseLines() = passwdLines; }

RemovalFolders::RemovalFolders(const QByteArray& programFolder, const QByteArray& ownFolder) {
    // Each folder is looked up by its path once, here: what is checked, read, deleted and written
    // from then on is in that very folder, whatever takes its path meanwhile. Its real path is
    // where the folder itself lies now.
    if (WritableAsLine(programFolder)) {
        platform::FolderHandle held = platform::FolderHandle::OpenFollowingLinks(programFolder);
        const QByteArray real = held.RealPath();
        if (!real.isEmpty() && WritableAsLine(real) && !HoldsMoreThanAnInstallation(real)) {
            programHandle_ = std::move(held);
            program_ = real;
        }
    }
    if (ownFolder.isEmpty()) return;
    platform::FolderHandle held = platform::FolderHandle::OpenFollowingLinks(ownFolder);
    const QByteArray real = held.RealPath();
    ownRefused_ = !WritableAsLine(ownFolder) || !WritableAsLine(real);
    if (ownRefused_ || real.isEmpty()) return;
    ownHandle_ = std::move(held);
    own_ = real;
    ownHoldsMore_ = HoldsMoreThanAnInstallation(real);
}

bool RemovalFolders::Usable() const { return programHandle_.IsOpen() && !ownRefused_; }

bool RemovalFolders::HoldsFile(const QByteArray& name) const {
    return programHandle_.KindOf(name) == platform::FolderHandle::Kind::File;
}

std::optional<QByteArray> RemovalFolders::ReadFile(const QByteArray& name) const { return programHandle_.ReadFile(name); }

QString RemovalFolders::RealProgramFolder() const { return QFile::decodeName(program_); }
QString RemovalFolders::RealOwnFolder() const { return QFile::decodeName(own_); }

std::optional<CheckedFile> RemovalFolders::Check(const QString& path) const {
    if (path.isEmpty()) return CheckedFile{};  // names nothing
    const QByteArray bytes = QFile::encodeName(path);
    if (!Usable() || !PlainAbsolutePath(bytes)) return std::nullopt;
    platform::NameList parts = bytes.split('/');
    QByteArray name = parts.takeLast();
    if (name == ".") name.clear();  // the folder itself, no file
    const QByteArray folder = RealPathOf(parts.join('/') + '/');
    if (IsInside(folder, program_)) {
        const platform::NameList below = folder == program_ ? platform::NameList()
                                                            : folder.mid(program_.size() + 1).split('/');
        return CheckedFile{true, below, name};
    }
    // The uninstaller's folder may be a download folder: only the files directly in it.
    if (!own_.isEmpty() && !ownHoldsMore_ && folder == own_) return CheckedFile{false, {}, name};
    return std::nullopt;
}

bool RemovalFolders::Delete(const CheckedFile& file) const {
    if (file.name.isEmpty() || file.name.contains('*') || file.name.contains('?')) return false;
    const platform::FolderHandle& from = file.inProgramFolder ? programHandle_ : ownHandle_;
    return from.OpenBelow(file.below).DeleteFile(file.name);
}

bool RemovalFolders::RemoveProgramFolderIfEmpty() const {
    return Usable() && programHandle_.RemoveItselfIfEmpty(program_.mid(program_.lastIndexOf('/') + 1));
}

QList<platform::CommandInterpreter::HeldFolder> RemovalFolders::HeldForBatch() const {
    return {{RealOwnFolder(), &ownHandle_}, {RealProgramFolder(), &programHandle_}};
}

bool RemovalFolders::WriteNewFileInOwnFolder(const QString& name, const QByteArray& bytes,
                                             platform::FileIdentity* written) const {
    const QByteArray nameBytes = QFile::encodeName(name);
    platform::FileIdentity made;
    if (!ownHandle_.WriteNewFile(nameBytes, bytes, &made)) return false;
    platform::FileIdentity found;
    if (platform::ReadFileWithoutLinks(own_ + '/' + nameBytes, &found) && found == made) {
        if (written) *written = made;
        return true;
    }
    // The folder no longer lies where it was checked (it was moved, and something else may stand
    // there): the file could not be run from there, so it is taken back.
    if (ownHandle_.ReadFile(nameBytes, &found) && found == made) ownHandle_.DeleteFile(nameBytes);
    return false;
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

bool SeparatesArguments(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// A character that an Exec word may hold only in quotes, or that some launcher reads otherwise.
bool Unreadable(QChar c) {
    return c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F ||
           QStringLiteral("\"'\\><~|&;$*?#()`").contains(c);
}

// True when the entry names nothing outside the program folder (no Exec or Path of any of its
// groups, actions too, lies elsewhere) and, for a ".desktop" entry, starts a program of the
// installation: its main group has an Exec, is of the type Application and is not started over
// D-Bus instead. An entry that starts nothing (a link to a page, a menu folder) may well be
// another program's. An entry that is not UTF-8 text cannot be read as a desktop reads it.
bool EntryBelongs(const QString& path, const QByteArray& bytes, const QByteArray& realProgramFolder) {
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) return false;
    const bool launcher = path.endsWith(QLatin1String(".desktop"));
    bool startsOwn = false;
    QString group;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            group = line.trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = Unescaped(line.mid(eq + 1).trimmed());
        const bool main = group == QLatin1String("[Desktop Entry]");
        if (launcher && main && ((key == QLatin1String("Type") && value != QLatin1String("Application")) ||
                                 (key == QLatin1String("DBusActivatable") && value == QLatin1String("true"))))
            return false;
        std::optional<QString> named;
        if (key == QLatin1String("Exec")) named = ProgramOfExec(value);
        else if (key == QLatin1String("Path")) named = value;
        else continue;
        if (!named) return false;
        if (named->isEmpty()) continue;
        if (!NamesInside(*named, realProgramFolder)) return false;
        if (main && key == QLatin1String("Exec")) startsOwn = true;
    }
    return !launcher || startsOwn;
}

}  // namespace

std::optional<QString> ProgramOfExec(const QString& exec) {
    int i = 0;
    while (i < exec.size() && SeparatesArguments(exec[i])) ++i;
    QString word;
    if (i < exec.size() && exec[i] == QLatin1Char('"')) {
        for (++i; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\')) {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec[i + 1])) return std::nullopt;
                ++i;
            }
            word += exec[i];
        }
        if (i == exec.size()) return std::nullopt;  // no closing quote
        ++i;
        if (i < exec.size() && !SeparatesArguments(exec[i])) return std::nullopt;
        return word;
    }
    for (; i < exec.size() && !SeparatesArguments(exec[i]); ++i) {
        if (Unreadable(exec[i])) return std::nullopt;
        word += exec[i];
    }
    return word;
}

bool GroupBelongs(const QString& groupName, const QString& realProgramFolder) {
    const QByteArray realFolder = QFile::encodeName(realProgramFolder);
    return platform::ProgramGroups::EveryEntry(
        groupName, [&realFolder](const QString& path, const std::optional<QByteArray>& bytes) {
            return bytes && EntryBelongs(path, *bytes, realFolder);
        });
}

}  // namespace vornuns
