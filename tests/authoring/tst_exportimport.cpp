// Exporting and importing lists: what the two screens list, the collected complaints and the
// file-name check, the byte-for-byte copy, the overwrite questions, the refusal to copy a list
// onto itself, targets that cannot be written, a drive that cannot be read, and the way out.
#include "AsAUser.h"
#include "AuthoringFixture.h"
#include "Errors.h"
#include "FileLimits.h"
#include "authoring/ListTransfer.h"
#include "authoring/frmExpList.h"
#include "authoring/frmImpList.h"
#include "authoring/frmList.h"
#include "lists/ListFiles.h"
#include "runtime/Dialogs.h"
#include "shell/PictureButtons.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <optional>
#include <sys/stat.h>

namespace {

// Compared whole with the prompt, so its trailing blank is part of the text; complaints expects it
// on both screens for each of the nine forbidden characters and for the names "." and "..".
const QString kFileNameMessage =
    QStringLiteral("A file name cannot contain any of the following characters: / \\ : * ? \" <> | ");
// Stands alone or comes after the choice complaint in the same box; for example "export, nothing"
// expects the export choice text followed by this one.
const QString kNameComplaint = QStringLiteral("Please enter a name for the list to be saved as. ");

// Any text other than "export" counts as the import screen in every helper below.
bool IsExport(const QString& screen) { return screen == QLatin1String("export"); }

// Returns the single instance of the chosen screen, so repeated calls in one test reach the same
// form.
rt::Form& Screen(const QString& screen) {
    if (IsExport(screen)) return frmExpList::Instance();
    return frmImpList::Instance();
}

// Opens a screen as the maintenance menu does: the kind of list first.
rt::Form& Open(AuthoringEnv& env, const QString& screen, const QString& listType) {
    // The kind is set before the screen is opened, so its activation already sees it;
    // exportListsTheKindOfList relies on this to list the kind's folder.
    if (IsExport(screen)) frmExpList::Instance().ListType = listType;
    else frmImpList::Instance().ListType = listType;
    rt::Form& form = Screen(screen);
    // Only warns, so a screen that fails to activate goes on to fail at the test's own checks.
    if (!env.Open(form)) qWarning("the screen did not activate");
    return form;
}

// These three look the controls up by name on each call instead of keeping pointers.
platform::FileListBox* Files(rt::Form& form) { return form.Control<platform::FileListBox>(QStringLiteral("FileList")); }
platform::DirListBox* Folder(rt::Form& form) { return form.Control<platform::DirListBox>(QStringLiteral("Dir1")); }
platform::DriveListBox* Drive(rt::Form& form) { return form.Control<platform::DriveListBox>(QStringLiteral("Drive1")); }

// Rows in the order the file box shows them; exportListsTheKindOfList compares them with a QDir
// listing sorted by name with letter case ignored.
QStringList Listing(rt::Form& form) {
    QStringList out;
    for (int i = 0; i < Files(form)->ListCount(); ++i) out << Files(form)->List(i);
    return out;
}

void Choose(rt::Form& form, const QString& name) {
    platform::FileListBox* files = Files(form);
    // A name missing from the listing gives -1, and qFatal then stops the whole run rather than
    // just the current test.
    const int row = Listing(form).indexOf(name);
    if (row < 0) qFatal("no file %s", qPrintable(name));
    // Clicks the centre of the row on the viewport, so the choice goes through the box's mouse
    // handling as a user's would; that is what fills txtName with the chosen name.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(row)).center());
}

// Sets up a copy: the export screen sends a spelling list to the folder "out" of the test's
// folder; the import screen brings a file from the folder "usb" into the spelling lists.
struct Copy {
    QString source;  // full path of the chosen file
    QString target;  // full path of the copy under the name `name`
};
// On export the folder box sets the target while the file box keeps listing the kind's folder, so
// "Animals" can still be chosen after the folder box moves to "out". The import's target always
// lies under "Lists", which only holds for the Spell kind; copy computes its own target for the
// quiz row.
Copy Prepare(AuthoringEnv& env, rt::Form& form, const QString& screen, const QString& name) {
    if (IsExport(screen)) {
        // The folder has to exist before the folder box can be pointed at it.
        QDir().mkpath(env.Path(QStringLiteral("out")));
        Folder(form)->SetPath(env.Path(QStringLiteral("out")));
        Choose(form, QStringLiteral("Animals"));
        return {env.Path(QStringLiteral("Lists/Animals")), env.Path(QStringLiteral("out/")) + name};
    }
    // Written before the folder box moves to "usb", so the file box lists it when the folder
    // changes.
    env.WriteFile(QStringLiteral("usb/animals.txt"), "cat\r\ndog_dogg\r\n");
    Folder(form)->SetPath(env.Path(QStringLiteral("usb")));
    Choose(form, QStringLiteral("animals.txt"));
    return {env.Path(QStringLiteral("usb/animals.txt")), env.Path(QStringLiteral("Lists/")) + name};
}

// Sets the text directly, with no key events.
void Type(rt::Form& form, const QString& name) { form.Control<QLineEdit>(QStringLiteral("txtName"))->setText(name); }

void Press(rt::Form& form, const QString& screen) { AuthoringEnv::Click(form, IsExport(screen) ? "cmdExport" : "cmdImport"); }

// An unreadable or missing file gives a marker, so a comparison with expected bytes fails instead
// of passing as an empty file.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

// Each test function builds its own AuthoringEnv on the stack; each _data function supplies rows
// for the slot of the same name, as QTest pairs them.
class TestExportImport : public QObject {
    Q_OBJECT
private slots:
    void screens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("copyButton");
        // The export screen's caption is "Lists", while the import's names its task.
        QTest::newRow("export") << "export" << "Lists" << "Select a List to Export" << "&Export";
        QTest::newRow("import") << "import" << "Import List" << "Select a List to Import" << "&Import";
    }
    void screens() {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QString, copyButton);
        AuthoringEnv env;
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        QWidget* w = form.Window();
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(w->isMaximized());
        QCOMPARE(w->palette().color(QPalette::Window), QColor(192, 192, 255));
        QCOMPARE(env.Text(form, "lblHead"), heading);
        QCOMPARE(env.Text(form, "Label2"), QStringLiteral("Save as:"));
        // Only the export screen is checked for this label.
        if (IsExport(screen)) QCOMPARE(env.Text(form, "Label1"), QStringLiteral("Export To:"));
        const QList<QPair<QString, QString>> buttons = {{IsExport(screen) ? "cmdExport" : "cmdImport", copyButton},
                                                        {"cmdHelp", "&Help !"},
                                                        {"cmdback", "&Back"},
                                                        {"cmdExit", "&Main Menu"}};
        // Starts below any possible y, so the first button passes; each later button must sit
        // strictly lower, which makes the list order the top-to-bottom order on the screen.
        int lastTop = -1;
        for (const auto& [name, text] : buttons) {
            auto* b = form.Control<QToolButton>(name);
            // Names the missing button before b is used.
            QVERIFY2(b, qPrintable(name));
            QCOMPARE(b->text(), text);
            QVERIFY(b->y() > lastTop);  // one above the other
            lastTop = b->y();
        }
        // Only its presence is checked.
        QVERIFY(form.Control<QObject>(QStringLiteral("ReSize1")));
        // Each activation chooses the system drive.
        QCOMPARE(Drive(form)->CurrentDrive(), QStringLiteral("c:\\"));
        // Opening either screen raises no box.
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void exportListsTheKindOfList_data() {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("folder");
        QTest::newRow("Spell") << "Spell" << "Lists";
        QTest::newRow("Quiz") << "Quiz" << "QList";
        // The comparison is case-sensitive, so lowercase "spell" is not the Spell kind and falls
        // to the quiz folder.
        QTest::newRow("anything else") << "spell" << "QList";
    }
    void exportListsTheKindOfList() {
        QFETCH(QString, listType);
        QFETCH(QString, folder);
        AuthoringEnv env;
        rt::Form& form = Open(env, QStringLiteral("export"), listType);
        // Files only, sorted by name with letter case ignored, so the file box must use the same
        // order.
        QCOMPARE(Listing(form), QDir(env.Path(folder)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
        // Clicking a list proposes its name; the typed name wins.
        Choose(form, Listing(form).last());
        QCOMPARE(env.Text(form, "txtName"), Listing(form).last());
    }

    void importListsTheChosenFolder() {
        AuthoringEnv env;
        env.WriteFile(QStringLiteral("usb/words.txt"), "a\r\n");
        // The file in the subfolder must not be listed, since the file box shows only the files of
        // the chosen folder.
        env.WriteFile(QStringLiteral("usb/sub/deeper"), "b\r\n");
        rt::Form& form = Open(env, QStringLiteral("import"), QStringLiteral("Quiz"));
        // On the import screen the file box follows the folder box from the moment the screen
        // opens.
        QCOMPARE(Files(form)->Path(), Folder(form)->Path());
        Folder(form)->SetPath(env.Path(QStringLiteral("usb")));
        QCOMPARE(Listing(form), QStringList{QStringLiteral("words.txt")});
        Choose(form, QStringLiteral("words.txt"));
        QCOMPARE(env.Text(form, "txtName"), QStringLiteral("words.txt"));
    }

    void complaints_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString exportChoice =
            QStringLiteral("Please select a list to export by clicking on the name of the list. ");
        const QString importChoice = QStringLiteral("Please select a list to import. ");
        // When both complaints apply they come in one box, with the choice complaint first.
        QTest::newRow("export, nothing") << "export" << false << "" << exportChoice + kNameComplaint;
        QTest::newRow("export, no name") << "export" << true << "" << kNameComplaint;
        QTest::newRow("export, no list") << "export" << false << "Beasts" << exportChoice;
        QTest::newRow("import, nothing") << "import" << false << "" << importChoice + kNameComplaint;
        QTest::newRow("import, no name") << "import" << true << "" << kNameComplaint;
        QTest::newRow("import, no file") << "import" << false << "Beasts" << importChoice;
        // A list nobody could see by its name in the choosers, as the creators refuse it.
        QTest::newRow("import, a name of blanks only") << "import" << true << "   " << kNameComplaint;
        QTest::newRow("import, no file, blanks only") << "import" << false << " " << importChoice + kNameComplaint;
        // A name with a character that file systems refuse, or one that names a folder.
        for (const QString& screen : {QStringLiteral("export"), QStringLiteral("import")})
            for (const QString bad : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", ".", ".."})
                QTest::addRow("%s, %s", qPrintable(screen), qPrintable(bad)) << screen << true << bad << kFileNameMessage;
    }
    void complaints() {
        QFETCH(QString, screen);
        QFETCH(bool, chosen);
        QFETCH(QString, name);
        QFETCH(QString, message);
        AuthoringEnv env;
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        // Gives the screen a chosen file and creates "out"; the name used here is never typed.
        Prepare(env, form, screen, QStringLiteral("unused"));
        // Clears the choice for the rows that test a missing list or file.
        if (!chosen) Files(form)->SetListIndex(-1);
        Type(form, name);
        // Snapshots of the test folder and the list folder, compared after the press to show that
        // nothing was created or removed.
        const QStringList before = QDir(env.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList listsBefore = QDir(env.Path(QStringLiteral("Lists"))).entryList();
        Press(form, screen);
        // Exactly one box, holding the whole message.
        QCOMPARE(env.Prompts(), QStringList{message});
        // An OK-only box with no title.
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QCOMPARE(env.dialogs().boxes.first().title, QString());
        QCOMPARE(QDir(env.Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList(), listsBefore);
        QVERIFY(QDir(env.Path(QStringLiteral("out"))).isEmpty());
    }

    void copy_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("targetFolder");  // for the import, the list folder
        QTest::newRow("export a spelling list") << "export" << "Spell" << "Beasts" << "out";
        // The typed name is kept whole, extension included, as the list's name.
        QTest::newRow("import a spelling list, extension kept") << "import" << "Spell" << "beasts.txt" << "Lists";
        QTest::newRow("import a quiz") << "import" << "Quiz" << "Beasts" << "QList";
    }
    void copy() {
        QFETCH(QString, screen);
        QFETCH(QString, listType);
        QFETCH(QString, name);
        QFETCH(QString, targetFolder);
        AuthoringEnv env;
        // Bytes that no text conversion would keep: the copy takes them as they are.
        const QByteArray odd("caf\xe9\r\nno line end\nx\x00y", 21);
        // Written before opening, so the export copies these bytes.
        env.WriteFile(QStringLiteral("Lists/Animals"), odd);
        rt::Form& form = Open(env, screen, listType);
        Copy c = Prepare(env, form, screen, name);
        // Prepare has already written and chosen usb/animals.txt, so the import's source is
        // overwritten with the odd bytes only afterwards.
        if (!IsExport(screen)) env.WriteFile(QStringLiteral("usb/animals.txt"), odd);
        Type(form, name);
        Press(form, screen);
        QCOMPARE(env.Prompts(), QStringList{IsExport(screen) ? "Export Successful" : "Import Successful"});
        // Built from the row's folder rather than c.target, which always lies under "Lists".
        const QString target = env.Path(targetFolder + QLatin1Char('/') + name);
        QCOMPARE(Bytes(target), odd);
        // The source must be left as it was.
        QCOMPARE(Bytes(c.source), odd);
        if (!IsExport(screen)) {
            // The new list is known by its whole name, to the game and the editors alike.
            const lists::ListKind kind = listType == QLatin1String("Quiz") ? lists::ListKind::Quiz : lists::ListKind::Spelling;
            // Checks that the name the game and the editors look up is the file the import wrote.
            QCOMPARE(lists::ListPath(kind, name), target);
        }
        // Neither screen lists anew: the export's list folder and the import's source are as they were.
        QVERIFY(!Listing(form).contains(name));
    }

    void overwrite_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("answer");
        for (const QString& screen : {QStringLiteral("export"), QStringLiteral("import")}) {
            QTest::addRow("%s, Yes", qPrintable(screen)) << screen << int(rt::vbYes);
            QTest::addRow("%s, No", qPrintable(screen)) << screen << int(rt::vbNo);
        }
    }
    void overwrite() {
        QFETCH(QString, screen);
        QFETCH(int, answer);
        AuthoringEnv env;
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        Copy c = Prepare(env, form, screen, QStringLiteral("Beasts"));
        // The target is removed first and then given the content "old\r\n"; WriteFile takes paths
        // relative to the test's folder.
        QFile::remove(c.target);
        env.WriteFile(QDir(env.Folder()).relativeFilePath(c.target), "old\r\n");
        // The name matches the existing file whatever its letter case.
        Type(form, QStringLiteral("BEASTS"));
        // Queued before the press, so the Yes/No question gets this answer.
        env.dialogs().QueueAnswer(answer);
        Press(form, screen);
        // The export names the whole path, the import the name alone.
        const QString shown = IsExport(screen) ? c.target : QStringLiteral("BEASTS");
        QStringList expected{QStringLiteral("The file ") + shown + QStringLiteral(" already exists. Do you wish to overwrite it?")};
        if (answer == rt::vbYes) expected << (IsExport(screen) ? "Export Successful" : "Import Successful");
        QCOMPARE(env.Prompts(), expected);
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbYesNo));
        // Yes gives the source's bytes, and No keeps the old content.
        QCOMPARE(Bytes(c.target), answer == rt::vbYes ? Bytes(c.source) : QByteArray("old\r\n"));
        // The file is overwritten under its existing name; no second file spelled as typed appears
        // beside it.
        QVERIFY(!QFile::exists(QFileInfo(c.target).absolutePath() + QStringLiteral("/BEASTS")));
    }

