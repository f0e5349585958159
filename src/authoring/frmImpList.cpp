#include "authoring/frmImpList.h"
#include "authoring/Authoring.h"
#include "authoring/ListTransfer.h"
#include "authoring/TransferControls.h"
#include "lists/ListFiles.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include <QLineEdit>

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
    MakeDriveBox(*this, w, QRect(40, 84, 360, 32));
    platform::DirListBox* folder = MakeFolderBox(w, QRect(40, 124, 360, 210));
    connect(folder, &platform::DirListBox::Change, this, [this] { Run([this] { Dir1_Change(); }); });
    MakeFileList(*this, w, QRect(40, 344, 360, 220));

    MakeNameBox(w, QRect(450, 60, 320, 36), QRect(450, 100, 320, 40));
    MakeButtonColumn(*this, w, QStringLiteral("cmdImport"), QStringLiteral("&Import"), [this] { cmdImport_Click(); },
                     QRect(490, 180, 240, 56), 66);

    // Every control scales with the form.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

// The file list follows the folder box from the start.
void frmImpList::Form_Load() { TransferControls::StartAtCurrentFolder(*this); }

void frmImpList::Form_Activate() {
    authoring::Trapped(
        [this] { Control<platform::DriveListBox>(QStringLiteral("Drive1"))->SetDrive(QStringLiteral("c:\\")); });
}

void frmImpList::Dir1_Change() {
    authoring::Trapped([this] {
        Control<platform::FileListBox>(QStringLiteral("FileList"))
            ->SetPath(Control<platform::DirListBox>(QStringLiteral("Dir1"))->Path());
    });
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
    t.namesAList = true;
    t.successMessage = QStringLiteral("Import Successful");
    ListTransfer::CopyList(t);
}

void frmImpList::Form_Unload() { CloseAllHelp(this); }

void frmImpList::Form_Terminate() { Common::ReleaseAgent(); }
