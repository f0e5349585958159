/*
 * Builds the screen for creating a quiz and handles its buttons. CreateWindow lays out the
 * numbered steps, the question table and the exit buttons once. Form_Load then fills the four
 * answer pictures, and Form_Activate resets the change flag and shares out the table's column
 * widths. cmdAdd_Click checks the typed question and answers and appends a row, cmdDel_Click
 * removes the selected row, and SaveQuiz writes every row under the typed name. QuizChanged ties
 * these together: each add sets it, a successful save clears it, and the two leaving buttons pass
 * it to LeaveCreatingScreen together with SaveQuiz.
 */
#include "authoring/frmQuiz1.h"
#include "authoring/Authoring.h"
#include "game/GameWidgets.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using authoring::MakeButton;
using authoring::MakeLabel;
using authoring::MakeStepNumber;
using authoring::MakeTextBox;
using authoring::Trapped;

namespace {

// Point size of the step instructions; kSmallButtonFont is the size of the three text buttons,
// Add, Save and Delete Question.
constexpr double kInstructionFont = 12;
constexpr double kSmallButtonFont = 8.25;

// Fetches answer box txtAnsw0 to txtAnsw3 by index. The boxes are numbered from zero, while the
// pictures beside them run from Image1 to Image4.
QLineEdit* Answer(const rt::Form& form, int index) { return form.Control<QLineEdit>(QStringLiteral("txtAnsw%1").arg(index)); }

}  // namespace

frmQuiz1::frmQuiz1() : FormOf(QStringLiteral("frmQuiz1"), WindowStyle::Maximized, true) {}