    void aListIsNotCopiedOntoItself_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("via");
        QTest::addColumn<QString>("name");
        QTest::newRow("export into the list folder, another letter case") << "export" << "Lists" << "ANIMALS";
        QTest::newRow("export through a link to the list folder") << "export" << "link" << "Animals";
        // On import the typed "animals" lands in "Lists" and matches "Animals" in another letter
        // case.
        QTest::newRow("import from the list folder") << "import" << "Lists" << "animals";
    }
    void aListIsNotCopiedOntoItself() {
        QFETCH(QString, screen);
        QFETCH(QString, via);
        QFETCH(QString, name);
        AuthoringEnv env;
        const QString list = env.Path(QStringLiteral("Lists/Animals"));
        const QByteArray before = Bytes(list);
        // The link is made before the screen opens, so the folder box can move to it.
        QVERIFY(QFile::link(env.Path(QStringLiteral("Lists")), env.Path(QStringLiteral("link"))));
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        // On export this sets the target folder; on import, the folder the file box lists.
        Folder(form)->SetPath(env.Path(via));
        Choose(form, QStringLiteral("Animals"));
        Type(form, name);
        Press(form, screen);
        // The export names the target path through the folder chosen, link included; the import
        // names only the typed name.
        const QString shown = IsExport(screen) ? env.Path(via + QStringLiteral("/Animals")) : name;
        QCOMPARE(env.Prompts(), QStringList{QStringLiteral("This list is already there: ") + shown +
                                            QStringLiteral(" is the list itself, so nothing was copied.")});
        QCOMPARE(Bytes(list), before);
    }

    void targetThatCannotBeWritten_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("failure");
        // A folder nobody may add files to (not even root): /proc.
        QTest::newRow("export into a read-only folder") << "export" << "read-only folder";
        QTest::newRow("import into a read-only list folder") << "import" << "read-only folder";
        // A confirmed overwrite whose source has gone meanwhile: the old file stays whole.
        QTest::newRow("export, source gone after Yes") << "export" << "source gone";
        QTest::newRow("import, source gone after Yes") << "import" << "source gone";
        // An existing target that may not be written (a file of another user on a stick).
        QTest::newRow("export over a read-only file in a read-only folder") << "export" << "read-only file";
        // A target written in place, since its folder takes no new file, on a disk that fills up
        // part-way: the old target stays as it was.
        QTest::newRow("export over a file in a read-only folder, disk full") << "export" << "full disk";
        QTest::newRow("import over a list in a read-only folder, disk full") << "import" << "full disk";
    }
    void targetThatCannotBeWritten() {
        QFETCH(QString, screen);
        QFETCH(QString, failure);
        AuthoringEnv env;
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        Copy c = Prepare(env, form, screen, QStringLiteral("Beasts"));
        // The expected error is a file access error unless the source is removed below.
        int error = rt::errPathFileAccess;
        if (failure == QLatin1String("read-only folder")) {
            if (IsExport(screen)) {
                Folder(form)->SetPath(QStringLiteral("/proc"));
            } else {
                // The list folder is replaced by a link to /proc; Prepare already chose the source
                // from "usb", which stays untouched.
                QDir(env.Path(QStringLiteral("Lists"))).removeRecursively();
                QVERIFY(QFile::link(QStringLiteral("/proc"), env.Path(QStringLiteral("Lists"))));
            }
        } else {
            // An existing target with known content, and Yes queued, so in every row except
            // "read-only folder" the overwrite question comes first.
            env.WriteFile(QDir(env.Folder()).relativeFilePath(c.target), "old\r\n");
            env.dialogs().QueueAnswer(rt::vbYes);
            if (failure == QLatin1String("source gone")) {
                QFile::remove(c.source);
                error = rt::errFileNotFound;
            } else if (failure == QLatin1String("read-only file")) {
                // The target is made read-only, and its folder loses write permission, so the file
                // can be neither written nor replaced.
                QFile::setPermissions(c.target, QFile::ReadOwner);
                QFile::setPermissions(QFileInfo(c.target).absolutePath(), QFile::ReadOwner | QFile::ExeOwner);
            }
        }
        Type(form, QStringLiteral("Beasts"));
        {
            // The press happens within this block; the optionals are declared after user, so they
            // are destroyed before it at the block's end.
            const AsAUser user;
            QVERIFY(user.ModesHold());
            std::optional<FolderRefusingNewFiles> folder;
            std::optional<FileSizeLimit> full;
            if (failure == QLatin1String("full disk")) {
                // The folder refuses new files, so the target can only be written in place.
                folder.emplace(QFileInfo(c.target).absolutePath());
                // A 7-byte limit, "old\r\n" plus two bytes, so a longer source, such as the
                // import's 15-byte file, cannot fit and the write stops part-way.
                full.emplace(QByteArray("old\r\n").size() + 2);
                QVERIFY(full->Set());
            }
            Press(form, screen);
        }
        if (failure == QLatin1String("read-only file"))
            QFile::setPermissions(QFileInfo(c.target).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStringList prompts = env.Prompts();
        if (failure != QLatin1String("read-only folder")) {
            // Takes the overwrite question off the list, leaving only the report to check.
            QVERIFY(prompts.takeFirst().endsWith(QStringLiteral(" already exists. Do you wish to overwrite it?")));
            QCOMPARE(Bytes(c.target), QByteArray("old\r\n"));
        }
        // Both give the problem report, never "Export Successful" or "Import Successful".
        QCOMPARE(prompts.size(), 1);
        QVERIFY2(IsProblemReport(prompts.first(), error), qPrintable(prompts.first()));
        // A failed copy leaves the screen open.
        QVERIFY(form.IsLoaded());
    }

    void driveThatCannotBeRead_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("drive");
        for (const QString& screen : {QStringLiteral("export"), QStringLiteral("import")}) {
            // A drive without a disc; and a stick taken away while the drive box still lists it.
            QTest::addRow("%s, no disc", qPrintable(screen)) << screen << "/mnt/gw-no-disc";
            QTest::addRow("%s, unmounted while listed", qPrintable(screen)) << screen << "/media/gw-stick";
        }
    }
    void driveThatCannotBeRead() {
        QFETCH(QString, screen);
        QFETCH(QString, drive);
        AuthoringEnv env;
        // A mount table with a read-only disc drive and a stick, read in place of the system's.
        env.WriteFile(QStringLiteral("mounts"), "/dev/vda / ext4 rw 0 0\n/dev/sr0 /mnt/gw-no-disc iso9660 ro 0 0\n"
                                                "/dev/sdb1 /media/gw-stick vfat rw 0 0\n");
        // Set before the screen opens, so the drive box lists both.
        platform::SetMountTableFile(env.Path(QStringLiteral("mounts")));
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        Folder(form)->SetPath(env.Folder());
        // The folder is recorded here, to show it is kept after the failed drive change.
        const QString folder = Folder(form)->Path();
        if (drive == QLatin1String("/mnt/gw-no-disc")) {
            Drive(form)->SetDrive(drive);
        } else {
            // The stick is dropped from the table while the drive box still lists it from
            // activation.
            env.WriteFile(QStringLiteral("mounts"), "/dev/vda / ext4 rw 0 0\n");
            const int index = Drive(form)->findText(drive);
            QVERIFY(index > 0);
            Drive(form)->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so the signal is sent here as a user's
            // choice would send it.
            emit Drive(form)->activated(index);  // chosen by the user
        }
        // Lets the drive change's handling run before the prompts are read.
        TestEnv::Settle();
        // The message is compared exactly as the screen shows it.
        QCOMPARE(env.Prompts(), QStringList{QStringLiteral("This drive is not accessable")});
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        // The drive box shows the new drive; the folder box stays where it was.
        QCOMPARE(Drive(form)->CurrentDrive(), drive);
        QCOMPARE(Folder(form)->Path(), folder);
        // Back to drive C: its current folder.
        env.dialogs().Clear();
        Drive(form)->SetDrive(QStringLiteral("c:\\"));
        // Choosing C: again moves the folder box to the process's current folder, with no box.
        QCOMPARE(Folder(form)->Path(), QDir::currentPath());
        QCOMPARE(env.dialogs().Count(), 0);
        platform::SetMountTableFile(QString());
    }

    // A named pipe or a device is no list: it is not listed, and one that takes a listed file's
    // name is refused without being opened (opening a pipe would wait for a writer for ever).
    void onlyOrdinaryFilesAreImported() {
        AuthoringEnv env;
        env.WriteFile(QStringLiteral("usb/words.txt"), "cat\r\n");
        const QString pipe = env.Path(QStringLiteral("usb/pipe"));
        // A named pipe in the source folder; mkfifo returns 0 on success.
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
        // A link to a device, so neither kind of special file should be listed.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), env.Path(QStringLiteral("usb/zero"))));
        rt::Form& form = Open(env, QStringLiteral("import"), QStringLiteral("Spell"));
        Folder(form)->SetPath(env.Path(QStringLiteral("usb")));
        QCOMPARE(Listing(form), QStringList{QStringLiteral("words.txt")});
        // The last entry of the folder box is "usb" itself, so the link was not taken for a
        // subfolder.
        QCOMPARE(Folder(form)->item(Folder(form)->count() - 1)->text().trimmed(), QStringLiteral("usb"));  // the link is no folder

        Choose(form, QStringLiteral("words.txt"));
        // After the choice, the chosen name is replaced by a pipe, so the import meets a special
        // file under a listed name.
        QFile::remove(env.Path(QStringLiteral("usb/words.txt")));
        QCOMPARE(mkfifo(QFile::encodeName(env.Path(QStringLiteral("usb/words.txt"))).constData(), 0644), 0);
        Type(form, QStringLiteral("Beasts"));
        Press(form, QStringLiteral("import"));
        QCOMPARE(env.Prompts().size(), 1);
        QVERIFY2(IsProblemReport(env.Prompts().first(), rt::errPathFileAccess), qPrintable(env.Prompts().first()));
        QVERIFY(env.Prompts().first().contains(QStringLiteral("is not an ordinary file")));
        // The refusal creates no list.
        QVERIFY(!QFile::exists(env.Path(QStringLiteral("Lists/Beasts"))));
    }

    void importForAnUnknownKindDoesNothing() {
        AuthoringEnv env;
        rt::Form& form = Open(env, QStringLiteral("import"), QStringLiteral("Spell"));
        Prepare(env, form, QStringLiteral("import"), QStringLiteral("Beasts"));
        // Changed after the screen opened, so only the import's press sees the unknown kind.
        frmImpList::Instance().ListType = QStringLiteral("Other");
        Type(form, QStringLiteral("Beasts"));
        Press(form, QStringLiteral("import"));
        QCOMPARE(env.dialogs().Count(), 0);
        QVERIFY(!QFile::exists(env.Path(QStringLiteral("Lists/Beasts"))));
        QVERIFY(!QFile::exists(env.Path(QStringLiteral("QList/Beasts"))));
    }

    void pathsJoinWithOneSeparator() {
        AuthoringEnv env;
        // An existing "Beasts", so that a name in another letter case resolves to it.
        env.WriteFile(QStringLiteral("out/Beasts"), "");
        const QString out = env.Path(QStringLiteral("out"));
        // The root already ends in a separator, so the two join as "/x".
        QCOMPARE(ListTransfer::PathIn(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
        QCOMPARE(ListTransfer::PathIn(out + QLatin1Char('/'), QStringLiteral("y")), out + QStringLiteral("/y"));
        // The name is matched to the existing file whatever its letter case.
        QCOMPARE(ListTransfer::PathIn(out, QStringLiteral("beasts")), out + QStringLiteral("/Beasts"));
        // Names no file system holds are bad file names.
        for (const QString& name : {QStringLiteral(".."), QString(256, QLatin1Char('x')), QStringLiteral("a") + QChar(0)})
            QCOMPARE(ErrorOf([&] { ListTransfer::PathIn(out, name); }), int(rt::errBadFileName));
    }

    void wayOut_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        for (const QString& screen : {QStringLiteral("export"), QStringLiteral("import")}) {
            QTest::addRow("%s, Back", qPrintable(screen)) << screen << "cmdback";
            QTest::addRow("%s, Main Menu", qPrintable(screen)) << screen << "cmdExit";
        }
    }
    void wayOut() {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        AuthoringEnv env;
        // Loads the characters as the menu would, so their release on leaving can be checked.
        env.CharactersFromTheMenu();
        Common::MenuInitialised = true;  // the menu's first activation is long past
        rt::Form& form = Open(env, screen, QStringLiteral("Spell"));
        // Set here so the test can see it cleared when the screen goes.
        Common::SpeechRequest = Common::Chars[0]->Speak(QStringLiteral("Hello"));
        env.Click(form, "cmdHelp");
        QCOMPARE(env.help->topics, QStringList{QStringLiteral("Exporting and Importing Lists.htm")});
        // Counted before leaving, so the exit must close the help windows exactly once.
        const int closes = env.help->closeAlls;
        env.Click(form, qPrintable(button));
        // Back leads to the list screen; Main Menu leads to the first menu.
        rt::Form& target = button == QLatin1String("cmdback") ? static_cast<rt::Form&>(frmList::Instance())
                                                               : static_cast<rt::Form&>(frmMenu1::Instance());
        // Waits, since the change of screen need not happen within the click.
        QVERIFY(env.Until([&] { return rt::Form::ActiveForm() == &target; }));
        // The screen went for good, with the help windows and the shared character references.
        QVERIFY(!frmExpList::Exists() && !frmImpList::Exists());
        QCOMPARE(env.help->closeAlls, closes + 1);
        // The shared agent and speech references are cleared, while the character itself is kept.
        QVERIFY(Common::AgentCtl.IsNothing());
        QVERIFY(Common::SpeechRequest.IsNothing());
        QVERIFY(!Common::Chars[0].IsNothing());
    }
};

QTEST_MAIN(TestExportImport)
#include "tst_exportimport.moc"
