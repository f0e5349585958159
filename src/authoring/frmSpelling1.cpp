/*
 * Builds the screen for creating a spelling list and handles its buttons. CreateWindow lays out
 * seven numbered steps on the left, a two-column word table on the right and picture buttons at
 * the foot, and it creates the screen's own character control. Command1_Click checks a word and
 * appends it with its optional pronunciation, Command2_Click deletes the selected row, and
 * SaveList writes every row under the typed name. Each add sets ListChanged and a successful save
 * clears it. The two leaving buttons pass the flag, with SaveList, to LeaveCreatingScreen.
 */
#include "authoring/frmSpelling1.h"
#include "authoring/Authoring.h"
#include "authoring/TestPronunciation.h"
#include "lists/ListFiles.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using authoring::MakeButton;
using authoring::MakeLabel;
using authoring::MakeStepNumber;
using authoring::MakeTextBox;
using authoring::Trapped;

namespace {

// Point size shared by every step label and text button on this screen.
constexpr double kStepFont = 9.75;

}  // namespace

frmSpelling1::frmSpelling1() : FormOf(QStringLiteral("frmSpelling1"), WindowStyle::Maximized, true) {}

QWidget* frmSpelling1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Create a Spell List"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    MakeLabel(w, QStringLiteral("lblHead"), QStringLiteral("Create a New Spelling List"), QRect(12, 2, 460, 34), 18, true);

    // The steps, top to bottom. Merlin comes to stand in the frame's empty right part.
    QGroupBox* frame = authoring::MakeStepFrame(w, QStringLiteral("Frame1"), QRect(8, 38, 452, 444));
    // Step numbers sit at x 8 and each step's controls at x 46, 226 pixels wide, which leaves the
    // frame's width from x 272 to x 452 unused by the steps.
    MakeStepNumber(frame, 1, QPoint(8, 10));
    MakeLabel(frame, QStringLiteral("Label1"), QStringLiteral("Enter list name"), QRect(46, 8, 226, 22), kStepFont, false);
    QLineEdit* name = MakeTextBox(frame, QStringLiteral("txtName"), QRect(46, 32, 226, 28), 11);
    MakeStepNumber(frame, 2, QPoint(8, 70));
    MakeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Enter spelling for word"), QRect(46, 68, 226, 22),
              kStepFont, false);
    QLineEdit* word = MakeTextBox(frame, QStringLiteral("txtNew"), QRect(46, 92, 226, 28), 11);
    MakeStepNumber(frame, 3, QPoint(8, 128));
    // Step 3 tests the spelling as typed. Both test buttons use the same TestPronunciation call,
    // told apart by the object name passed to it.
    QPushButton* testWord =
        MakeButton(frame, QStringLiteral("cmdTestit"), QStringLiteral("Test Pronunciation"), QRect(46, 132, 170, 30), kStepFont, false);
    MakeStepNumber(frame, 4, QPoint(8, 172));
    MakeLabel(frame, QStringLiteral("Label3"),
              QStringLiteral("Optional - enter a different pronunciation and test the pronunciation till you are satisfied"),
              QRect(46, 168, 226, 62), kStepFont, false);
    QLineEdit* pronounce = MakeTextBox(frame, QStringLiteral("txtPronounce"), QRect(46, 232, 226, 28), 11);
    QPushButton* testPronunciation =
        MakeButton(frame, QStringLiteral("cmdTest"), QStringLiteral("Test Pronunciation"), QRect(46, 266, 170, 30), kStepFont, false);
    MakeStepNumber(frame, 5, QPoint(8, 306));
    QPushButton* add = MakeButton(frame, QStringLiteral("Command1"), QStringLiteral("&Add to List"), QRect(46, 310, 170, 30),
                                  kStepFont, false);
    MakeStepNumber(frame, 6, QPoint(8, 350));
    MakeLabel(frame, QStringLiteral("Label4"), QStringLiteral("Repeat steps 2 to 5 till you have added all of the words"),
              QRect(46, 348, 226, 40), kStepFont, false);
    MakeStepNumber(frame, 7, QPoint(8, 396));
    QPushButton* save = MakeButton(frame, QStringLiteral("Command3"), QStringLiteral("&Save List"), QRect(46, 400, 170, 30),
                                   kStepFont, false);

    // The word table, which the handlers fetch by the name List1: column 0 holds the spelling and
    // column 1 the pronunciation.
    QTreeWidget* list = authoring::MakeReportList(
        w, QStringLiteral("List1"), {QStringLiteral("Spell this way"), QStringLiteral("Say it this way")}, QRect(470, 38, 322, 372));
    QFont listFont(QStringLiteral("MS Sans Serif"), 11);
    list->setFont(listFont);
    MakeLabel(w, QStringLiteral("Label5"), QStringLiteral("To remove a word from the list click on it then click Delete"),
              QRect(470, 414, 322, 36), kStepFont, false);
    QPushButton* remove = MakeButton(w, QStringLiteral("Command2"), QStringLiteral("&Delete Word"), QRect(550, 452, 160, 30),
                                     kStepFont, false);

    // The four foot buttons arrive as a tuple bound in the order tips, help, back and menu. That
    // order matters, because each one is wired to its own handler below.
    const auto [tips, help, back, menu] = authoring::MakeSpellingFoot(w, QStringLiteral("Command5"), QStringLiteral("Command4"));

    // The character control is created once for each window, before the test buttons are wired to
    // use it.
    agent1_ = Common::NewAgentControl();

    OnClick(add, [this] { Command1_Click(); });
    OnClick(remove, [this] { Command2_Click(); });
    OnClick(save, [this] { Command3_Click(); });
    // TestPronunciation gets the form, this screen's character control and the name of the pressed
    // button.
    OnClick(testWord, [this] { authoring::TestPronunciation(*this, agent1_, QStringLiteral("cmdTestit")); });
    OnClick(testPronunciation, [this] { authoring::TestPronunciation(*this, agent1_, QStringLiteral("cmdTest")); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { Command4_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });
    OnClick(tips, [this] { Command5_Click(); });

    // The tab order follows the steps.
    const QList<QWidget*> order = {name, word, testWord, pronounce, testPronunciation, add, save, remove, menu, list, back, help, tips};
    // Links each widget to the one before it; this order puts Delete and Main Menu before the
    // table.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    name->setFocus();

    // Everything scales with the window; the two columns share the list's width.
    auto* resize = new platform::ReSize(w, QSize(800, 600));
    // Each resized control triggers a fresh half-and-half split of the columns; the callback
    // ignores its arguments.
    resize->OnResizeControl([this](const QString&, int&, int&, int&, double&, QWidget*) { SetColumnWidths(); });
    // Sets the first split before any resize happens.
    SetColumnWidths();
    return w;
}

