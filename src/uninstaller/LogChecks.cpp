/*
 * Holds the helpers behind the uninstaller's form: the Form_Load code reads the numopt.dat values
 * and checks the log's name, and the Form_Activate code splits the log into lines and decides
 * which ones pass and which name a file to delete. After the removal, the Timer1_Timer code looks
 * for files left behind and builds the clean-up batch file. Everything works on text that has
 * already been turned from the system's bytes, except the two readers, which take raw bytes and
 * convert each piece with FromAnsi.
 */
#include "uninstaller/LogChecks.h"
#include "platform/CommandInterpreter.h"
#include "runtime/AnsiText.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vornuns {

namespace CI = platform::CommandInterpreter;

// Only spaces are removed: tabs and other blanks stay at either end.
QString TrimBlanks(const QString& text) {
    int start = 0;
    int end = text.size();
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    while (end > start && text[end - 1] == QLatin1Char(' ')) --end;
    return text.mid(start, end - start);
}

// Values are separated by a comma or a line break, and reading stops after `count` values or at
// the end of the bytes, so fewer may come back. For example, `"1", 2 ,x` gives "1", "2" and "x".
QStringList ReadSequentialValues(const QByteArray& bytes, int count) {
    QStringList values;
    int i = 0;
    const int n = bytes.size();
    auto isEnd = [&](int k) { return bytes[k] == '\r' || bytes[k] == '\n'; };
    auto skipLineEnd = [&](int k) {
        if (bytes[k] == '\r' && k + 1 < n && bytes[k + 1] == '\n') return k + 2;
        return k + 1;
    };
    while (values.size() < count && i < n) {
        while (i < n && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
        if (i >= n) break;
        QByteArray value;
        if (bytes[i] == '"') {
            // A quote that is never closed takes the rest of the bytes as its value.
            const int close = bytes.indexOf('"', i + 1);
            const int stop = close < 0 ? n : close;
            value = bytes.mid(i + 1, stop - i - 1);
            i = stop < n ? stop + 1 : n;
            // Whatever follows the closing quote up to the separator is not part of the value.
            while (i < n && bytes[i] != ',' && !isEnd(i)) ++i;
        } else {
            int k = i;
            while (k < n && bytes[k] != ',' && !isEnd(k)) ++k;
            value = bytes.mid(i, k - i);
            while (value.endsWith(' ') || value.endsWith('\t')) value.chop(1);
            i = k;
        }
        // CR LF counts as one separator, so a blank line between values yields one empty value,
        // not two.
        if (i < n) i = bytes[i] == ',' ? i + 1 : skipLineEnd(i);
        values.append(rt::FromAnsi(value));
    }
    return values;
}

// Drops the last 12 characters (the log's own name) and keeps the trailing slash:
// "/home/u/app/abcdefgh.log" gives "/home/u/app/".
std::optional<QString> FolderOf(const QString& logPath) {
    if (logPath.size() < 12) return std::nullopt;
    return logPath.left(logPath.size() - 12);
}

// The character just before the last 12 must be the slash, and none of the last 12 may be one, so
// the name is exactly 12 characters long.
bool LogNameHasTwelveCharacters(const QString& logPath) {
    const int n = logPath.size();
    return n >= 13 && logPath[n - 13] == QLatin1Char('/') && !logPath.right(12).contains(QLatin1Char('/'));
}

// The name runs from character 22 up to the last four characters. A header of exactly 26
// characters gives an empty name, and a shorter one gives none.
std::optional<QString> GroupNameOf(const QString& headerLine) {
    if (headerLine.size() < 26) return std::nullopt;
    return headerLine.mid(22, headerLine.size() - 26);
}

// A line whose fourth-from-last character is not a dot has no three-letter type and passes here.
bool LogLinePasses(const QString& line, const QString& baseName) {
    if (line.size() < 4 || line[line.size() - 4] != QLatin1Char('.')) return true;
    const QString ext = line.right(3).toLower();
    const QString fileTail = line.right(12).toLower();
    // Programs and libraries pass only under the listed names, compared by their last 12
    // characters in lower case. The slash in "/vb40032.dll" makes that 11-character name match
    // only as a whole name.
    if (ext == QLatin1String("exe") || ext == QLatin1String("dll")) {
        const QStringList known = {QStringLiteral("marrowin.exe"), baseName.toLower() + QStringLiteral(".exe"),
                                   QStringLiteral("vudevozi.exe"), QStringLiteral("olepro32.dll"),
                                   QStringLiteral("/vb40032.dll")};
        return known.contains(fileTail);
    }
    // The family's data files, and those this program's own installation holds: the menu picture,
    // the help file, the fireworks film and the characters' files and drawings.
    static const QStringList dataTypes = {QStringLiteral("hyp"), QStringLiteral("wav"), QStringLiteral("wri"),
                                          QStringLiteral("spl"), QStringLiteral("opt"), QStringLiteral("hsc"),
                                          QStringLiteral("dat"), QStringLiteral("txt"), QStringLiteral("lst"),
                                          QStringLiteral("bmp"), QStringLiteral("chm"), QStringLiteral("mpg"),
                                          QStringLiteral("acs"), QStringLiteral("svg")};
    return dataTypes.contains(ext);
}

// CR, LF and CR LF each end a line. A final line without a break is kept, while a trailing break
// adds no empty line.
QStringList SplitLogLines(const QByteArray& bytes) {
    QStringList lines;
    const int n = bytes.size();
    int start = 0;
    int i = 0;
    while (i < n) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.append(rt::FromAnsi(bytes.mid(start, i - start)));
            i += (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) lines.append(rt::FromAnsi(bytes.mid(start)));
    return lines;
}

// Library lines are not deleted in the loop; the clean-up batch file handles them.
bool LineDeletesFile(const QString& line) {
    return !line.startsWith(QLatin1String("Created Directory")) && line.right(3).toLower() != QLatin1String("dll");
}

// The path is everything from the thirteenth character on.
QString LoggedPath(const QString& line) { return line.mid(12); }

// A path with a NUL or with a wildcard in its folder part counts as absent.
bool FilePresent(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : QStringLiteral("./");
    QString name = path.mid(slash + 1);
    if (folder.contains(QLatin1Char('*')) || folder.contains(QLatin1Char('?'))) return false;
    const bool pattern = name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    // A plain name counts only when QFileInfo reports an ordinary file.
    if (!pattern) return QFileInfo(path).isFile();
    // An empty name or "*.*" matches every file; other patterns are matched case-sensitively,
    // hidden files included.
    if (name.isEmpty() || name == QLatin1String("*.*")) name = QStringLiteral("*");
    const QDir dir(folder);
    if (!dir.exists()) return false;
    return !dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::CaseSensitive).isEmpty();
}

