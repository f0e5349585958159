#pragma once
// The controls the export and import screens share: the drive, folder and file boxes, the
// decorative shapes, the name box and the column of buttons.

#include <QRect>
#include <QString>

class QFrame;
class QWidget;
namespace platform {
class DirListBox;
class DriveListBox;
class FileListBox;
}  // namespace platform

namespace TransferControls {

// A rounded panel drawn behind a group of controls.
QFrame* MakeShape(QWidget* parent, const QString& name, const QRect& geometry);
// The screen's heading, in its shape.
void MakeHeading(QWidget* parent, const QString& text, const QRect& geometry);
// Drive1 and Dir1.
platform::DriveListBox* MakeDriveBox(QWidget* parent, const QRect& geometry);
platform::DirListBox* MakeFolderBox(QWidget* parent, const QRect& geometry);
// FileList.
platform::FileListBox* MakeFileList(QWidget* parent, const QRect& geometry);
// Label2 "Save as:" and txtName.
void MakeNameBox(QWidget* parent, const QRect& label, const QRect& box);

// The drive box's change: the folder box opens the drive just chosen, at its current folder. A
// drive that cannot be read says so, and the folder box stays where it was; any other failure
// shows nothing.
void FollowDrive(platform::DriveListBox* drive, platform::DirListBox* folder);

}  // namespace TransferControls