void frmSpelling1::SetColumnWidths() {
    auto* list = Control<QTreeWidget>(QStringLiteral("List1"));
    // Returns without change when no list is found under the name List1.
    if (!list) return;
    // Each column gets half of the list's width, rounded down: 322 pixels give 161 and 161, while
    // 323 would leave one pixel over.
    list->setColumnWidth(0, list->width() / 2);
    list->setColumnWidth(1, list->width() / 2);
}

void frmSpelling1::Command1_Click() {
    Trapped([this] {
        auto* word = Control<QLineEdit>(QStringLiteral("txtNew"));
        auto* pronounce = Control<QLineEdit>(QStringLiteral("txtPronounce"));
        auto* list = Control<QTreeWidget>(QStringLiteral("List1"));
        // Every complaint is collected into one message; nothing changes when there is one. A
        // word that may be stored is still refused when the list is full.
        QString message = authoring::CheckSpellingEntry(word->text(), pronounce->text(),
                                                        QStringLiteral("Please enter the spelling for the word. "));
        // Room is checked against the row count from before this word, and only when the entry
        // itself passed.
        if (message.isEmpty()) message = lists::CheckRoom(lists::ListKind::Spelling, list->topLevelItemCount());
        if (!message.isEmpty()) {
            rt::MsgBox(message, rt::vbOKOnly);
            return;
        }
        // The list is marked changed only after every check has passed.
        ListChanged = true;
        // The row is appended at the end of the table with the spelling in column 0, and NewItem
        // keeps it for the delete button.
        NewItem = new QTreeWidgetItem(list, QStringList{word->text()});
        // Column 1 holds the pronunciation as typed; it is empty when none was entered.
        NewItem->setText(1, pronounce->text());
        // Both boxes are emptied and focus goes back to the spelling box, ready for the next word.
        word->clear();
        pronounce->clear();
        word->setFocus();
    });
}

void frmSpelling1::Command2_Click() {
    Trapped([this] {
        // The confirmation shows the selected word between these two message pieces; NewItem is
        // passed along with the table.
        authoring::DeleteSelectedRow(Control<QTreeWidget>(QStringLiteral("List1")),
                                     QStringLiteral("Are you sure you want to delete "), QStringLiteral(" from the list?"),
                                     NewItem);
    });
}

void frmSpelling1::Command3_Click() {
    // The save result is dropped here; the leaving buttons use it through LeaveCreatingScreen.
    Trapped([this] { SaveList(); });
}

bool frmSpelling1::SaveList() {
    auto* list = Control<QTreeWidget>(QStringLiteral("List1"));
    QStringList lines;
    // One file line for each row, from its spelling and pronunciation columns, from top to bottom.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        lines << lists::ComposeSpellingLine(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
    // SaveWholeList gets the name box and the text to show when no name is entered. On failure
    // ListChanged keeps its value and no confirmation appears.
    if (!authoring::SaveWholeList(lists::ListKind::Spelling, Control<QLineEdit>(QStringLiteral("txtName")),
                                  QStringLiteral("Please enter a name for this Quiz list"), lines))
        return false;
    ListChanged = false;
    rt::MsgBox(QStringLiteral("Your list has been saved."), rt::vbOKOnly);
    return true;
}

void frmSpelling1::cmdBack_Click() {
    // Back goes to the maintenance menu, passing the unsaved flag and a callback that reports
    // whether SaveList succeeded.
    authoring::LeaveCreatingScreen(*this, ListChanged, [this] { return SaveList(); }, authoring::LeaveTo::MaintenanceMenu);
}

void frmSpelling1::Command4_Click() {
    // Same as Back, but the destination is the main menu.
    authoring::LeaveCreatingScreen(*this, ListChanged, [this] { return SaveList(); }, authoring::LeaveTo::MainMenu);
}

void frmSpelling1::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Add a New Spelling List.htm")); });
}

void frmSpelling1::Command5_Click() {
    // Opens the pronunciation tips page, a second help topic besides the screen's own.
    Trapped([] { ShowHelpTopic(QStringLiteral("Tips on Pronunciation.htm")); });
}

// Closes the help windows opened from this screen as it unloads.
void frmSpelling1::Form_Unload() { CloseAllHelp(this); }
