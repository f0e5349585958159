/*
 * Builds the quiz editor: the list lvwList above three step frames for editing, adding and
 * deleting a question, plus the Back, Main Menu and Help buttons. The row work is done by editor_,
 * an authoring::ListEditor set up by QuizKind with the box names, the field conversion, the check,
 * the line format and the messages. Form_Load resets the editor and the pictures on every showing.
 * Form_Activate opens the quiz through LoadQuiz, which reads rows up to the first line it cannot
 * split. CheckWholeQuizRead is hooked in as checkRewrite and raises an error after such a partial
 * read.
 */
#include "authoring/frmEditQuiz.h"
#include "authoring/Authoring.h"
#include "game/GameWidgets.h"
#include "lists/ListFiles.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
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

// Font sizes are in points.
constexpr double kStepNumberFont = 18;
constexpr double kInstructionFont = 9.75;
constexpr double kSmallButtonFont = 8.25;

// The six boxes of a frame: the question, answers 1 to 4, the number of the correct answer.
const char* const kEditBoxes[6] = {"txtEQuestion", "txtEAnsw0", "txtEAnsw1", "txtEAnsw2", "txtEAnsw3", "txtECorrect"};
// The index order is fixed: 0 is the question, 1 to 4 are the answers and 5 is the number of the
// correct answer. MakeQuestionBoxes and QuizKind both depend on it.
const char* const kAddBoxes[6] = {"txtAQuestion", "txtAAnsw0", "txtAAnsw1", "txtAAnsw2", "txtAAnsw3", "txtACorrect"};

// Steps 2 to 4 of a frame: the question box, the four answers in two columns with their number
// pictures, and the box for the number of the correct answer. Returns the six boxes.
QList<QWidget*> MakeQuestionBoxes(QGroupBox* frame, const char* const (&boxes)[6], int firstImage, int questionTop,
                                  int questionHeight, int answersTop, int correctTop) {
    // Only the question is a multi-line box. The answers and the number are single-line text
    // boxes.
    auto* question = new QPlainTextEdit(frame);
    question->setObjectName(QLatin1String(boxes[0]));
    question->setGeometry(40, questionTop, 340, questionHeight);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(kInstructionFont);
    question->setFont(f);
    question->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With tabChangesFocus set, Tab moves to the next box instead of typing a tab character into
    // the question.
    question->setTabChangesFocus(true);
    QList<QWidget*> out = {question};
    for (int k = 1; k <= 4; ++k) {
        const int left = k <= 2 ? 40 : 212;
        // Answers 1 and 2 go in the left column at x 40 and answers 3 and 4 in the right column at
        // x 212. With answersTop 146, answers 1 and 3 are at y 146, and answers 2 and 4 are 28
        // lower, at 174.
        const int top = answersTop + ((k - 1) % 2) * 28;
        auto* image = new QLabel(frame);
        // The pictures are numbered from firstImage: Image1 to Image4 in the Add frame and Image5
        // to Image8 in the Edit frame. Form_Load fills them.
        image->setObjectName(QStringLiteral("Image%1").arg(firstImage + k - 1));
        image->setProperty("vbType", QStringLiteral("Image"));
        image->setGeometry(left, top + 1, 22, 22);
        image->setScaledContents(true);
        // Each answer box starts 26 pixels right of its number picture, which is 22 pixels wide.
        out << MakeTextBox(frame, QLatin1String(boxes[k]), QRect(left + 26, top, 142, 24), kInstructionFont);
    }
    out << MakeTextBox(frame, QLatin1String(boxes[5]), QRect(316, correctTop, 50, 24), kInstructionFont);
    // The returned list keeps the box order, which CreateWindow uses for the tab order.
    return out;
}

