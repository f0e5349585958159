/*
 * Builds the controls that the export and import screens share and wires the drive box and the
 * file list to the form. The handlers find their controls again by object name (Drive1, Dir1,
 * txtName), so the names given here must match the names the handlers look up. A drive change runs
 * FollowDrive, which opens that drive's current folder in Dir1. A click on a file copies its name
 * into txtName. The button column places the copy, help, back and main menu buttons one under
 * another at a fixed step.
 */
#include "authoring/TransferControls.h"
#include "authoring/Authoring.h"
#include "authoring/frmList.h"
#include "platform/FileControls.h"
#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include "runtime/RuntimeError.h"
#include "shell/Conventions.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace TransferControls {

// QLabel derives from QFrame, so the style sheet is limited to this one frame by its object name;
// without the #name selector, every label placed inside the shape would get the same border and
// background.
QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(name);
    // The vbType property marks the frame as a Shape.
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

platform::DriveListBox* MakeDriveBox(rt::Form& form, QWidget* parent, const QRect& geometry) {
    auto* drive = new platform::DriveListBox(parent);
    drive->setObjectName(QStringLiteral("Drive1"));
    drive->setGeometry(geometry);
    drive->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    // The form is the context object of the connection, so the connection is removed when the form
    // is destroyed; the handler's work goes through rt::Form::Run, like the other event handlers
    // of these screens.
    QObject::connect(drive, &platform::DriveListBox::Change, &form,
                     [&form] { rt::Form::Run([&form] { FollowDrive(form); }); });
    return drive;
}

platform::DirListBox* MakeFolderBox(QWidget* parent, const QRect& geometry) {
    auto* folder = new platform::DirListBox(parent);
    folder->setObjectName(QStringLiteral("Dir1"));
    folder->setGeometry(geometry);
    folder->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    return folder;
}

platform::FileListBox* MakeFileList(rt::Form& form, QWidget* parent, const QRect& geometry) {
    auto* files = new platform::FileListBox(parent);
    files->setObjectName(QStringLiteral("FileList"));
    files->setGeometry(geometry);
    files->setFont(QFont(QStringLiteral("Comic Sans MS"), 13));
    // The txtName looked up here is the box made by MakeNameBox, so the file list must be on a
    // form that also has a name box.
    QObject::connect(files, &platform::FileListBox::Click, &form, [&form, files] {
        rt::Form::Run([&form, files] { form.Control<QLineEdit>(QStringLiteral("txtName"))->setText(files->FileName()); });
    });
    return files;
}

void MakeNameBox(QWidget* parent, const QRect& label, const QRect& box) {
    authoring::MakeLabel(parent, QStringLiteral("Label2"), QStringLiteral("Save as:"), label, 14, true);
    authoring::MakeTextBox(parent, QStringLiteral("txtName"), box, 14);
}

// The buttons appear in the order of the array: copy first, then Help, Back and Main Menu. Back
// and Main Menu navigate inside authoring::Trapped, while the copy handler is attached exactly as
// it is passed in.
void MakeButtonColumn(rt::Form& form, QWidget* parent, const QString& copyName, const QString& copyCaption,
                      const std::function<void()>& copy, const QRect& first, int step) {
    using PictureButtons::Picture;
    const struct {
        QString name;
        QString caption;
        Picture picture;
        std::function<void()> onClick;
    } buttons[] = {
        {copyName, copyCaption, Picture::Next, copy},
        {QStringLiteral("cmdHelp"), QStringLiteral("&Help !"), Picture::Help,
         [] { ShowHelpTopic(QStringLiteral("Exporting and Importing Lists.htm")); }},
        {QStringLiteral("cmdback"), QStringLiteral("&Back"), Picture::Back,
         [&form] { authoring::Trapped([&form] { NavigateTo(frmList::Instance(), form); }); }},
        {QStringLiteral("cmdExit"), QStringLiteral("&Main Menu"), Picture::MainMenu,
         [&form] { authoring::Trapped([&form] { NavigateTo(frmMenu1::Instance(), form); }); }},
    };
    QRect at = first;
    // Each button is placed at `at` and the next one moves down by step: with first at y 100 and
    // step 60, the four buttons sit at 100, 160, 220 and 280.
    for (const auto& b : buttons) {
        form.OnClick(authoring::MakeWideButton(parent, b.name, b.caption, b.picture, at), b.onClick);
        at.translate(0, step);
    }
}

void StartAtCurrentFolder(rt::Form& form) {
    try {
        // QDir::currentPath is the process's working folder, not a list folder.
        form.Control<platform::DirListBox>(QStringLiteral("Dir1"))->SetPath(QDir::currentPath());
    } catch (const rt::RuntimeError&) {
        // A current folder that has gone: the box starts empty until a drive or folder is chosen.
    }
}

void FollowDrive(rt::Form& form) {
    auto* drive = form.Control<platform::DriveListBox>(QStringLiteral("Drive1"));
    // SetPath is not reached when finding the drive's current folder fails, so Dir1 keeps its old
    // path in both cases.
    try {
        form.Control<platform::DirListBox>(QStringLiteral("Dir1"))
            ->SetPath(platform::DriveCurrentFolder(drive->CurrentDrive()));
    } catch (const rt::RuntimeError& e) {
        // Only errDeviceUnavailable produces a message. Every other RuntimeError is caught here
        // without a word, so a failing drive never reaches the problem report.
        if (e.Number() == rt::errDeviceUnavailable) rt::MsgBox(QStringLiteral("This drive is not accessable"), rt::vbOKOnly);
    }
}

}  // namespace TransferControls
