#pragma once
// What the export and import screens share: the drive, folder and file boxes, the decorative
// shapes, the name box, the column of buttons with the help and the way out, and what the boxes
// do when the user chooses a drive or a file.

#include <QRect>
#include <QString>
#include <functional>

class QFrame;
class QWidget;
namespace platform {
class DirListBox;
class DriveListBox;
class FileListBox;
}  // namespace platform
namespace rt {
class Form;
}

namespace TransferControls {

// A rounded panel drawn behind a group of controls.
QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& geometry);
// The screen's heading, in its shape.
void MakeHeading(QWidget* parent, const QString& text, const QRect& geometry);
// Drive1, Dir1 and FileList. Choosing a drive opens it in the folder box (FollowDrive); clicking
// a file proposes its name in txtName, which the user may then change.
platform::DriveListBox* MakeDriveBox(rt::Form& form, QWidget* parent, const QRect& geometry);
platform::DirListBox* MakeFolderBox(QWidget* parent, const QRect& geometry);
platform::FileListBox* MakeFileList(rt::Form& form, QWidget* parent, const QRect& geometry);
// Label2 "Save as:" and txtName.
void MakeNameBox(QWidget* parent, const QRect& label, const QRect& box);

// The column of buttons, one above the other from `first` on: the copy button, "Help !" (the
// topic on exporting and importing), "Back" (to the list maintenance menu) and "Main Menu".
void MakeButtonColumn(rt::Form& form, QWidget* parent, const QString& copyName, const QString& copyCaption,
                      const std::function<void()>& copy, const QRect& first, int step);

// The folder box starts at the program's current folder.
void StartAtCurrentFolder(rt::Form& form);

// The drive box's change: the folder box opens the drive just chosen, at its current folder. A
// drive that cannot be read says so, and the folder box stays where it was; any other failure
// shows nothing.
void FollowDrive(rt::Form& form);

}  // namespace TransferControls
