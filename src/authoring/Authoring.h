#pragma once
// What the list-authoring screens share: the checks on a list's name, saving a whole new list,
// the question before leaving unsaved rows, the way back to the chooser of lists to edit, the
// report lists and the quiz list, the numbered steps, the layout of the two choosers, and the
// screen's twips.

#include "lists/ListFiles.h"
#include "shell/PictureButtons.h"
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QGroupBox;
class QPixmap;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace rt {
class Form;
}
namespace game {
class ImageList;
}

namespace authoring {

// Runs a handler's steps; a failure stops them and gives the problem report.
void Trapped(const std::function<void()>& steps);

// The message for a name that the file systems lists travel to would refuse.
extern const char* const FileNameMessage;
// A list name with / \ : * ? " < > |, or "." or "..", could leave its folder or fail where the
// list is copied to.
bool IsRefusedListName(const QString& name);

// Saves a whole new list under the name typed in nameBox: an empty name (or one of blanks only)
// gets emptyMessage and a refused name the file-name message, both with the focus in the name
// box; an existing list is replaced only after "List Already Exists" is answered Yes. The file
// is written through a temporary file, so a failure (the problem report) leaves the old list
// whole. True only when the file was written.
bool SaveWholeList(lists::ListKind kind, QLineEdit* nameBox, const QString& emptyMessage, const QStringList& lines);

// "Back" (to the maintenance menu) and "Main Menu" of a creating screen: with rows added since
// the last save, "Save list?" first; Yes saves and goes on only when the save succeeds, No goes
// on and drops the rows, Cancel stays. Going on shows the target and unloads the screen. A
// failure gives the problem report.
enum class LeaveTo { MaintenanceMenu, MainMenu };
void LeaveCreatingScreen(rt::Form& screen, bool changed, const std::function<bool()>& save, LeaveTo where);

// Leaves an editing screen for the chooser of lists to edit, which lists this kind ("Spell" or
// "Quiz") again.
void BackToChooser(rt::Form& screen, const QString& listType);

// The checks of a spelling entry: every complaint, each sentence ending in a blank, in the
// order of the boxes; "" when the entry may be stored. emptySpelling is the screen's sentence
// for an empty word.
QString CheckSpellingEntry(const QString& word, const QString& pronunciation, const QString& emptySpelling);

// The question check of the quiz screens, on the texts as they will be stored (line breaks
// already made blanks): every complaint in the order of the boxes; "" when the question may be
// stored. Nothing is trimmed, so blanks count as content and " 1" is no answer number.
QString CheckQuizQuestion(const QString& question, const QStringList& answers, const QString& correct);

// A line break typed into a text becomes a blank, so an entry never splits in the file.
QString LineBreaksToBlanks(const QString& text);

// The screen's twips per pixel (15 at 96 dots per inch).
float TwipsPerPixelX();
float TwipsPerPixelY();

// A list in report view with the given column headings.
QTreeWidget* MakeReportList(QWidget* parent, const QString& name, const QStringList& headings, const QRect& geometry);

// A step number: one digit in Comic Sans MS, 24 point unless told.
QLabel* MakeStepNumber(QWidget* parent, int step, const QPoint& at, double pointSize = 24);
// A label of plain text (never markup) that wraps.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, double pointSize,
                  bool bold);

// The selected row of a list; without one, error 91.
QTreeWidgetItem* SelectedRow(const QTreeWidget* list);

// Removes the selected row of a creating screen's list once the user has answered Yes to the
// question made of `before`, the row's text and `after`. Without a selected row it raises error
// 91. newItem, the row added last, is forgotten when that row goes.
void DeleteSelectedRow(QTreeWidget* list, const QString& before, const QString& after, QTreeWidgetItem*& newItem);

// The quiz screens' list: the image list ImageList1 (the digits 1 to 4, then the question mark
// that marks each row), the list lvwList with its six columns at their stored widths, and a row
// of it.
game::ImageList* MakeQuizImages(QWidget* parent);
QTreeWidget* MakeQuizList(QWidget* parent, const QRect& geometry, double pointSize);
// The first column keeps its width and the five others share the rest equally; returns that rest
// in twips.
int ShareQuizColumns(QTreeWidget* list);
QTreeWidgetItem* AppendQuizRow(QTreeWidget* list, const lists::QuizRow& row, const QPixmap& icon);
lists::QuizRow QuizRowOf(const QTreeWidgetItem* item);

// A one-line text box, and a command button with a text caption.
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QRect& geometry, double pointSize);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                        double pointSize, bool bold);
// A frame that holds numbered steps, in the screen's light blue, with its caption in bold 12 point
// when it has one.
QGroupBox* MakeStepFrame(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption = QString());
// A picture button whose caption stands beside its picture, for the row along the bottom.
QToolButton* MakeWideButton(QWidget* parent, const QString& name, const QString& caption,
                            PictureButtons::Picture picture, const QRect& geometry);

// The row along the bottom of the two spelling list screens: tips on pronunciation, help, back
// and the main menu, under the names the screen gives the first and the last.
struct SpellingFoot {
    QPushButton* tips;
    QToolButton* help;
    QToolButton* back;
    QToolButton* menu;
};
SpellingFoot MakeSpellingFoot(QWidget* parent, const QString& tipsName, const QString& menuName);

// The two choosers (a list to edit, a list to delete): the light blue window, the decorative
// shape with the heading and the file list box File1 on the left, the buttons down the right.
struct ChooserButton {
    const char* name;
    const char* caption;
    PictureButtons::Picture picture;
    std::function<void()> onClick;
};
QWidget* MakeChooserWindow(rt::Form& form, const QString& caption, const QString& heading,
                           const QVector<ChooserButton>& buttons);

}  // namespace authoring