QWidget* frmQuiz1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Create a Quiz"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    authoring::MakeQuizImages(w);

    MakeLabel(w, QStringLiteral("lblHead"), QStringLiteral("Create a New Quiz"), QRect(12, 2, 400, 34), 18, true);

    // Steps 1 to 3 down the frame's left side, 4 to 7 down its right side.
    QGroupBox* frame = authoring::MakeStepFrame(w, QStringLiteral("Frame1"), QRect(8, 38, 784, 318));
    // Step numbers sit at x 8 with their labels and boxes at x 46; the right-hand column repeats
    // this pattern at x 400 and x 438.
    MakeStepNumber(frame, 1, QPoint(8, 8));
    MakeLabel(frame, QStringLiteral("Label1"), QStringLiteral("Enter quiz name"), QRect(46, 8, 330, 24), kInstructionFont, true);
    QLineEdit* name = MakeTextBox(frame, QStringLiteral("txtName"), QRect(46, 34, 330, 28), 12);
    MakeStepNumber(frame, 2, QPoint(8, 70));
    MakeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Type your Question here"), QRect(46, 70, 330, 24),
              kInstructionFont, true);
    auto* question = new QPlainTextEdit(frame);
    question->setObjectName(QStringLiteral("txtQuest"));
    question->setGeometry(46, 96, 330, 56);
    question->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    question->setTabChangesFocus(true);
    MakeStepNumber(frame, 3, QPoint(8, 160));
    MakeLabel(frame, QStringLiteral("Label3"), QStringLiteral("Enter 4 different answers including the correct answer"),
              QRect(46, 158, 330, 44), kInstructionFont, true);
    // Collects the widgets in the order the steps are done, for the tab chain built at the end.
    QList<QWidget*> order = {name, question};
    for (int k = 1; k <= 4; ++k) {
        auto* image = new QLabel(frame);
        image->setObjectName(QStringLiteral("Image%1").arg(k));
        image->setProperty("vbType", QStringLiteral("Image"));
        // Each answer row lies 27 pixels below the one before: picture k is at y 206 + (k-1)*27,
        // so the fourth is at 287, and its box ends at 286 + 26 = 312, inside the frame's
        // 318-pixel height.
        image->setGeometry(46, 206 + (k - 1) * 27, 24, 24);
        image->setScaledContents(true);
        // The box beside picture k is txtAnsw(k-1), so Image1 sits beside txtAnsw0; Answer()
        // relies on this zero-based naming.
        order << MakeTextBox(frame, QStringLiteral("txtAnsw%1").arg(k - 1), QRect(76, 205 + (k - 1) * 27, 300, 26), 12);
    }
    MakeStepNumber(frame, 4, QPoint(400, 8));
    MakeLabel(frame, QStringLiteral("Label4"), QStringLiteral("Type the number of the correct answer"),
              QRect(438, 8, 330, 44), kInstructionFont, true);
    QLineEdit* correct = MakeTextBox(frame, QStringLiteral("txtCorrect"), QRect(438, 56, 60, 28), 12);
    MakeStepNumber(frame, 5, QPoint(400, 100));
    QPushButton* add = MakeButton(frame, QStringLiteral("cmdAdd"), QStringLiteral("&Add to Quiz"), QRect(438, 104, 150, 30),
                                  kSmallButtonFont, true);
    MakeStepNumber(frame, 6, QPoint(400, 150));
    MakeLabel(frame, QStringLiteral("Label5"), QStringLiteral("Repeat steps 2 to 5 for each quiz question"),
              QRect(438, 148, 330, 44), kInstructionFont, true);
    MakeStepNumber(frame, 7, QPoint(400, 206));
    QPushButton* save = MakeButton(frame, QStringLiteral("cmdSave"), QStringLiteral("&Save List"), QRect(438, 210, 150, 30),
                                   kSmallButtonFont, true);

    QTreeWidget* list = authoring::MakeQuizList(w, QRect(8, 364, 784, 132), 9);
    MakeLabel(w, QStringLiteral("Label13"),
              QStringLiteral("To remove a question from the list click on the question in the list and then click Delete "
                             "Question"),
              QRect(8, 500, 570, 34), 9, false);
    QPushButton* remove = MakeButton(w, QStringLiteral("cmdDel"), QStringLiteral("&Delete Question"),
                                     QRect(610, 502, 170, 30), kSmallButtonFont, true);

    QToolButton* back = authoring::MakeWideButton(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"),
                                                  PictureButtons::Picture::Back, QRect(316, 540, 150, 52));
    QToolButton* menu = authoring::MakeWideButton(w, QStringLiteral("Command2"), QStringLiteral("&Main Menu"),
                                                  PictureButtons::Picture::MainMenu, QRect(476, 540, 156, 52));
    QToolButton* help = authoring::MakeWideButton(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"),
                                                  PictureButtons::Picture::Help, QRect(642, 540, 150, 52));

    // Each button runs its handler; add, remove, save and help wrap their work in Trapped.
    OnClick(add, [this] { cmdAdd_Click(); });
    OnClick(remove, [this] { cmdDel_Click(); });
    OnClick(save, [this] { cmdSave_Click(); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { Command2_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });

    // The tab order follows the steps; the screen opens in the name box.
    order << correct << add << save << list << remove << menu << help << back;
    // Links each widget to the one before it, so Tab walks from the name box through the answers
    // to Back.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    name->setFocus();

    // Every control, the buttons too, scales with the window.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmQuiz1::Form_Load() {
    auto* images = Control<game::ImageList>(QStringLiteral("ImageList1"));
    // Pictures 1 to 4 of ImageList1 go to Image1 to Image4, one beside each answer; picture 5
    // marks the rows cmdAdd_Click adds to the table.
    for (int k = 1; k <= 4; ++k) Control<QLabel>(QStringLiteral("Image%1").arg(k))->setPixmap(images->ListImage(k));
}

void frmQuiz1::Form_Activate() {
    Trapped([this] {
        // Runs on each activation, so ColWidth is recomputed and rows already in the table at that
        // moment no longer count as changes.
        ColWidth = authoring::ShareQuizColumns(Control<QTreeWidget>(QStringLiteral("lvwList")));
        QuizChanged = false;
    });
}

