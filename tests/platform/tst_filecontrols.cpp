// The drive, folder and file list boxes.
#include "Errors.h"
#include "TestEnv.h"
#include "platform/FileControls.h"
#include "runtime/RuntimeError.h"
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// Reads every entry the box shows, from index 0 up to ListCount() - 1, so a test can compare the
// whole listing and its order at once. An empty box gives an empty list.
QStringList Shown(const FileListBox& box) {
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i) out.append(box.List(i));
    return out;
}

}  // namespace

// Each slot builds its own TestEnv folder and controls, so no test depends on what another one
// left behind.
class TestFileControls : public QObject {
    Q_OBJECT
private slots:
    void fileListShowsEveryFileInPeoplesOrder() {
        TestEnv env;
        for (const char* name : {"zoo.txt", "List 10", "Birds", "List 2", "animals", "Apples"})
            env.WriteFile(QStringLiteral("f/") + QLatin1String(name), "x\r\n");
        // A subfolder sits among the files so the listing can prove that folders are left out: "a
        // folder" is missing from the expected list.
        QDir(env.Folder()).mkpath(QStringLiteral("f/a folder"));
        FileListBox box;
        box.SetPath(env.Path(QStringLiteral("f")));
        QCOMPARE(box.Path(), env.Path(QStringLiteral("f")));
        // Case is ignored and digit runs compare by value. So "animals" comes before "Apples", and
        // "List 2" comes before "List 10", although plain text order would put "List 10" first.
        QCOMPARE(Shown(box), (QStringList{"animals", "Apples", "Birds", "List 2", "List 10", "zoo.txt"}));
        // A fresh listing chooses nothing: no file name, and index -1.
        QCOMPARE(box.FileName(), QString());
        QCOMPARE(box.ListIndex(), -1);
    }

    void choosingAFileClicksAndNamesIt() {
        TestEnv env;
        env.WriteFile(QStringLiteral("f/Animals"), "");
        env.WriteFile(QStringLiteral("f/Colours"), "");
        FileListBox box;
        // The box is sized so both rows are on screen, which gives visualItemRect a point that can
        // really be clicked.
        box.resize(200, 200);
        box.SetPath(env.Path(QStringLiteral("f")));
        QSignalSpy clicks(&box, &FileListBox::Click);
        box.show();
        // Row 1 is "Colours" because the listing is sorted. The click both chooses the file and
        // raises one Click.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.visualItemRect(box.item(1)).center());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(box.FileName(), QStringLiteral("Colours"));
        // Choosing by index from code raises Click too, so the count reaches 2.
        box.SetListIndex(0);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(box.FileName(), QStringLiteral("Animals"));
        // Listing again clears the choice without a click.
        env.WriteFile(QStringLiteral("f/Birds"), "");
        // A new file followed by Refresh rebuilds the listing. The new "Birds" lands in sorted
        // place, and the old choice is dropped.
        box.Refresh();
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(box.FileName(), QString());
        QCOMPARE(Shown(box), (QStringList{"Animals", "Birds", "Colours"}));
    }

