#include "authoring/frmExpList.h"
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
    MakeFileList(*this, w, QRect(40, 84, 340, 480));

    MakeShape(w, QStringLiteral("Shape2"), QRect(420, 20, 360, 322));
    authoring::MakeLabel(w, QStringLiteral("Label1"), QStringLiteral("Export To:"), QRect(438, 28, 324, 34), 14, true);
    MakeDriveBox(*this, w, QRect(438, 66, 324, 32));
    // The target is whatever folder this box shows when "Export" is pressed: its changes need
    // no handler.
    MakeFolderBox(w, QRect(438, 104, 324, 222));
    MakeNameBox(w, QRect(420, 352, 100, 38), QRect(520, 352, 260, 38));
    MakeButtonColumn(*this, w, QStringLiteral("cmdExport"), QStringLiteral("&Export"), [this] { cmdExport_Click(); },
                     QRect(520, 402, 260, 42), 46);

    // Every control scales with the form.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

void frmExpList::Form_Load() { TransferControls::StartAtCurrentFolder(*this); }

void frmExpList::Form_Activate() {
    authoring::Trapped([this] {
        Control<platform::DriveListBox>(QStringLiteral("Drive1"))->SetDrive(QStringLiteral("c:\\"));
        const lists::ListKind kind =
            ListType == QLatin1String("Spell") ? lists::ListKind::Spelling : lists::ListKind::Quiz;
        Control<platform::FileListBox>(QStringLiteral("FileList"))->SetPath(lists::ListFolder(kind));
    });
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

void frmExpList::Form_Unload() { CloseAllHelp(this); }

void frmExpList::Form_Terminate() { Common::ReleaseAgent(); }
