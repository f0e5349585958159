#include "authoring/frmExpList.h"
#include "authoring/Authoring.h"
#include "authoring/ListTransfer.h"
#include "authoring/TransferControls.h"
#include "authoring/frmList.h"
#include "lists/ListFiles.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using PictureButtons::Picture;

frmExpList::frmExpList() : FormOf(QStringLiteral("frmExpList"), WindowStyle::Maximized, true) {}

QWidget* frmExpList::CreateWindow() {
    using namespace TransferControls;
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Lists"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    // The program's lists on the left; where they go on the right.
    MakeShape(w, QStringLiteral("Shape1"), QRect(20, 20, 380, 562));
    MakeHeading(w, QStringLiteral("Select a List to Export"), QRect(30, 30, 360, 46));
    platform::FileListBox* files = MakeFileList(w, QRect(40, 84, 340, 480));

    MakeShape(w, QStringLiteral("Shape2"), QRect(420, 20, 360, 322));
    authoring::MakeLabel(w, QStringLiteral("Label1"), QStringLiteral("Export To:"), QRect(438, 28, 324, 34), 14, true);
    platform::DriveListBox* drive = MakeDriveBox(w, QRect(438, 66, 324, 32));
    MakeFolderBox(w, QRect(438, 104, 324, 222));
    MakeNameBox(w, QRect(420, 352, 100, 38), QRect(520, 352, 260, 38));

    const struct {
        const char* name;
        const char* caption;
        Picture picture;
        void (frmExpList::*handler)();
    } buttons[] = {
        {"cmdExport", "&Export", Picture::Next, &frmExpList::cmdExport_Click},
        {"cmdHelp", "&Help !", Picture::Help, &frmExpList::cmdHelp_Click},
        {"cmdback", "&Back", Picture::Back, &frmExpList::cmdback_Click},
        {"cmdExit", "&Main Menu", Picture::MainMenu, &frmExpList::cmdExit_Click},
    };
    int top = 402;
    for (const auto& b : buttons) {
        QToolButton* button = authoring::MakeWideButton(w, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                                        b.picture, QRect(520, top, 260, 42));
        OnClick(button, [this, handler = b.handler] { (this->*handler)(); });
        top += 46;
    }

    connect(drive, &platform::DriveListBox::Change, this, [this] { Run([this] { Drive1_Change(); }); });
    connect(files, &platform::FileListBox::Click, this, [this] { Run([this] { FileList_Click(); }); });

    // Every control scales with the form.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmExpList::Form_Load() {
    // The folder box starts at the program's current folder. The target is whatever folder it
    // shows when "Export" is pressed, so its changes need no handler.
    try {
        Control<platform::DirListBox>(QStringLiteral("Dir1"))->SetPath(QDir::currentPath());
    } catch (const rt::RuntimeError&) {
        // A current folder that has gone: the box starts empty until a drive or folder is chosen.
    }
}

void frmExpList::Form_Activate() {
    authoring::Trapped([this] {
        Control<platform::DriveListBox>(QStringLiteral("Drive1"))->SetDrive(QStringLiteral("c:\\"));
        const lists::ListKind kind =
            ListType == QLatin1String("Spell") ? lists::ListKind::Spelling : lists::ListKind::Quiz;
        Control<platform::FileListBox>(QStringLiteral("FileList"))->SetPath(lists::ListFolder(kind));
    });
}

void frmExpList::Drive1_Change() {
    TransferControls::FollowDrive(Control<platform::DriveListBox>(QStringLiteral("Drive1")),
                                  Control<platform::DirListBox>(QStringLiteral("Dir1")));
}

void frmExpList::FileList_Click() {
    Control<QLineEdit>(QStringLiteral("txtName"))
        ->setText(Control<platform::FileListBox>(QStringLiteral("FileList"))->FileName());
}

void frmExpList::cmdExport_Click() {
    auto* files = Control<platform::FileListBox>(QStringLiteral("FileList"));
    ListTransfer::Transfer t;
    t.noFileMessage = QStringLiteral("Please select a list to export by clicking on the name of the list. ");
    t.sourceFolder = files->Path();
    t.fileName = files->FileName();
    t.name = Control<QLineEdit>(QStringLiteral("txtName"))->text();
    t.targetFolder = Control<platform::DirListBox>(QStringLiteral("Dir1"))->Path();
    t.questionShowsPath = true;
    t.successMessage = QStringLiteral("Export Successful");
    ListTransfer::CopyList(t);
}

void frmExpList::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Exporting and Importing Lists.htm")); }

void frmExpList::cmdback_Click() {
    authoring::Trapped([this] { NavigateTo(frmList::Instance(), *this); });
}

void frmExpList::cmdExit_Click() {
    authoring::Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmExpList::Form_Unload() { CloseAllHelp(this); }

void frmExpList::Form_Terminate() { Common::ReleaseAgent(); }