    void firstDownChoosesTheFirstFile() {
        TestEnv env;
        for (const char* name : {"f/Animals", "f/Birds", "f/Colours"}) env.WriteFile(QString::fromLatin1(name), "");
        FileListBox box;
        box.resize(200, 200);
        box.SetPath(env.Path(QStringLiteral("f")));
        box.show();
        box.activateWindow();
        // Key presses only reach a widget in the active window, so the test waits until the window
        // manager has activated it.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();  // focus marks the first row as current, but chooses nothing
        QCOMPARE(box.FileName(), QString());
        QSignalSpy clicks(&box, &FileListBox::Click);
        // Focus already made row 0 current. The first Down still chooses row 0 ("Animals") rather
        // than moving on to row 1.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.FileName(), QStringLiteral("Animals"));
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.FileName(), QStringLiteral("Birds"));
        // Each Down raised exactly one Click.
        QCOMPARE(clicks.count(), 2);
    }

    void missingFolderKeepsTheListing() {
        TestEnv env;
        env.WriteFile(QStringLiteral("f/Animals"), "");
        FileListBox box;
        box.SetPath(env.Path(QStringLiteral("f")));
        // The failing SetPath must raise errPathNotFound and leave the old path and its listing
        // untouched.
        QCOMPARE(ErrorOf([&] { box.SetPath(env.Path(QStringLiteral("nope"))); }), int(rt::errPathNotFound));
        QCOMPARE(box.Path(), env.Path(QStringLiteral("f")));
        QCOMPARE(Shown(box), QStringList{"Animals"});
    }

    void drivesAndFolders() {
        TestEnv env;
        QDir(env.Folder()).mkpath(QStringLiteral("usb stick/Lists"));
        const QString stick = env.Path(QStringLiteral("usb stick"));
        // Only volumes under /media and /mnt are drives; the table escapes blanks as \040.
        const QString mountsFile = env.Path(QStringLiteral("mounts"));
        // Of these four mounts, "/home" is neither the root nor under /media or /mnt, so it is
        // left out. That leaves 3 drives.
        env.WriteFile(QStringLiteral("mounts"), "/dev/vda / ext4 rw 0 0\n"
                                                "/dev/sdb1 /media/anna/USB\\040STICK vfat rw 0 0\n"
                                                "/dev/sda2 /home ext4 rw 0 0\n"
                                                "/dev/sr0 /mnt/cdrom iso9660 ro 0 0\n");
        // ListDrives reads this test table in place of the system's. It is cleared with an empty
        // path when the test ends.
        SetMountTableFile(mountsFile);
        const QVector<Drive> drives = ListDrives();
        QCOMPARE(drives.size(), 3);
        // The root "/" is the first drive and is named "c:\".
        QCOMPARE(drives[0].name, QStringLiteral("c:\\"));
        QCOMPARE(drives[0].root, QStringLiteral("/"));
        // The escaped "USB\040STICK" comes back with a real blank.
        QCOMPARE(drives[1].root, QStringLiteral("/media/anna/USB STICK"));
        QCOMPARE(drives[2].root, QStringLiteral("/mnt/cdrom"));

        DriveListBox driveBox;
        QSignalSpy driveChanges(&driveBox, &DriveListBox::Change);
        driveBox.SetDrive(QStringLiteral("/mnt/cdrom"));
        // "C:" matches drive "c:\" whatever its case or trailing separator. Each of the two
        // SetDrive calls raises one Change.
        driveBox.SetDrive(QStringLiteral("C:"));
        QCOMPARE(driveBox.CurrentDrive(), QStringLiteral("c:\\"));
        QCOMPARE(driveChanges.count(), 2);
        // A drive name with no drive behind it raises errDeviceUnavailable.
        QCOMPARE(ErrorOf([&] { driveBox.SetDrive(QStringLiteral("x:")); }), int(rt::errDeviceUnavailable));

        DirListBox dirBox;
        QSignalSpy dirChanges(&dirBox, &DirListBox::Change);
        dirBox.SetPath(stick);
        QCOMPARE(dirBox.Path(), stick);
        // For example, "/tmp/x/usb stick" has 3 slashes. The chain is "/", "tmp", "x" and "usb
        // stick" (4 rows), plus "Lists" makes 5, which is 3 + 2.
        QCOMPARE(dirBox.count(), QDir(stick).absolutePath().count(QLatin1Char('/')) + 2);  // the chain and "Lists"
        // A drive that cannot be read (no disc in it), and a folder that is not there.
        QCOMPARE(ErrorOf([&] { dirBox.SetPath(QStringLiteral("/mnt/cdrom")); }), int(rt::errDeviceUnavailable));
        QCOMPARE(ErrorOf([&] { dirBox.SetPath(env.Path(QStringLiteral("nope"))); }), int(rt::errPathNotFound));
        QCOMPARE(dirBox.Path(), stick);
        // A drive name given as a path goes to that drive's root, "/".
        dirBox.SetPath(QStringLiteral("c:\\"));
        QCOMPARE(dirBox.Path(), QStringLiteral("/"));
        // Only the two successful SetPath calls raised Change; the failing ones raised none.
        QCOMPARE(dirChanges.count(), 2);
        // The table file is cleared so later code does not read this test's mounts.
        SetMountTableFile(QString());
    }
};

QTEST_MAIN(TestFileControls)
#include "tst_filecontrols.moc"
