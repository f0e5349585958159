#include "authoring/frmEditSpell.h"
#include "authoring/Authoring.h"
#include "authoring/TestPronunciation.h"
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
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using authoring::MakeButton;
using authoring::MakeLabel;
using authoring::MakeStepNumber;
using authoring::MakeTextBox;
using authoring::Trapped;

namespace {

constexpr double kStepFont = 9.75;

// A row is the word and its pronunciation, as the two boxes of each frame hold them.
authoring::ListEditor::Kind SpellingKind() {
    authoring::ListEditor::Kind kind;
    kind.list = QStringLiteral("List");
    kind.editBoxes = QStringList{QStringLiteral("txtESpell"), QStringLiteral("txtEPronounce")};
    kind.addBoxes = QStringList{QStringLiteral("txtASpell"), QStringLiteral("txtAPronounce")};
    kind.stored = [](const QStringList& texts) { return texts; };
    kind.check = [](const QStringList& f) {
        return authoring::CheckSpellingEntry(f[0], f[1], QStringLiteral("Please enter the spelling for the new word. "));
    };
    kind.line = [](const QStringList& f) { return lists::ComposeSpellingLine(f[0], f[1]); };
    kind.doubleClickFirst = QStringLiteral("You need to double click on a word from the list before you can edit it. ");
    kind.deleteBefore = QStringLiteral("Are you sure you want to delete ");
    kind.deleteAfter = QStringLiteral(" from the list?");
    kind.noun = QStringLiteral("list");
    return kind;
}

}  // namespace

frmEditSpell::frmEditSpell()
    : FormOf(QStringLiteral("frmEditSpell"), WindowStyle::Maximized, true),
      editor_(*this, SpellingKind(), {EditLoaded, EditChanged, AddChanged}) {}