// A row is the question, the four answers and the number of the right one, as the six boxes
// of each frame hold them. A line break typed into the question or an answer becomes a blank.
authoring::ListEditor::Kind QuizKind() {
    const auto names = [](const char* const (&boxes)[6]) {
        QStringList out;
        for (const char* b : boxes) out << QLatin1String(b);
        return out;
    };
    // The row takes the fields in box order: f[0] is the question, f[1] to f[4] are the answers
    // and f[5] is the number.
    const auto row = [](const QStringList& f) { return lists::QuizRow{f[0], {f[1], f[2], f[3], f[4]}, f[5]}; };
    authoring::ListEditor::Kind kind;
    kind.list = QStringLiteral("lvwList");
    kind.editBoxes = names(kEditBoxes);
    kind.addBoxes = names(kAddBoxes);
    // Line breaks become blanks in the question and the four answers only; the number of the
    // correct answer is stored as typed.
    kind.stored = [](const QStringList& texts) {
        QStringList fields;
        for (int i = 0; i < 5; ++i) fields << authoring::LineBreaksToBlanks(texts[i]);
        return fields << texts[5];
    };
    // f.mid(1, 4) takes exactly the four answers, skipping the question at index 0.
    kind.check = [](const QStringList& f) { return authoring::CheckQuizQuestion(f[0], f.mid(1, 4), f[5]); };
    kind.line = [row](const QStringList& f) { return lists::ComposeQuizLine(row(f)); };
    kind.doubleClickFirst = QStringLiteral("You need to double click on a question from the list before you can edit it. ");
    // The delete question is assembled as deleteBefore, then the question, then deleteAfter.
    kind.deleteBefore = QStringLiteral("Are you sure you want to delete the question '");
    kind.deleteAfter = QStringLiteral("' from the list?");
    kind.editChangedClearedLast = true;
    kind.longerLine = QStringLiteral(
        "Line %1 of the quiz \"%2\" holds more than a question, four answers and the number of the right answer, "
        "so the quiz is not written anew here: the rest of that line would be lost. Correct or delete that question "
        "first. New questions can still be added.");
    kind.noun = QStringLiteral("quiz");
    kind.file = lists::ListKind::Quiz;
    return kind;
}

}  // namespace

// The editor is built with the result of QuizKind, so the box names and conversions are fixed for
// the object's whole life.
frmEditQuiz::frmEditQuiz()
    : FormOf(QStringLiteral("frmEditQuiz"), WindowStyle::Maximized, false),
      editor_(*this, QuizKind(), {EditLoaded, EditChanged, AddChanged}) {
    // checkRewrite is set in the body because it calls a member of this object. It raises only
    // when the last load stopped at an unreadable line.
    editor_.checkRewrite = [this] { CheckWholeQuizRead(); };
}

