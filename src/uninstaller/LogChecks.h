#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The uninstaller's work that needs no window: reading its two input files, checking the
// installation log, looking at and deleting files, and the lines of the clean-up batch file.
namespace vornuns {

// Trims leading and trailing blanks (spaces only, as the classic Trim does).
QString TrimBlanks(const QString& text);

// Values as the classic sequential input reads them: separated by commas or line ends, leading
// blanks skipped, a value in double quotes may hold commas and line ends. Reads at most `count`
// values; a file that ends early gives fewer.
QStringList ReadSequentialValues(const QByteArray& bytes, int count);

// The program folder F: the log's path without its 12-character file name, keeping the "/"
// before it; none when the path is shorter than that.
std::optional<QString> FolderOf(const QString& logPath);
// True when the log's own name, after its last "/", has exactly 12 characters, so that FolderOf
// gives the folder that holds it.
bool LogNameHasTwelveCharacters(const QString& logPath);

// The program group's name in the log's (trimmed) header: 22 characters of prefix, the name and
// 4 characters of suffix. None when the header is too short to hold them.
std::optional<QString> GroupNameOf(const QString& headerLine);

// A log line whose fourth-last character is "." names a file with a three-letter extension and
// must be one of the installation's programs or libraries or one of its data file types; every
// other line passes.
bool LogLinePasses(const QString& line, const QString& baseName);

// The log's lines: CR LF, a lone CR and a lone LF all end a line, so a log written on any system
// reads line by line; a last line without an end is read, and a log that ends with a line end
// gives no further (empty) line.
QStringList SplitLogLines(const QByteArray& bytes);

// A line for which the removal deletes a file: every line but "Created Directory" and those ending
// in "dll", which only the clean-up batch file may delete.
bool LineDeletesFile(const QString& line);
// The path such a line names: the line from its 13th character on.
QString LoggedPath(const QString& line);

// True when a directory listing of the path finds a file: a name with "*" or "?" matches as a
// pattern within its folder, a path ending in "/" finds any file in the folder.
bool FilePresent(const QString& path);

// The first file (by name) left in the folder other than the two shared libraries and the other
// given names, compared in lower case; "" when there is none.
QString FirstFileLeft(const QString& folder, const QStringList& alsoPassOver = {});

// The modification time of a file as "h:mm"; "0:00" when it cannot be read.
QString HourMinuteOf(const QString& path);

// Where the clean-up batch file works: A, the folder of the uninstaller's program file; the
// base name of its files; the program folder F with its closing "/" and F0, the same without it.
struct CleanupPlaces {
    QString A;
    QString BaseName;
    std::optional<QString> F;
    std::optional<QString> F0;
};

// The two shared libraries in F belong to the installation when the uninstaller's program file
// and F's "vb40032.dll" were written in the same minute of the day and F holds neither "gdi.exe"
// nor "mfc30.dll".
bool LibrariesBelong(const CleanupPlaces& places);

// The folder that holds the system's own shared libraries, which are never deleted.
inline constexpr char kSystemLibraryFolder[] = "/usr/lib";

// The lines of the clean-up batch file: a pass, the jump past the second pass when
// "vb40032.dll" is gone, the second pass, the label and the batch file's own deletion.
QStringList CleanupBatchLines(const CleanupPlaces& places, bool librariesBelong);

}  // namespace vornuns
