/*
 * Lets the user choose the spelling list or quiz to edit from File1, which shows the list folder
 * of the kind named by ListType. A click on a file shows the chosen name in lblmsg. OK passes the
 * name to the matching editor singleton and then goes to that editor. Back, Main Menu and Help
 * navigate or show help inside authoring::Trapped.
 */
#include "authoring/frmEdit.h"
#include "authoring/Authoring.h"
#include "authoring/frmEditQuiz.h"
#include "authoring/frmEditSpell.h"
#include "authoring/frmList.h"
#include "lists/ListFiles.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/frmMenu1.h"
#include <QLabel>

using PictureButtons::Picture;

using authoring::Trapped;

frmEdit::frmEdit() : FormOf(QStringLiteral("frmEdit"), WindowStyle::Maximized, false) {}

QWidget* frmEdit::CreateWindow() {
    QWidget* w = authoring::MakeChooserWindow(
        *this, QStringLiteral("Select a List"), QStringLiteral("Select a List to Edit"),
        {{"cmdOK", "&OK", Picture::Next, [this] { cmdOK_Click(); }},
         {"cmdBack", "&Back", Picture::Back, [this] { cmdBack_Click(); }},
         {"cmdMenu", "&Main Menu", Picture::MainMenu, [this] { cmdMenu_Click(); }},
         {"cmdHelp", "&Help !", Picture::Help, [this] { cmdHelp_Click(); }}});

    auto* message = new QLabel(w);
    message->setObjectName(QStringLiteral("lblmsg"));
    // The geometry is in the 800 by 600 layout that ReSize scales from, placing the message to the
    // right of the file list.
    message->setGeometry(545, 30, 230, 180);
    // With plain text, a file name that contains markup characters is shown literally.
    message->setTextFormat(Qt::PlainText);  // a file name is shown as it is, never as markup
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont messageFont(QStringLiteral("Comic Sans MS"), 14);
    messageFont.setBold(true);
    message->setFont(messageFont);

    // File1 is made by MakeChooserWindow, so it is found by name rather than held in a variable.
    auto* files = w->findChild<platform::FileListBox*>(QStringLiteral("File1"));
    // The click goes through Run and then Trapped, so an error while showing the name does not
    // escape the signal.
    connect(files, &platform::FileListBox::Click, this, [this] { Run([this] { Trapped([this] { File1_Click(); }); }); });

    // The list of files scales with the window; the labels and buttons keep their size.
    auto* resize = new platform::ReSize(w, QSize(800, 600));
    // KeepLabelAndButtonSize decides, control by control, what ReSize leaves at its original size.
    resize->OnResizeControl(KeepLabelAndButtonSize);
    return w;
}

void frmEdit::Form_Activate() {
    Trapped([this] {
        auto* files = Control<platform::FileListBox>(QStringLiteral("File1"));
        // Unlike frmDelete, a ListType that is neither "Spell" nor "Quiz" leaves File1 showing the
        // folder it had before.
        if (ListType == QLatin1String("Spell"))
            files->SetPath(lists::ListFolder(lists::ListKind::Spelling));
        else if (ListType == QLatin1String("Quiz"))
            files->SetPath(lists::ListFolder(lists::ListKind::Quiz));
    });
}

// With the file "Animals" chosen, the message reads "You have selected Animals. Click OK to
// continue."
void frmEdit::File1_Click() {
    Control<QLabel>(QStringLiteral("lblmsg"))
        ->setText(QStringLiteral("You have selected ") + Control<platform::FileListBox>(QStringLiteral("File1"))->FileName() +
                  QStringLiteral(". Click OK to continue."));
}

void frmEdit::cmdOK_Click() {
    Trapped([this] {
        const QString name = Control<platform::FileListBox>(QStringLiteral("File1"))->FileName();
        // When ListType is neither value, OK does nothing at all.
        if (ListType == QLatin1String("Spell")) {
            if (name.isEmpty()) {
                rt::MsgBox(QStringLiteral("Select a spelling list by clicking on the name of the list."), rt::vbOKOnly);
                return;
            }
            // The name is set before navigating because the editor reads it when it opens;
            // frmEditQuiz reads QuizName in LoadQuiz, which runs from its Form_Activate.
            frmEditSpell::Instance().ListName = name;
            NavigateTo(frmEditSpell::Instance(), *this);
        } else if (ListType == QLatin1String("Quiz")) {
            if (name.isEmpty()) {
                rt::MsgBox(QStringLiteral("Select a quiz by clicking on the name of the list."), rt::vbOKOnly);
                return;
            }
            frmEditQuiz::Instance().QuizName = name;
            NavigateTo(frmEditQuiz::Instance(), *this);
        }
    });
}

void frmEdit::cmdBack_Click() {
    Trapped([this] { NavigateTo(frmList::Instance(), *this); });
}

void frmEdit::cmdMenu_Click() {
    Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmEdit::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Adding, Editing and Deleting Lists.htm")); });
}

void frmEdit::Form_Unload() { CloseAllHelp(this); }

void frmEdit::Form_Terminate() { Common::ReleaseAgent(); }
