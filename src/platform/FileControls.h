#pragma once
// The drive, folder and file list boxes the list screens choose files with, over QDir.
//
// Drives: "/" is the system drive, shown and chosen as "c:\"; each volume mounted under /media or
// /mnt (from /proc/mounts) is a drive named by its mount point. Setting a folder that does not
// exist raises error 76; a drive that cannot be read raises error 68, as the screens expect.

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QVector>

namespace platform {

struct Drive {
    QString name;  // what the drive box shows: "c:\" or the mount point
    QString root;  // the folder it stands for
};

// "c:\" for "/", then the volumes mounted under /media and /mnt, in the order mounted.
QVector<Drive> ListDrives();
// Tests read another mount table than /proc/mounts ("" puts the real one back).
void SetMountTableFile(const QString& path);
// The folder a drive or folder text stands for: "c:", "c:\" and "C:\" are "/"; anything else is
// taken as a folder.
QString DriveRoot(const QString& driveOrFolder);
// The folder a drive opens at in a folder box, its current folder: for "c:\" the program's
// current folder (every folder lies on that drive), for a volume its mount point. A volume that
// is no longer mounted raises 68.
QString DriveCurrentFolder(const QString& drive);

// A file list box: every ordinary file of its folder (no name pattern; no pipes, devices or
// sockets), sorted as people sort names
// (letter case ignored, numbers by value: "List 2" before "List 10").
class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // Lists another folder; the selection is cleared. A missing folder raises 76 and one that
    // cannot be read 75; the box then keeps what it showed.
    void SetPath(const QString& folder);
    // Lists the folder again (after a file was added or removed).
    void Refresh();
    // The selected file's name, "" when none is selected.
    QString FileName() const;
    int ListCount() const { return count(); }
    QString List(int index) const;
    int ListIndex() const;
    // Selects a row (-1 for none), as a click would.
    void SetListIndex(int index);

signals:
    // A file was chosen, by the mouse or the keyboard.
    void Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Fill(const QString& folder);
    QString path_;
    bool filling_ = false;
};

// A folder list box: the folders from the root down to the current one, then its subfolders.
// Double-clicking a folder opens it.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // Opens a folder or a drive ("c:\" or a mount point). A drive that cannot be read raises 68,
    // a missing folder 76; the box then stays at its previous folder.
    void SetPath(const QString& folderOrDrive);

signals:
    void Change();

private:
    QString path_;
};

// A drive list box.
class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    QString CurrentDrive() const { return currentText(); }
    // Chooses a drive by its name ("c:\", "c:" or a mount point, letter case ignored); an unknown
    // drive raises 68. Choosing another drive emits Change.
    void SetDrive(const QString& drive);

signals:
    void Change();
};

}  // namespace platform