QWidget* frmEditQuiz::CreateWindow() {
    // The window is laid out at 800 by 600, the same base size that ReSize scales from.
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Edit Quiz"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());
    authoring::MakeQuizImages(w);

    MakeLabel(w, QStringLiteral("lblHead"), QStringLiteral("Edit Quiz"), QRect(12, 2, 300, 34), 18, true);
    QTreeWidget* list = authoring::MakeQuizList(w, QRect(8, 40, 784, 150), 8.25);

    QGroupBox* edit =
        authoring::MakeStepFrame(w, QStringLiteral("Frame2"), QRect(8, 196, 388, 294), QStringLiteral("Edit a Question"));
    MakeStepNumber(edit, 1, QPoint(6, 22), kStepNumberFont);
    MakeLabel(edit, QStringLiteral("Label1"), QStringLiteral("Double click on the question in the list you want to edit"),
              QRect(40, 24, 340, 34), kInstructionFont, false);
    MakeStepNumber(edit, 2, QPoint(6, 58), kStepNumberFont);
    MakeLabel(edit, QStringLiteral("Label2"), QStringLiteral("Correct the question if necessary"), QRect(40, 62, 340, 18),
              kInstructionFont, false);
    MakeStepNumber(edit, 3, QPoint(6, 122), kStepNumberFont);
    MakeLabel(edit, QStringLiteral("Label3"), QStringLiteral("Correct the answers if necessary"), QRect(40, 126, 340, 18),
              kInstructionFont, false);
    MakeStepNumber(edit, 4, QPoint(6, 204), kStepNumberFont);
    MakeLabel(edit, QStringLiteral("Label4"), QStringLiteral("Change the number of the correct answer if necessary"),
              QRect(40, 206, 268, 34), kInstructionFont, false);
    // Edit frame: pictures Image5 to Image8, a 40-pixel question at y 82, answers from y 146 and
    // the number box at y 211.
    const QList<QWidget*> editBoxes = MakeQuestionBoxes(edit, kEditBoxes, 5, 82, 40, 146, 211);
    MakeStepNumber(edit, 5, QPoint(6, 242), kStepNumberFont);
    QPushButton* save = MakeButton(edit, QStringLiteral("cmdSave"), QStringLiteral("&Save Changes"), QRect(40, 250, 150, 28),
                                   kSmallButtonFont, true);

    QGroupBox* add =
        authoring::MakeStepFrame(w, QStringLiteral("Frame1"), QRect(404, 196, 388, 294), QStringLiteral("Add a Question"));
    MakeStepNumber(add, 1, QPoint(6, 22), kStepNumberFont);
    MakeLabel(add, QStringLiteral("Label5"), QStringLiteral("Type your question here"), QRect(40, 26, 340, 18),
              kInstructionFont, false);
    MakeStepNumber(add, 2, QPoint(6, 104), kStepNumberFont);
    MakeLabel(add, QStringLiteral("Label6"), QStringLiteral("Enter 4 different answers including the correct answer"),
              QRect(40, 106, 340, 34), kInstructionFont, false);
    MakeStepNumber(add, 3, QPoint(6, 204), kStepNumberFont);
    MakeLabel(add, QStringLiteral("Label7"), QStringLiteral("Type the number of the correct answer"), QRect(40, 206, 268, 34),
              kInstructionFont, false);
    // Add frame: pictures Image1 to Image4 and a taller question, 56 pixels at y 46; the answers
    // and number box sit at the same heights as in the Edit frame.
    const QList<QWidget*> addBoxes = MakeQuestionBoxes(add, kAddBoxes, 1, 46, 56, 146, 211);
    // Only the question being corrected keeps its scroll bar in view.
    static_cast<QPlainTextEdit*>(addBoxes.first())->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MakeStepNumber(add, 4, QPoint(6, 242), kStepNumberFont);
    QPushButton* addButton = MakeButton(add, QStringLiteral("cmdAdd"), QStringLiteral("&Add to Quiz"), QRect(40, 250, 150, 28),
                                        kSmallButtonFont, true);

    QGroupBox* remove =
        authoring::MakeStepFrame(w, QStringLiteral("Frame3"), QRect(8, 496, 388, 100), QStringLiteral("Delete a Question"));
    MakeStepNumber(remove, 1, QPoint(6, 20), kStepNumberFont);
    MakeLabel(remove, QStringLiteral("Label8"), QStringLiteral("Click on the question in the list you want to delete"),
              QRect(40, 22, 340, 34), kInstructionFont, false);
    MakeStepNumber(remove, 2, QPoint(6, 54), kStepNumberFont);
    QPushButton* del = MakeButton(remove, QStringLiteral("cmdDelete"), QStringLiteral("&Delete Question"),
                                  QRect(40, 62, 150, 28), kSmallButtonFont, true);

    QToolButton* back = authoring::MakeWideButton(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"),
                                                  PictureButtons::Picture::Back, QRect(404, 524, 118, 52));
    QToolButton* menu = authoring::MakeWideButton(w, QStringLiteral("cmdMenu"), QStringLiteral("&Main Menu"),
                                                  PictureButtons::Picture::MainMenu, QRect(526, 524, 150, 52));
    QToolButton* help = authoring::MakeWideButton(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"),
                                                  PictureButtons::Picture::Help, QRect(680, 524, 112, 52));

    // The editor receives the Add, Save and Delete buttons; only Back, Main Menu and Help are
    // wired to this form.
    editor_.Attach(w, addButton, save, del);
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { cmdMenu_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });

    // The tab order runs through the Add frame, then the Edit frame; the screen opens in the
    // Add frame's question box.
    const QList<QWidget*> order =
        addBoxes + QList<QWidget*>{addButton} + editBoxes + QList<QWidget*>{save, del, menu, help, list, back};
    // Each widget is linked to the one after it, from the Add question box through the list to
    // Back.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    addBoxes.first()->setFocus();

    // Every control scales with the window.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmEditQuiz::Form_Load() {
    // The object outlives its windows: every showing starts afresh.
    editor_.Reset();
    // Cleared here so no line number from a previous showing can block a rewrite.
    unreadableLine_ = 0;
    auto* images = Control<game::ImageList>(QStringLiteral("ImageList1"));
    // Rows use the fifth image of ImageList1 as their icon.
    editor_.rowIcon = QIcon(images->ListImage(5));
    // Picture k gets image (k - 1) % 4 + 1, so Image1 and Image5 both show image 1, and Image4 and
    // Image8 both show image 4.
    for (int k = 1; k <= 8; ++k)
        Control<QLabel>(QStringLiteral("Image%1").arg(k))->setPixmap(images->ListImage((k - 1) % 4 + 1));
}