QWidget* frmEditSpell::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Edit Spelling List"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    MakeLabel(w, QStringLiteral("lblHead"), QStringLiteral("Edit Spelling List"), QRect(12, 2, 400, 34), 18, true);

    QTreeWidget* list = authoring::MakeReportList(
        w, QStringLiteral("List"), {QStringLiteral("Spell this way"), QStringLiteral("Say it this way")}, QRect(8, 40, 262, 452));
    list->setFont(QFont(QStringLiteral("MS Sans Serif"), 11));

    // "Edit a Word" beside the list, "Delete a Word" below it.
    QGroupBox* edit = authoring::MakeStepFrame(w, QStringLiteral("Frame2"), QRect(278, 36, 252, 328), QStringLiteral("Edit a Word"));
    MakeStepNumber(edit, 1, QPoint(6, 24));
    MakeLabel(edit, QStringLiteral("Label1"), QStringLiteral("Double click on the word in the list you want to edit"),
              QRect(42, 24, 202, 44), kStepFont, false);
    MakeStepNumber(edit, 2, QPoint(6, 74));
    MakeLabel(edit, QStringLiteral("Label2"), QStringLiteral("Correct the spelling if necessary"), QRect(42, 74, 202, 36),
              kStepFont, false);
    QLineEdit* editSpell = MakeTextBox(edit, QStringLiteral("txtESpell"), QRect(42, 112, 202, 26), 11);
    QPushButton* editTest = MakeButton(edit, QStringLiteral("cmdETest"), QStringLiteral("Test Pronunciation"),
                                       QRect(42, 142, 170, 28), kStepFont, false);
    MakeStepNumber(edit, 3, QPoint(6, 176));
    MakeLabel(edit, QStringLiteral("Label3"), QStringLiteral("Correct the pronunciation if necessary"), QRect(42, 176, 202, 36),
              kStepFont, false);
    QLineEdit* editPronounce = MakeTextBox(edit, QStringLiteral("txtEPronounce"), QRect(42, 214, 202, 26), 11);
    QPushButton* editTest2 = MakeButton(edit, QStringLiteral("cmdETest2"), QStringLiteral("Test Pronunciation"),
                                        QRect(42, 244, 170, 28), kStepFont, false);
    MakeStepNumber(edit, 4, QPoint(6, 280));
    QPushButton* save = MakeButton(edit, QStringLiteral("cmdSave"), QStringLiteral("&Save Changes"), QRect(42, 284, 170, 30),
                                   kStepFont, false);

    QGroupBox* remove =
        authoring::MakeStepFrame(w, QStringLiteral("Frame1"), QRect(278, 372, 252, 120), QStringLiteral("Delete a Word"));
    MakeStepNumber(remove, 1, QPoint(6, 24));
    MakeLabel(remove, QStringLiteral("Label4"), QStringLiteral("Click on the word in the list you want to delete"),
              QRect(42, 24, 202, 40), kStepFont, false);
    MakeStepNumber(remove, 2, QPoint(6, 70));
    QPushButton* del = MakeButton(remove, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), QRect(42, 74, 170, 30),
                                  kStepFont, false);

    // "Add a Word" to their right.
    QGroupBox* add = authoring::MakeStepFrame(w, QStringLiteral("Frame3"), QRect(538, 36, 254, 456), QStringLiteral("Add a Word"));
    MakeStepNumber(add, 1, QPoint(6, 30));
    MakeLabel(add, QStringLiteral("Label5"), QStringLiteral("Enter spelling for word"), QRect(42, 30, 204, 24), kStepFont, false);
    QLineEdit* addSpell = MakeTextBox(add, QStringLiteral("txtASpell"), QRect(42, 58, 204, 26), 11);
    MakeStepNumber(add, 2, QPoint(6, 108));
    QPushButton* addTest = MakeButton(add, QStringLiteral("cmdATest"), QStringLiteral("Test Pronunciation"),
                                      QRect(42, 112, 170, 28), kStepFont, false);
    MakeStepNumber(add, 3, QPoint(6, 170));
    MakeLabel(add, QStringLiteral("Label6"),
              QStringLiteral("Optional - enter a different pronunciation and test the pronunciation till you are satisfied"),
              QRect(42, 166, 204, 72), kStepFont, false);
    QLineEdit* addPronounce = MakeTextBox(add, QStringLiteral("txtAPronounce"), QRect(42, 242, 204, 26), 11);
    QPushButton* addTest2 = MakeButton(add, QStringLiteral("cmdATest2"), QStringLiteral("Test Pronunciation"),
                                       QRect(42, 272, 170, 28), kStepFont, false);
    MakeStepNumber(add, 4, QPoint(6, 340));
    QPushButton* addButton = MakeButton(add, QStringLiteral("cmdAdd"), QStringLiteral("&Add to List"), QRect(42, 344, 170, 30),
                                        kStepFont, false);

    const auto [tips, help, back, menu] = authoring::MakeSpellingFoot(w, QStringLiteral("cmdTips"), QStringLiteral("cmdMenu"));

    agent1_ = Common::NewAgentControl();

    editor_.Attach(w, addButton, save, del);
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { cmdMenu_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });
    OnClick(tips, [this] { cmdTips_Click(); });
    for (QPushButton* test : {addTest, addTest2, editTest, editTest2}) {
        const QString name = test->objectName();
        OnClick(test, [this, name] { authoring::TestPronunciation(*this, agent1_, name); });
    }

    // Adding a word is the common errand: the screen opens in its spelling box, and the tab
    // order runs through each frame's steps.
    const QList<QWidget*> order = {addSpell, addTest, addPronounce, addTest2, addButton, list,     editSpell,
                                   editTest, editPronounce, editTest2, save,     del,       tips, help,
                                   back,     menu};
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    addSpell->setFocus();

    // Every control scales with the window.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmEditSpell::Form_Activate() {
    Trapped([this] { editor_.Open([this] { LoadList(); }, QStringLiteral("Spell")); });
}

void frmEditSpell::LoadList() {
    auto* list = Control<QTreeWidget>(QStringLiteral("List"));
    const int column = list->width() / 2 - static_cast<int>(100.0f / authoring::TwipsPerPixelX());
    list->setColumnWidth(0, column);
    list->setColumnWidth(1, column);
    const QString path = lists::ListPath(lists::ListKind::Spelling, ListName);
    for (const QString& line : editor_.ReadFile(path)) {
        const lists::SpellingEntry entry = lists::SplitSpellingLine(line);
        editor_.AppendRow({entry.word, entry.pronunciation});
    }
    editor_.path = path;
}

void frmEditSpell::cmdBack_Click() {
    editor_.Leave([this] { authoring::BackToChooser(*this, QStringLiteral("Spell")); });
}

void frmEditSpell::cmdMenu_Click() {
    editor_.Leave([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmEditSpell::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Edit a Spelling List.htm")); });
}

void frmEditSpell::cmdTips_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Tips on Pronunciation.htm")); });
}

void frmEditSpell::Form_Unload() { CloseAllHelp(this); }

void frmEditSpell::Form_Terminate() { Common::ReleaseAgent(); }
