/*
 * Splits spelling and quiz list lines into their fields and joins them back, finds list folders
 * and files, and reads, rewrites and appends list files through the rt runtime helpers. Each line
 * reader rests on FindSeparators, which records where the underscores fall. The game and editor
 * quiz readers differ only in how many underscores they require and in what they take after the
 * fifth. Every write checks the entry count and runs CheckListText on its lines, raising through
 * rt::Raise before any byte reaches disk. Reads check only the count.
 */
#include "lists/ListFiles.h"
#include "runtime/AnsiText.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include <QFileInfo>
#include <QLocale>

namespace lists {
namespace {

// Both line formats split and compose on this one character, so a field that contains it reads
// back as more fields than were written.
constexpr QChar kSep = QLatin1Char('_');

// Positions of the first `count` separators, each searched from just after the one before;
// fewer when the line has fewer.
int FindSeparators(const QString& line, int count, std::array<int, 6>& at) {
    // The array has six slots, so count must not exceed 6. For "Q_a_b_c_d_2_" and count 6, at
    // becomes {1,3,5,7,9,11} and 6 is returned.
    int found = 0;
    int from = 0;
    while (found < count) {
        const int p = line.indexOf(kSep, from);
        if (p < 0) break;
        at[found++] = p;
        from = p + 1;
    }
    return found;
}

// Both separators are excluded, so adjacent separators (b == a + 1) give an empty field.
QString Between(const QString& line, int a, int b) { return line.mid(a + 1, b - a - 1); }

// Exactly MaxEntries passes; only a larger count raises.
void CheckCount(qsizetype entries, const QString& path) {
    if (entries > MaxEntries) rt::Raise(rt::errOverflow, QString(), path);
}

// Stops at the first refused line, so the error carries the reason for that line alone, with its
// trailing blank trimmed.
void CheckLines(const QStringList& lines, const QString& path) {
    for (const QString& line : lines) {
        const QString why = CheckListText(line);
        if (!why.isEmpty()) rt::Raise(rt::errInvalidArgument, why.trimmed(), path);
    }
}

}  // namespace

// Quiz is the only other kind, so every kind but Spelling maps to the quiz folder.
QString ListFolder(ListKind kind) {
    return rt::ProgramPath(kind == ListKind::Spelling ? QStringLiteral("Lists") : QStringLiteral("QList"));
}

QString ListPath(ListKind kind, const QString& name) {
    const QString why = rt::CheckPlainFileName(name);
    if (!why.isEmpty()) rt::Raise(rt::errBadFileName, why.trimmed(), name);
    return rt::ResolveIn(ListFolder(kind), name);
}

// Without an underscore the whole line is the word. "cat_k_at" gives the word "cat" and the
// pronunciation "k_at".
SpellingEntry SplitSpellingLine(const QString& line) {
    const int p = line.indexOf(kSep);
    if (p < 0) return {line, QString()};
    return {line.left(p), line.mid(p + 1)};
}

QString ComposeSpellingLine(const QString& word, const QString& pronunciation) {
    return pronunciation.isEmpty() ? word : word + kSep + pronunciation;
}

// Only five separators are needed, and no closing underscore is required. For "Q_a_b_c_d_3", at is
// {1,3,5,7,9}, digitAt is 10 and correct becomes 3.
std::optional<GameQuizLine> SplitQuizLineForGame(const QString& line) {
    std::array<int, 6> at{};
    if (FindSeparators(line, 5, at) < 5) return std::nullopt;
    const int digitAt = at[4] + 1;
    // A line that ends at its fifth underscore has no digit to read.
    if (digitAt >= line.size()) return std::nullopt;
    const QChar digit = line.at(digitAt);
    if (digit < QLatin1Char('0') || digit > QLatin1Char('9')) return std::nullopt;
    GameQuizLine q;
    q.question = line.left(at[0]);
    for (int k = 0; k < 4; ++k) q.answers[k] = Between(line, at[k], at[k + 1]);
    q.correct = digit.unicode() - '0';
    return q;
}

// The number field may be any text, even empty or several characters, as long as the sixth
// separator exists.
std::optional<QuizRow> SplitQuizLineForEditor(const QString& line) {
    std::array<int, 6> at{};
    if (FindSeparators(line, 6, at) < 6) return std::nullopt;
    QuizRow row;
    row.question = line.left(at[0]);
    for (int k = 0; k < 4; ++k) row.answers[k] = Between(line, at[k], at[k + 1]);
    row.number = Between(line, at[4], at[5]);
    return row;
}

// For "Q_a_b_c_d_2_extra" this gives "extra", and appending it to ComposeQuizLine's output for the
// same row rebuilds the whole line.
QString QuizLineRest(const QString& line) {
    std::array<int, 6> at{};
    if (FindSeparators(line, 6, at) < 6) return QString();
    return line.mid(at[5] + 1);
}

// The result always ends in a separator. When no field holds an underscore, it splits back into
// the same row, and the game reads the first character of number as its digit.
QString ComposeQuizLine(const QuizRow& row) {
    QString line = row.question + kSep;
    for (const QString& a : row.answers) line += a + kSep;
    return line + row.number + kSep;
}

QString CheckListText(const QString& text) {
    // CR and LF each end a line when the file is read back, so either would split the entry.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return QStringLiteral("A list entry cannot contain a line break. ");
    // bad receives the first character that cannot be stored. For a surrogate, the message quotes
    // the two-unit pair so the whole character shows.
    QChar bad;
    if (!rt::IsAnsiRepresentable(text, &bad))
        return QStringLiteral("The character \"%1\" cannot be stored in a list. Please use another character. ")
            .arg(bad.isSurrogate() ? text.mid(text.indexOf(bad), 2) : QString(bad));
    return QString();
}

QString CheckRoom(ListKind kind, qsizetype entries) {
    // This refuses at exactly MaxEntries, one below where CheckCount raises, so a list let through
    // here stays readable after one more entry.
    if (entries < MaxEntries) return QString();
    // English grouping formats the limit as "32,767".
    const QString most = QLocale(QLocale::English).toString(MaxEntries);
    if (kind == ListKind::Spelling) return QStringLiteral("The list is full: a spelling list can hold at most %1 words. ").arg(most);
    return QStringLiteral("The quiz is full: a quiz can hold at most %1 questions. ").arg(most);
}

qsizetype CountEntries(const QByteArray& bytes) { return rt::CountLines(bytes); }

QStringList ReadListFile(const QString& path) { return ListLines(ReadListBytes(path), path); }

QStringList ListLines(const QByteArray& bytes, const QString& path) {
    QStringList lines = rt::SplitLines(bytes);
    CheckCount(lines.size(), path);
    return lines;
}

QByteArray ReadListBytes(const QString& path) { return rt::ReadAllBytes(path); }

// The count and every line are validated before the single whole-file write. The returned bytes
// are exactly what rt::JoinLines built.
QByteArray WriteListFile(const QString& path, const QStringList& lines) {
    CheckCount(lines.size(), path);
    CheckLines(lines, path);
    const QByteArray bytes = rt::JoinLines(lines);
    rt::WriteWholeFile(path, bytes);
    return bytes;
}

QByteArray AppendListLine(const QString& path, const QString& line) {
    // The line check comes first, then the file checks, then the count of what is on disk now, so
    // every refusal happens before rt::AppendLine touches the file.
    CheckLines({line}, path);
    const QFileInfo info(path);
    if (!info.exists()) rt::Raise(rt::errFileNotFound, QString(), path);
    if (info.isDir()) rt::Raise(rt::errPathFileAccess, QString(), path);
    // One more entry would make a list that neither the game nor the editors could read.
    CheckCount(CountEntries(ReadListBytes(path)) + 1, path);
    return rt::AppendLine(path, line);
}

}  // namespace lists