void frmEditQuiz::Form_Activate() {
    // LoadQuiz is handed to editor_.Open with the name "Quiz" rather than run directly.
    Trapped([this] { editor_.Open([this] { LoadQuiz(); }, QStringLiteral("Quiz")); });
}

void frmEditQuiz::LoadQuiz() {
    authoring::ShareQuizColumns(Control<QTreeWidget>(QStringLiteral("lvwList")));
    const QString path = lists::ListPath(lists::ListKind::Quiz, QuizName);
    const QStringList lines = editor_.ReadFile(path);
    // Reset again so that loading the quiz once more starts without the old unreadable line.
    unreadableLine_ = 0;
    // Reading stops at a line without its six "_"; the fields are shown exactly as stored, and
    // what a line holds after its sixth "_" stays with its row, out of sight.
    for (int i = 0; i < lines.size(); ++i) {
        const std::optional<lists::QuizRow> row = lists::SplitQuizLineForEditor(lines[i]);
        if (!row) {
            // The number is 1-based: if lines[2] cannot be split, unreadableLine_ becomes 3, and
            // only the first two questions are shown.
            unreadableLine_ = i + 1;
            break;
        }
        // QuizLineRest keeps whatever follows the sixth "_" with the row, so it is not shown but
        // remains attached to that row.
        editor_.AppendRow({row->question, row->answers[0], row->answers[1], row->answers[2], row->answers[3], row->number},
                          lists::QuizLineRest(lines[i]));
    }
    // The path is recorded even after a partial read, so new questions can still be added to the
    // file.
    editor_.path = path;
    // The report is given but loading does not fail: the rows read so far stay on screen.
    if (unreadableLine_ > 0)
        Common::ProblemReport(rt::RuntimeError(
            rt::errInvalidArgument,
            QStringLiteral("Line %1 of the quiz \"%2\" cannot be read: it needs a question, four answers and the "
                           "number of the right answer, each followed by \"_\". The questions from that line on "
                           "are not shown.")
                .arg(unreadableLine_)
                .arg(QuizName)));
}

void frmEditQuiz::CheckWholeQuizRead() const {
    // Zero means every line of the file was read into a row.
    if (unreadableLine_ == 0) return;
    // The raised error carries the line number and the quiz name; the message tells the user that
    // new questions can still be added.
    rt::Raise(rt::errPathFileAccess,
              QStringLiteral("Line %1 of the quiz \"%2\" cannot be read, so the quiz is not written anew here: the "
                             "questions from that line on would be lost. New questions can still be added.")
                  .arg(unreadableLine_)
                  .arg(QuizName));
}

void frmEditQuiz::cmdBack_Click() {
    // Leaving goes through editor_.Leave, which receives the navigation as a callback to run.
    editor_.Leave([this] { authoring::BackToChooser(*this, QStringLiteral("Quiz")); });
}

void frmEditQuiz::cmdMenu_Click() {
    editor_.Leave([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmEditQuiz::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Edit a Quiz.htm")); });
}

void frmEditQuiz::Form_Unload() { CloseAllHelp(this); }

void frmEditQuiz::Form_Terminate() { Common::ReleaseAgent(); }
