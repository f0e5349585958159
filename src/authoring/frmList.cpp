#include "authoring/frmList.h"
#include "authoring/Authoring.h"
#include "authoring/frmDelete.h"
#include "authoring/frmEdit.h"
#include "authoring/frmExpList.h"
#include "authoring/frmImpList.h"
#include "authoring/frmQuiz1.h"
#include "authoring/frmSpelling1.h"
#include "platform/ReSize.h"
#include "runtime/RuntimeError.h"
#include "shell/ButtonArt.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QLabel>
#include <QToolButton>

using authoring::Trapped;

namespace {

struct MenuButton {
    const char* name;
    const char* caption;
    int column;  // 1 spelling lists, 2 quizzes, 3 help and the way back
    int row;     // 1 to 5
};

const MenuButton kButtons[] = {
    {"cmdNewSpell", "Add Spelling List", 1, 1},      {"cmdEditSpell", "Edit Spelling List", 1, 2},
    {"cdmDeleteSpell", "Delete Spelling List", 1, 3}, {"cmdExportSpell", "Export Spelling List", 1, 4},
    {"cmdImportSpell", "Import Spelling List", 1, 5}, {"cmdAddQuiz", "Add Quiz", 2, 1},
    {"cmdEditQuiz", "Edit Quiz", 2, 2},               {"cmdDeleteQuiz", "Delete Quiz", 2, 3},
    {"cmdExportQuiz", "Export Quiz", 2, 4},           {"cmdImportQuiz", "Import Quiz", 2, 5},
    {"cmdHelp", "Help !", 3, 4},                      {"cmdMenu", "Main Menu", 3, 5},
};

// The main menu's pictures: the letter blocks for spelling lists, the question bubble for
// quizzes, the life ring for help; the house leads home as on every other screen.
QPixmap PictureOf(const MenuButton& b, int size) {
    if (b.column == 1) return ButtonArt::Draw(ButtonArt::Picture::Spelling, size);
    if (b.column == 2) return ButtonArt::Draw(ButtonArt::Picture::Quiz, size);
    if (b.row == 4) return ButtonArt::Draw(ButtonArt::Picture::Help, size);
    return PictureButtons::Draw(PictureButtons::Picture::MainMenu, size);
}

QColor ColourOf(const MenuButton& b) {
    if (b.column == 1) return QColor(255, 178, 80);
    if (b.column == 2) return QColor(255, 140, 190);
    if (b.row == 4) return QColor(255, 215, 70);
    return QColor(140, 210, 110);
}

QToolButton* Make(QWidget* parent, const MenuButton& b) {
    constexpr int kIcon = 48;
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setText(QString::fromLatin1(b.caption));
    button->setGeometry(30 + (b.column - 1) * 260, 70 + (b.row - 1) * 96, 220, 88);
    button->setIcon(QIcon(PictureOf(b, kIcon * 2)));
    button->setIconSize(QSize(kIcon, kIcon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont f(QStringLiteral("Comic Sans MS"), 11);
    f.setBold(true);
    button->setFont(f);
    const QColor c = ColourOf(b);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: rgb(30, 30, 90); border: 3px solid %3; border-radius: 14px;"
                       " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
                       "QToolButton:hover { border-color: white; }"
                       "QToolButton:pressed { background: %2; }"
                       "QToolButton:focus { border-color: rgb(40, 40, 170); }"
                       "QToolButton:disabled { color: rgb(110, 110, 130); background: rgb(215, 215, 230);"
                       " border-color: rgb(170, 170, 190); }")
            .arg(c.lighter(130).name(), c.name(), c.darker(140).name()));
    return button;
}

}  // namespace

frmList::frmList() : FormOf(QStringLiteral("frmList"), WindowStyle::Maximized, true) {}

QWidget* frmList::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Maintenance"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    auto* title = new QLabel(QStringLiteral("Edit, Create Lists Menu"), w);
    title->setObjectName(QStringLiteral("Label1"));
    title->setGeometry(20, 8, 760, 54);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Comic Sans MS"), 24);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: rgb(90, 40, 170);"));

    for (const MenuButton& b : kButtons) Make(w, b);
    const auto button = [w](const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); };
    OnClick(button("cmdNewSpell"), [this] { cmdNewSpell_Click(); });
    OnClick(button("cmdEditSpell"), [this] { cmdEditSpell_Click(); });
    OnClick(button("cdmDeleteSpell"), [this] { cdmDeleteSpell_Click(); });
    OnClick(button("cmdAddQuiz"), [this] { cmdAddQuiz_Click(); });
    OnClick(button("cmdEditQuiz"), [this] { cmdEditQuiz_Click(); });
    OnClick(button("cmdDeleteQuiz"), [this] { cmdDeleteQuiz_Click(); });
    OnClick(button("cmdHelp"), [this] { cmdHelp_Click(); });
    OnClick(button("cmdMenu"), [this] { cmdMenu_Click(); });
    OnClick(button("cmdExportSpell"), [this] { cmdExportSpell_Click(); });
    OnClick(button("cmdImportSpell"), [this] { cmdImportSpell_Click(); });
    OnClick(button("cmdExportQuiz"), [this] { cmdExportQuiz_Click(); });
    OnClick(button("cmdImportQuiz"), [this] { cmdImportQuiz_Click(); });

    // The buttons keep their top and size; they move apart as the window grows.
    auto* resize = new platform::ReSize(w, QSize(800, 600));
    resize->OnResizeControl(KeepControlSize);
    return w;
}

void frmList::cmdNewSpell_Click() {
    Trapped([this] { NavigateTo(frmSpelling1::Instance(), *this); });
}

void frmList::cmdAddQuiz_Click() {
    Trapped([this] { NavigateTo(frmQuiz1::Instance(), *this); });
}

void frmList::cmdEditSpell_Click() { EditList(QStringLiteral("Spell")); }

void frmList::cmdEditQuiz_Click() { EditList(QStringLiteral("Quiz")); }

void frmList::EditList(const QString& listType) {
    // The menu goes first; only then is the chooser told the kind of list and shown.
    Trapped([this, listType] {
        Unload();
        frmEdit::Instance().ListType = listType;
        frmEdit::Instance().Show();
    });
}

void frmList::cdmDeleteSpell_Click() { DeleteList(QStringLiteral("Spell")); }

void frmList::cmdDeleteQuiz_Click() { DeleteList(QStringLiteral("Quiz")); }

void frmList::DeleteList(const QString& listType) {
    Trapped([this, listType] {
        frmDelete::Instance().ListType = listType;
        NavigateTo(frmDelete::Instance(), *this);
    });
}

void frmList::cmdExportSpell_Click() { ExportList(QStringLiteral("Spell")); }

void frmList::cmdExportQuiz_Click() { ExportList(QStringLiteral("Quiz")); }

void frmList::ExportList(const QString& listType) {
    Trapped([this, listType] {
        frmExpList::Instance().ListType = listType;
        NavigateTo(frmExpList::Instance(), *this);
    });
}

void frmList::cmdImportSpell_Click() { ImportList(QStringLiteral("Spell")); }

void frmList::cmdImportQuiz_Click() { ImportList(QStringLiteral("Quiz")); }

void frmList::ImportList(const QString& listType) {
    Trapped([this, listType] {
        frmImpList::Instance().ListType = listType;
        NavigateTo(frmImpList::Instance(), *this);
    });
}

void frmList::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Adding, Editing and Deleting Lists.htm")); });
}

void frmList::cmdMenu_Click() {
    Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmList::Form_Unload() { CloseAllHelp(this); }

void frmList::Form_Terminate() { Common::ReleaseAgent(); }
