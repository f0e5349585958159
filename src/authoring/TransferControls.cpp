#include "authoring/TransferControls.h"
#include "authoring/Authoring.h"
#include "platform/FileControls.h"
#include "runtime/Dialogs.h"
#include "runtime/RuntimeError.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace TransferControls {

QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setProperty("vbType", QStringLiteral("Shape"));
    shape->setGeometry(geometry);
    shape->setStyleSheet(QStringLiteral("QFrame#%1 { border: 3px solid rgb(90, 70, 190); border-radius: 18px; "
                                        "background: rgb(225, 225, 255); }")
                             .arg(name));
    return shape;
}

void MakeHeading(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* head = new QLabel(text, parent);
    head->setObjectName(QStringLiteral("lblHead"));
    head->setGeometry(geometry);
    head->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Comic Sans MS"), 18);
    f.setBold(true);
    head->setFont(f);
}

platform::DriveListBox* MakeDriveBox(QWidget* parent, const QRect& geometry) {
    auto* drive = new platform::DriveListBox(parent);
    drive->setObjectName(QStringLiteral("Drive1"));
    drive->setGeometry(geometry);
    drive->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    return drive;
}

platform::DirListBox* MakeFolderBox(QWidget* parent, const QRect& geometry) {
    auto* folder = new platform::DirListBox(parent);
    folder->setObjectName(QStringLiteral("Dir1"));
    folder->setGeometry(geometry);
    folder->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    return folder;
}

platform::FileListBox* MakeFileList(QWidget* parent, const QRect& geometry) {
    auto* files = new platform::FileListBox(parent);
    files->setObjectName(QStringLiteral("FileList"));
    files->setGeometry(geometry);
    files->setFont(QFont(QStringLiteral("Comic Sans MS"), 13));
    return files;
}

void MakeNameBox(QWidget* parent, const QRect& label, const QRect& box) {
    authoring::MakeLabel(parent, QStringLiteral("Label2"), QStringLiteral("Save as:"), label, 14, true);
    authoring::MakeTextBox(parent, QStringLiteral("txtName"), box, 14);
}

void FollowDrive(platform::DriveListBox* drive, platform::DirListBox* folder) {
    try {
        folder->SetPath(platform::DriveCurrentFolder(drive->CurrentDrive()));
    } catch (const rt::RuntimeError& e) {
        if (e.Number() == rt::errDeviceUnavailable)
            rt::MsgBox(QStringLiteral("This drive is not accessable"), rt::vbOKOnly);
    }
}

}  // namespace TransferControls
