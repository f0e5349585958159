#include "authoring/frmImpList.h"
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
#include <QLineEdit>
#include <QToolButton>

using PictureButtons::Picture;

frmImpList::frmImpList() : FormOf(QStringLiteral("frmImpList"), WindowStyle::Maximized, true) {}

QWidget* frmImpList::CreateWindow() {
    using namespace TransferControls;
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Import List"));
    w->resize(800, 600);
    PictureButtons::SetBackColor(w, PictureButtons::LightBlue());

    // Where the file comes from on the left: the drive, the folder, then its files.
    MakeShape(w, QStringLiteral("Shape2"), QRect(20, 20, 400, 562));
    MakeHeading(w, QStringLiteral("Select a List to Import"), QRect(30, 30, 380, 46));
    platform::DriveListBox* drive = MakeDriveBox(w, QRect(40, 84, 360, 32));
    platform::DirListBox* folder = MakeFolderBox(w, QRect(40, 124, 360, 210));
    platform::FileListBox* files = MakeFileList(w, QRect(40, 344, 360, 220));

    MakeNameBox(w, QRect(450, 60, 320, 36), QRect(450, 100, 320, 40));
    const struct {
        const char* name;
        const char* caption;
        Picture picture;
        void (frmImpList::*handler)();
    } buttons[] = {
        {"cmdImport", "&Import", Picture::Next, &frmImpList::cmdImport_Click},
        {"cmdHelp", "&Help !", Picture::Help, &frmImpList::cmdHelp_Click},
        {"cmdback", "&Back", Picture::Back, &frmImpList::cmdback_Click},
        {"cmdExit", "&Main Menu", Picture::MainMenu, &frmImpList::cmdExit_Click},
    };
    int top = 180;
    for (const auto& b : buttons) {
        QToolButton* button = authoring::MakeWideButton(w, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                                                        b.picture, QRect(490, top, 240, 56));
        OnClick(button, [this, handler = b.handler] { (this->*handler)(); });
        top += 66;
    }

    connect(drive, &platform::DriveListBox::Change, this, [this] { Run([this] { Drive1_Change(); }); });
    connect(folder, &platform::DirListBox::Change, this, [this] { Run([this] { Dir1_Change(); }); });
    connect(files, &platform::FileListBox::Click, this, [this] { Run([this] { FileList_Click(); }); });

    // Every control scales with the form.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmImpList::Form_Load() {
    // The folder box starts at the program's current folder, and the file list with it.
    try {
        Control<platform::DirListBox>(QStringLiteral("Dir1"))->SetPath(QDir::currentPath());
    } catch (const rt::RuntimeError&) {
        // A current folder that has gone: the boxes start empty until a drive or folder is chosen.
    }
}

void frmImpList::Form_Activate() {
    authoring::Trapped(
        [this] { Control<platform::DriveListBox>(QStringLiteral("Drive1"))->SetDrive(QStringLiteral("c:\\")); });
}

void frmImpList::Drive1_Change() {
    TransferControls::FollowDrive(Control<platform::DriveListBox>(QStringLiteral("Drive1")),
                                  Control<platform::DirListBox>(QStringLiteral("Dir1")));
}

void frmImpList::Dir1_Change() {
    authoring::Trapped([this] {
        Control<platform::FileListBox>(QStringLiteral("FileList"))
            ->SetPath(Control<platform::DirListBox>(QStringLiteral("Dir1"))->Path());
    });
}

void frmImpList::FileList_Click() {
    Control<QLineEdit>(QStringLiteral("txtName"))
        ->setText(Control<platform::FileListBox>(QStringLiteral("FileList"))->FileName());
}

void frmImpList::cmdImport_Click() {
    auto* files = Control<platform::FileListBox>(QStringLiteral("FileList"));
    ListTransfer::Transfer t;
    t.noFileMessage = QStringLiteral("Please select a list to import. ");
    t.sourceFolder = files->Path();
    t.fileName = files->FileName();
    t.name = Control<QLineEdit>(QStringLiteral("txtName"))->text();
    // Only the two kinds of list have a folder; for anything else nothing happens.
    if (ListType == QLatin1String("Spell"))
        t.targetFolder = lists::ListFolder(lists::ListKind::Spelling);
    else if (ListType == QLatin1String("Quiz"))
        t.targetFolder = lists::ListFolder(lists::ListKind::Quiz);
    t.reportFailures = true;
    t.successMessage = QStringLiteral("Import Successful");
    ListTransfer::CopyList(t);
}

void frmImpList::cmdHelp_Click() { ShowHelpTopic(QStringLiteral("Exporting and Importing Lists.htm")); }

void frmImpList::cmdback_Click() {
    authoring::Trapped([this] { NavigateTo(frmList::Instance(), *this); });
}

void frmImpList::cmdExit_Click() {
    authoring::Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmImpList::Form_Unload() { CloseAllHelp(this); }

void frmImpList::Form_Terminate() { Common::ReleaseAgent(); }