void frmQuiz1::cmdAdd_Click() {
    Trapped([this] {
        auto* question = Control<QPlainTextEdit>(QStringLiteral("txtQuest"));
        auto* correct = Control<QLineEdit>(QStringLiteral("txtCorrect"));
        // A line break becomes a blank, so the entry stays on one line of the file.
        const QString questionText = authoring::LineBreaksToBlanks(question->toPlainText());
        QStringList answers;
        // Each answer gets the same line-break treatment, read from txtAnsw0 to txtAnsw3 in that
        // order.
        for (int i = 0; i < 4; ++i) answers << authoring::LineBreaksToBlanks(Answer(*this, i)->text());
        auto* list = Control<QTreeWidget>(QStringLiteral("lvwList"));
        // A question that may be stored is still refused when the quiz is full.
        QString message = authoring::CheckQuizQuestion(questionText, answers, correct->text());
        // The room check runs only when the entry itself passed, so at most one message is shown;
        // it gets the row count from before this question is added.
        if (message.isEmpty()) message = lists::CheckRoom(lists::ListKind::Quiz, list->topLevelItemCount());
        if (!message.isEmpty()) {
            rt::MsgBox(message, rt::vbOKOnly);
            return;
        }
        // The row takes the question, the four answers in box order and the correct-answer number
        // as typed. NewItem keeps this row for cmdDel_Click.
        NewItem = authoring::AppendQuizRow(list,
                                           {questionText, {answers[0], answers[1], answers[2], answers[3]}, correct->text()},
                                           Control<game::ImageList>(QStringLiteral("ImageList1"))->ListImage(5));
        // The boxes are emptied only after a successful add; a refused entry keeps its text so it
        // can be corrected.
        for (int i = 0; i < 4; ++i) Answer(*this, i)->clear();
        question->clear();
        correct->clear();
        QuizChanged = true;
        question->setFocus();
    });
}

void frmQuiz1::cmdDel_Click() {
    Trapped([this] {
        // The confirmation text is built from these two pieces around the selected question;
        // NewItem is passed along with the table.
        authoring::DeleteSelectedRow(Control<QTreeWidget>(QStringLiteral("lvwList")),
                                     QStringLiteral("Are you sure you want to delete the question '"),
                                     QStringLiteral("' from the quiz?"), NewItem);
    });
}

void frmQuiz1::cmdSave_Click() {
    // The bool result is dropped here; the leaving buttons use it through LeaveCreatingScreen.
    Trapped([this] { SaveQuiz(); });
}

bool frmQuiz1::SaveQuiz() {
    auto* list = Control<QTreeWidget>(QStringLiteral("lvwList"));
    QStringList lines;
    // One file line for each row, from top to bottom in the table's order; an empty table gives no
    // lines.
    for (int i = 0; i < list->topLevelItemCount(); ++i) lines << lists::ComposeQuizLine(authoring::QuizRowOf(list->topLevelItem(i)));
    // SaveWholeList gets the name box and the text to show when no name is entered. On failure
    // QuizChanged keeps its value and no confirmation appears.
    if (!authoring::SaveWholeList(lists::ListKind::Quiz, Control<QLineEdit>(QStringLiteral("txtName")),
                                  QStringLiteral("Please enter a name for this Quiz."), lines))
        return false;
    QuizChanged = false;
    rt::MsgBox(QStringLiteral("Your quiz has been saved."), rt::vbOKOnly);
    return true;
}

void frmQuiz1::cmdBack_Click() {
    // Back returns to the list maintenance menu, passing the unsaved flag and a callback that
    // reports whether SaveQuiz succeeded.
    authoring::LeaveCreatingScreen(*this, QuizChanged, [this] { return SaveQuiz(); }, authoring::LeaveTo::MaintenanceMenu);
}

void frmQuiz1::Command2_Click() {
    // Same as Back, but the destination is the main menu.
    authoring::LeaveCreatingScreen(*this, QuizChanged, [this] { return SaveQuiz(); }, authoring::LeaveTo::MainMenu);
}

void frmQuiz1::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Add a New Quiz.htm")); });
}

// Closes the help windows opened from this screen as it unloads.
void frmQuiz1::Form_Unload() { CloseAllHelp(this); }
