/*
 * Lets the players pick the list file for the game. The window holds a file list box, a message
 * label that repeats the picked file, and four picture buttons. Form_Activate points the list at
 * the quiz folder or the spelling folder, chosen by Common::GameType, each time the screen comes
 * up. Next stores the full path and the bare file name in Common::GameListPath and
 * Common::GameListName, which frmSpell1 reads when its game starts. Back only brings the names
 * screen forward and leaves this one loaded, while Main Menu and Next navigate away.
 */
#include "game/frmChooseList1.h"
#include "game/frmPlayerNames1.h"
#include "game/frmSpell1.h"
#include "lists/ListFiles.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "runtime/DefaultButton.h"
#include "runtime/Dialogs.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

using PictureButtons::Picture;

frmChooseList1::frmChooseList1() : FormOf(QStringLiteral("frmChooseList1"), WindowStyle::Maximized, false) {}

QWidget* frmChooseList1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Choose a List"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    auto* shape = new QFrame(w);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setProperty("vbType", QStringLiteral("Shape"));
    shape->setGeometry(30, 20, 490, 560);
    shape->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid rgb(60, 60, 160); border-radius: 18px; "
                                        "background: rgb(215, 215, 255); }"));

    auto* heading = new QLabel(QStringLiteral("Choose a spelling list"), w);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(50, 35, 450, 50);
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont(QStringLiteral("Comic Sans MS"), 20);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // The handlers find this list box again through Control<> by the object name "File2", so the
    // names set here must match those lookups exactly; the same holds for "lblmsg" and "Label1".
    auto* files = new platform::FileListBox(w);
    files->setObjectName(QStringLiteral("File2"));
    files->setGeometry(60, 100, 430, 450);
    files->setFont(QFont(QStringLiteral("Comic Sans MS"), 14));
    // The list's click goes through Run, as the form's other event entries do; File2_Click has no
    // try/catch of its own.
    connect(files, &platform::FileListBox::Click, this, [this] { Run([this] { File2_Click(); }); });

    auto* message = new QLabel(w);
    message->setObjectName(QStringLiteral("lblmsg"));
    message->setGeometry(545, 40, 230, 160);
    message->setTextFormat(Qt::PlainText);  // file names are shown as they are, never as markup
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont messageFont(QStringLiteral("Comic Sans MS"), 14);
    messageFont.setBold(true);
    message->setFont(messageFont);

    auto* next = PictureButtons::Make(w, QStringLiteral("cmdNext"), QStringLiteral("&Next"), Picture::Next,
                                      QRect(595, 210, 130, 80));
    auto* back = PictureButtons::Make(w, QStringLiteral("cmdBack"), QStringLiteral("&Back"), Picture::Back,
                                      QRect(595, 295, 130, 80));
    auto* menu = PictureButtons::Make(w, QStringLiteral("cmdMenu"), QStringLiteral("&Main Menu"), Picture::MainMenu,
                                      QRect(595, 380, 130, 80));
    auto* help = PictureButtons::Make(w, QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), Picture::Help,
                                      QRect(595, 465, 130, 80));
    rt::SetDefaultButton(w, next);
    OnClick(next, [this] { cmdNext_Click(); });
    OnClick(back, [this] { cmdBack_Click(); });
    OnClick(menu, [this] { cmdMenu_Click(); });
    OnClick(help, [this] { cmdHelp_Click(); });

    // The list scales with the window; the labels and buttons keep their size and their top, so
    // the buttons end well above the bottom of a window that a title bar and a panel leave of an
    // 800 x 600 screen.
    auto* resize = new platform::ReSize(w, QSize(800, 600));
    resize->OnResizeControl(KeepLabelAndButtonSize);
    return w;
}

void frmChooseList1::Form_Activate() {
    try {
        // Clearing the message on each activation keeps it from naming a file chosen on an earlier
        // visit.
        Control<QLabel>(QStringLiteral("lblmsg"))->setText(QString());
        auto* files = Control<platform::FileListBox>(QStringLiteral("File2"));
        // Any game type other than the exact text "Spelling" gets the quiz folder, an empty type
        // included.
        if (Common::GameType != QLatin1String("Spelling")) {
            files->SetPath(lists::ListFolder(lists::ListKind::Quiz));
            Control<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Select a Quiz"));
        } else {
            // The form may still be loaded from a quiz (its "Back" leaves it open), so the
            // spelling heading is set too.
            files->SetPath(lists::ListFolder(lists::ListKind::Spelling));
            Control<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Choose a spelling list"));
        }
    } catch (const rt::RuntimeError& e) {
        // A failure while setting the folder or the heading is reported, and the screen stays as
        // it was.
        Common::ProblemReport(e);
    }
}

void frmChooseList1::File2_Click() {
    // For example, picking animals.txt shows "You have selected animals.txt. Click Next to play.".
    Control<QLabel>(QStringLiteral("lblmsg"))
        ->setText(QStringLiteral("You have selected ") + Control<platform::FileListBox>(QStringLiteral("File2"))->FileName() +
                  QStringLiteral(". Click Next to play."));
}

void frmChooseList1::cmdNext_Click() {
    try {
        auto* files = Control<platform::FileListBox>(QStringLiteral("File2"));
        const QString name = files->FileName();
        // With nothing selected, the globals from an earlier game stay untouched and the screen
        // stays up.
        if (name.isEmpty()) {
            // The same words serve for a quiz.
            rt::MsgBox(QStringLiteral("Please choose a spelling list"), rt::vbOKOnly);
            return;
        }
        // QDir::filePath joins the folder and the name; for example, folder "Lists" and name
        // "a.txt" give "Lists/a.txt". Both globals are set before OpenGame because the game screen
        // reads them as it starts.
        Common::GameListPath = QDir(files->Path()).filePath(name);
        Common::GameListName = name;
        OpenGame();
    } catch (const rt::RuntimeError& e) {
        Common::ProblemReport(e);
    }
}

// frmSpell1 begins the game from its own Form_Activate once it is shown.
void frmChooseList1::OpenGame() { NavigateTo(frmSpell1::Instance(), *this); }

// The names screen comes to the front; this screen stays open behind it.
void frmChooseList1::cmdBack_Click() { frmPlayerNames1::Instance().Show(); }

void frmChooseList1::cmdMenu_Click() { NavigateTo(frmMenu1::Instance(), *this); }

// Same help topic as the other game screens.
void frmChooseList1::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Playing the Game.htm")); }

// Help windows opened from this form close when it unloads.
void frmChooseList1::Form_Unload() { CloseAllHelp(this); }

// The number and names screens also call Common::ReleaseAgent when they terminate.
void frmChooseList1::Form_Terminate() { Common::ReleaseAgent(); }
