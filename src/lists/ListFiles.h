#pragma once
// Spelling lists and quizzes on disk: one text file per list, one entry per line, in the folders
// "Lists" and "QList" of the program folder. Every reader and writer of list files goes through
// here, so the line rules and the safe writing are the same everywhere.
//
// Spelling line: the word alone, or the word, "_" and the pronunciation.
// Quiz line: question, answer 1 to 4 and the number of the correct answer, each followed by "_".

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace lists {

enum class ListKind { Spelling, Quiz };

// Entries are counted in 16-bit signed integers: a list holds at most this many.
constexpr int MaxEntries = 32767;

// The folder of a kind of list, found without regard to case ("Lists", "lists"; "QList",
// "Qlist", "qList").
QString ListFolder(ListKind kind);
// The file of a list: its name is the file name exactly as typed (no extension, no trimming);
// names that differ only in case are the same file. A name that would leave the folder ("/",
// "\", "." or "..") raises error 52 with the reason as its description.
QString ListPath(ListKind kind, const QString& name);

// ---- Spelling lines -------------------------------------------------------------------------

struct SpellingEntry {
    QString word;
    QString pronunciation;  // "" when the line has none: the word itself is spoken
};

// Splits at the first "_"; a further "_" belongs to the pronunciation. Every line can be split.
SpellingEntry SplitSpellingLine(const QString& line);
// The word alone when the pronunciation is empty, else word, "_", pronunciation.
QString ComposeSpellingLine(const QString& word, const QString& pronunciation);

// ---- Quiz lines -----------------------------------------------------------------------------

// A quiz line as the game reads it: it needs five "_" and takes the single character after the
// fifth as the number of the correct answer; the rest of the line is ignored.
struct GameQuizLine {
    QString question;
    std::array<QString, 4> answers;
    int correct = 0;  // the digit after the fifth "_" (0 to 9; only 1 to 4 name an answer)
};
// Nothing when the line cannot be read: fewer than five "_", or no digit after the fifth.
std::optional<GameQuizLine> SplitQuizLineForGame(const QString& line);

// A quiz line as the quiz editor shows it: it needs all six "_"; the number field is the text
// between the fifth and the sixth, kept as stored. Text after the sixth "_" is ignored.
struct QuizRow {
    QString question;
    std::array<QString, 4> answers;
    QString number;
};
// Nothing when the line has fewer than six "_".
std::optional<QuizRow> SplitQuizLineForEditor(const QString& line);
// The text after the sixth "_", which the editor's row does not hold; "" when the line ends there
// (or has fewer "_").
QString QuizLineRest(const QString& line);
// The six fields, each followed by "_".
QString ComposeQuizLine(const QuizRow& row);

// ---- Files ----------------------------------------------------------------------------------

// The sentence that refuses a text a list file cannot hold (a character that Windows-1252 has
// not, or a line break, which would split the entry), ending with a blank; "" when it can be
// stored. Screens that collect complaints add it to theirs.
QString CheckListText(const QString& text);

// The sentence that refuses one more entry to a list of this kind that holds `entries` already,
// naming the most it may hold (MaxEntries), ending with a blank; "" while there is room.
QString CheckRoom(ListKind kind, qsizetype entries);
// How many entries a list file's bytes hold, as the readers count them.
qsizetype CountEntries(const QByteArray& bytes);

// Every line of a list file in order: CR LF, a lone CR and a lone LF each end a line, a last line
// without an end counts, an empty line is an entry. A missing file raises error 53, one that
// cannot be read (or is no ordinary file) 75, more than MaxEntries lines error 6.
QStringList ReadListFile(const QString& path);
// The same from the bytes of a list file, as ReadListBytes gives them.
QStringList ListLines(const QByteArray& bytes, const QString& path);
// A list file's bytes as they are on disk (53 when it is missing, 75 when it cannot be read).
QByteArray ReadListBytes(const QString& path);

// Replaces the whole file with these lines, each ending in CR LF, so that a failure leaves the old
// list whole, also in a folder that refuses new files (rt::WriteWholeFile). Nothing is written
// when a line cannot be stored (error 5, the description says why) or there are more than
// MaxEntries (error 6); a missing folder raises 76, any other failure 75. Returns the bytes
// written.
QByteArray WriteListFile(const QString& path, const QStringList& lines);

// Adds one line at the end of an existing list file. When the file's last line has no line end,
// that end is written first, so the new entry never joins the previous one. A missing file raises
// error 53; a line that cannot be stored, error 5, and a file that holds MaxEntries entries
// already, error 6, before anything is written. A write that fails part-way leaves the file as it
// was (error 75). Returns the bytes added.
QByteArray AppendListLine(const QString& path, const QString& line);

}  // namespace lists