// Names are taken in sorted order and compared in lower case, and the two libraries are always
// passed over. An empty result means nothing else is left.
QString FirstFileLeft(const QString& folder, const QStringList& alsoPassOver) {
    QStringList passOver = {QStringLiteral("vb40032.dll"), QStringLiteral("olepro32.dll")};
    for (const QString& name : alsoPassOver) passOver.append(name.toLower());
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (!passOver.contains(name.toLower())) return name;
    return QString();
}

// A missing file or an invalid time gives "0:00". Only the hour and minute are kept, so files
// written at 9:05 on different days compare equal.
QString HourMinuteOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("0:00");
    const QDateTime modified = info.lastModified();
    if (!modified.isValid()) return QStringLiteral("0:00");
    return modified.toString(QStringLiteral("h:mm"));
}

// The libraries belong only when the uninstaller's program and vb40032.dll share that hour and
// minute, and neither gdi.exe nor mfc30.dll lies in the same folder.
bool LibrariesBelong(const CleanupPlaces& places) {
    if (!places.F) return false;
    const QString& f = *places.F;
    const QString exe = places.A + QLatin1Char('/') + places.BaseName + QStringLiteral(".exe");
    return HourMinuteOf(exe) == HourMinuteOf(f + QStringLiteral("vb40032.dll")) &&
           !FilePresent(f + QStringLiteral("gdi.exe")) && !FilePresent(f + QStringLiteral("mfc30.dll"));
}

namespace {

// A command that comes back empty is left out rather than written as a blank line.
void AddLine(QStringList& lines, const QString& line) {
    if (!line.isEmpty()) lines.append(line);
}

// One clean-up pass: the pause that lets the uninstaller end, its program file, the two
// libraries when they belong to the installation and lie outside the system's folder, and the
// program folder.
void writbat(QStringList& lines, const CleanupPlaces& p, bool librariesBelong) {
    for (int i = 0; i < 20; ++i) lines.append(QStringLiteral("Dir"));
    const QString del = QStringLiteral("del");
    AddLine(lines, CI::QuotedCommand(del, p.A + QLatin1Char('/') + p.BaseName + QStringLiteral(".exe")));
    // The libraries are deleted only when both F and F0 are known and F0, compared in lower case,
    // is not the system library folder.
    if (librariesBelong && p.F && p.F0 && p.F0->toLower() != QLatin1String(kSystemLibraryFolder)) {
        AddLine(lines, CI::QuotedCommand(del, *p.F + QStringLiteral("vb40032.dll")));
        AddLine(lines, CI::QuotedCommand(del, *p.F + QStringLiteral("olepro32.dll")));
    }
    if (p.F0) AddLine(lines, CI::QuotedCommand(QStringLiteral("RMDIR"), *p.F0));
}

}  // namespace

// The batch runs one pass and, if vb40032.dll is already gone, jumps to :Comp. Otherwise it runs a
// second identical pass. Either way it ends by deleting its own batch file.
QStringList CleanupBatchLines(const CleanupPlaces& places, bool librariesBelong) {
    QStringList lines;
    writbat(lines, places, librariesBelong);
    if (places.F)
        AddLine(lines, CI::QuotedCommand(QStringLiteral("IF NOT EXIST"), *places.F + QStringLiteral("vb40032.dll"),
                                         QStringLiteral(" GOTO :Comp")));
    writbat(lines, places, librariesBelong);
    lines.append(QStringLiteral(":Comp"));
    AddLine(lines, CI::QuotedCommand(QStringLiteral("del"), places.A + QLatin1Char('/') + places.BaseName +
                                                                QStringLiteral(".bat")));
    return lines;
}

}  // namespace vornuns
