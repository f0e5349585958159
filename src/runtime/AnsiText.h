#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rt {

// Text files are 8-bit Windows-1252 on disk with CR LF line ends; they are converted to and
// from QString here, at the edge.

QString FromAnsi(const QByteArray& bytes);
// Characters that Windows-1252 cannot hold become '?' and *ok is set false.
QByteArray ToAnsi(const QString& text, bool* ok = nullptr);
// True when every character of the text can be stored; otherwise *bad is the first one that cannot.
bool IsAnsiRepresentable(const QString& text, QChar* bad = nullptr);

// Splits file contents into lines: a line ends at CR LF, at a lone CR or at a lone LF (no line
// of these files may hold a line break, and editors on Linux end lines with LF alone), a last
// line without an end is read, and a file that ends with a line end gives no further (empty)
// line.
QStringList SplitLines(const QByteArray& bytes);
// How many lines SplitLines would give.
qsizetype CountLines(const QByteArray& bytes);

// Reads a whole text file as lines. A missing file raises error 53; one that cannot be read, 75,
// and so does anything but an ordinary file (a folder, a named pipe, a device), which is never
// opened.
QStringList ReadLines(const QString& path);
QByteArray ReadAllBytes(const QString& path);

// Writes a whole file through a temporary file in the same folder and a rename, so that a
// failure leaves the old file whole. Where the folder refuses new files but the file itself may
// be written, the file is written in place, over its old bytes, and cut to its new length only
// once all are written; a write that fails there puts the old bytes back, so the file is again
// exactly as it was. A failure raises error 75 (76 when the folder is missing); a path that holds
// something other than an ordinary file is left alone (75).
void WriteWholeFile(const QString& path, const QByteArray& bytes);
// Each line followed by CR LF.
QByteArray JoinLines(const QStringList& lines);

// Appends one line and its CR LF to an existing ordinary file (53 when missing, 75 for anything
// else); when the file's last line has no line end, the missing CR LF is written first so the new
// line never joins the previous one. Returns the bytes it added. A write that fails (part-way,
// on a full disk) cuts the file back to the length it had, raises 75 and adds nothing.
QByteArray AppendLine(const QString& path, const QString& line);

}  // namespace rt
