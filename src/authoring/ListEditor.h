#pragma once
// How the two editors of stored lists work (spelling lists and quizzes): the list shows the
// file's entries, one row each and one column per field; a double-click loads a row into the
// Edit frame to be corrected, the Add frame makes a new entry, and the selected row can be
// deleted. Every change is written at once: an addition is appended to the file, a correction
// or a deletion writes the whole file anew from the rows. The file is written before the rows
// change, so a write that fails changes neither; the boxes then keep their text for another try.
// No list grows past what the game and the editors can read (lists::MaxEntries entries): an
// addition to a full list is refused with a message that names the limit.
//
// The rows are the file only while nobody else writes it: the editor keeps the bytes it last
// read the rows from (or last wrote), and writes the file anew only while it still holds exactly
// those. A list changed by another program meanwhile is not written: the user is told, and the
// rows are read again; a list removed meanwhile is not made anew: the user is told, and the
// screen goes back to the chooser. An addition may go to a changed list (an append loses
// nothing); the rows are then read again, the new entry with them. Reading the rows again never
// touches what the user typed: the boxes keep it, and the row the Edit frame was loaded from is
// selected again where the list still holds it, so a correction is saved again with one click.
//
// The screen keeps the three flags (its public fields); the editor sets them as the screen's
// boxes change and as it works.

#include "lists/ListFiles.h"
#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace rt {
class Form;
}

namespace authoring {

class ListEditor {
public:
    struct Flags {
        bool& editLoaded;   // a row was double-clicked into the Edit frame and not yet saved or dropped
        bool& editChanged;  // a box of the Edit frame changed since the last double-click (or save)
        bool& addChanged;   // a box of the Add frame changed since the last successful add
    };
    struct Kind {
        QString list;           // the list control
        QStringList editBoxes;  // the Edit frame's boxes, one for each column of a row
        QStringList addBoxes;   // the Add frame's boxes, in the same order
        // A frame's texts as they are stored.
        std::function<QStringList(const QStringList& texts)> stored;
        // Every complaint about an entry, each sentence ending in a blank; "" when it may be stored.
        std::function<QString(const QStringList& fields)> check;
        // An entry's line in the file.
        std::function<QString(const QStringList& fields)> line;
        QString doubleClickFirst;  // the answer to saving with no row double-clicked
        QString deleteBefore;      // the question before a deletion: these, the row's text, deleteAfter
        QString deleteAfter;
        // A spelling list clears EditChanged before its saved correction is emptied out of the
        // boxes (so the emptying sets it again); a quiz clears it afterwards.
        bool editChangedClearedLast = false;
        // The refusal to write the file anew while a row that the change leaves alone holds more
        // of its line than the row shows: %1 that line's number, %2 the list's name.
        QString longerLine;
        // What the user calls this kind of list in messages: "list" or "quiz".
        QString noun;
        // The kind of list file, for the most entries it may hold.
        lists::ListKind file = lists::ListKind::Spelling;
    };

    ListEditor(rt::Form& form, Kind kind, Flags flags);

    // Connects the list's clicks and the three buttons of the frames to the editor, and counts
    // every real change of the frames' boxes in the flags; call when the window is built.
    void Attach(QWidget* window, QAbstractButton* add, QAbstractButton* save, QAbstractButton* remove);
    // A new showing: the flags down, no file yet.
    void Reset();

    // The list file, found when the screen opens and read into the rows.
    QString path;
    // The rows' icon, if they have one.
    QIcon rowIcon;
    // Raises the failure that forbids writing the file anew, if there is one; left empty when
    // the whole file could always be read.
    std::function<void()> checkRewrite;

    // A row at the end of the list. `unshown` is the part of the row's line that its fields do
    // not hold: while a row keeps such text, the file is written anew only by a change of that
    // very row (its correction or its deletion), so no rewrite drops what the user never saw.
    void AppendRow(const QStringList& fields, const QString& unshown = QString());

    // Reads the list when the screen opens, not again when it becomes active once more: `read`
    // fills the rows (from the lines ReadFile gives) and sets path; it is run again whenever the
    // rows are read anew. A list gone or unreadable since the chooser listed it gives the
    // problem report and goes back to the chooser, for this kind ("Spell" or "Quiz"). True when
    // the list was read now.
    bool Open(const std::function<void()>& read, const QString& listType);
    // The lines of the list file at listPath, for `read`; the editor remembers the bytes they
    // came from.
    QStringList ReadFile(const QString& listPath);

    // The handlers, each trapping its failures in the problem report.
    void Click();
    void DoubleClick();
    bool Add();
    bool SaveEdit();
    void Delete();
    // "Back" and "Main Menu": "Save Changes?" first when a frame holds typing not yet written.
    void Leave(const std::function<void()>& go);

private:
    QTreeWidget* List() const;
    QStringList Texts(const QStringList& boxes) const;
    void Empty(const QStringList& boxes);
    bool Unsaved(bool changed, const QStringList& boxes) const;
    // Raises the failure that forbids writing the file anew with `row` changed (nullptr: none).
    void CheckRewrite(const QTreeWidgetItem* row) const;
    // True when the file still holds the bytes the rows came from. Otherwise the user is told
    // that another program changed or removed the list, and the rows are read again or the
    // screen goes back to the chooser; the caller then stops, touching no row.
    bool AsRead();
    // The rows read anew from the file. The boxes keep their text; the selected row is selected
    // again where the list still holds its entry, and a row loaded into the Edit frame stays
    // loaded only then. A list that cannot be read gives the problem report and goes back to the
    // chooser.
    void ReadAgain();
    // The row holding this entry (its fields and what they do not show): the one at `place` when
    // it does, else the first that does; nullptr when none does.
    QTreeWidgetItem* FindEntry(const QStringList& entry, int place) const;
    QStringList EntryOf(const QTreeWidgetItem* row) const;
    // Writes the file anew from the rows, `row` given `line` in its place or, without one, left
    // out; false, with nothing written, when the file is no longer as read (see AsRead).
    bool Rewrite(const QTreeWidgetItem* row, const std::optional<QString>& line);

    rt::Form& form_;
    Kind kind_;
    Flags flags_;
    std::function<void()> read_;
    QString listType_;
    QByteArray known_;  // the bytes the rows were last read from or last written
};

}  // namespace authoring
