// The uninstaller run on fake installations in temporary folders: its checks, the two
// confirmations, the removal, the clean-up batch file and the end.
#include "ExpectedBatch.h"
#include "FakeInstall.h"
#include "GlimmerwordConfig.h"
#include "runtime/Paths.h"
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs the uninstaller end to end on a FakeInstall, with the answers to its boxes queued in
// advance and the batch files it starts recorded in started; files on disk are compared before and
// after.
class TestVornuns : public QObject {
    Q_OBJECT
private slots:
    // The four checks end the program with their message before anything is touched.
    void earlyEndings_data() {
        // Substitute fills commandLine and extraLine from the installation. typed is what the
        // password box returns, and style is the flag the last box must carry.
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("password");  // third value of numopt.dat
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("extraLine");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        const QString wrong = QStringLiteral("Sorry, wrong password.");
        QTest::newRow("no command line") << "" << "" << "" << ""
                                         << "This program requires command line parameters." << int(rt::vbExclamation);
        // The quotes stay part of the path, so the run ends just as it does for a moved log.
        QTest::newRow("quoted command line") << "\"{log}\"" << "" << "" << "" << kMoved << int(rt::vbOKOnly);
        QTest::newRow("moved log") << "{F}install2.log" << "" << "" << "" << kMoved << int(rt::vbOKOnly);
        // "secrets" has one letter more than the word the stored value was shifted from, so it
        // does not match.
        QTest::newRow("wrong password") << "{log}" << "TGFVJZ" << "secrets" << "" << wrong << int(rt::vbExclamation);
        // An empty answer, as a cancelled box gives, counts as a wrong password.
        QTest::newRow("cancelled password") << "{log}" << "TGFVJZ" << "" << "" << wrong << int(rt::vbExclamation);
        QTest::newRow("other program") << "{log}" << "" << "" << "File copied {F}other.exe" << kInvalid << int(rt::vbExclamation);
        QTest::newRow("document") << "{log}" << "" << "" << "File copied {F}readme.doc" << kInvalid << int(rt::vbExclamation);
    }
    void earlyEndings() {
        QFETCH(QString, commandLine);
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(QString, extraLine);
        QFETCH(QString, message);
        QFETCH(int, style);
        FakeInstall install;
        // The third quoted value is the stored password; an empty one means no password box.
        Write(install.f + "numopt.dat", "\"1\",\"2\",\"" + password.toLatin1() + "\"\r\n");
        if (!extraLine.isEmpty()) install.WriteLog({Substitute(extraLine, install)});
        install.env.dialogs().QueueInput(typed);
        // Snapshot maps each file to its content, so comparing it afterwards shows whether
        // anything was written, moved or deleted.
        const auto before = install.Snapshot();

        install.Run(Substitute(commandLine, install));

        QVERIFY(install.env.Ended());
        QCOMPARE(install.LastBox().prompt, message);
        QCOMPARE(install.LastBox().style, style);
        QCOMPARE(install.LastBox().title, QString());  // the program's own title
        QCOMPARE(rt::AppTitle(), QStringLiteral("vornuns"));
        // One box for the message, plus the password box when a password is stored.
        QCOMPARE(install.env.dialogs().Count(), password.isEmpty() ? 1 : 2);
        QCOMPARE(install.Snapshot(), before);
        // No batch file was started.
        QVERIFY(install.started.isEmpty());
    }

    // Every file the removal would delete must lie in the program folder or the uninstaller's
    // own folder, links resolved; a log that names any other file changes nothing at all.
    void logLinesStayInTheirFolders_data() {
        // line is the log line after the program folder's own line; named is the file it names,
        // checked as gone when the line is accepted.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("named");  // the file the line names, which goes when accepted
        QTest::addColumn<bool>("accepted");
        // Refused: climbing out, a path elsewhere, a relative path, a path through a folder link,
        // and any "..", even one that ends inside.
        QTest::newRow("outside by ..") << "File copied {F}../outside/victim.txt" << "" << false;
        QTest::newRow("absolute elsewhere") << "File copied {root}/outside/victim.txt" << "" << false;
        QTest::newRow("relative") << "File copied victim.txt" << "" << false;
        QTest::newRow("dot file, no extension") << "File copied {root}/home/.ssh/id_rsa" << "" << false;
        QTest::newRow("folder link to outside") << "File copied {F}link/victim.txt" << "" << false;
        QTest::newRow(".. that stays inside") << "File copied {F}Lists/../notes.txt" << "" << false;
        // A file link inside the program folder is accepted: the link itself goes, not the file it
        // leads to.
        QTest::newRow("file link inside") << "File copied {F}victim-link.txt" << "{F}victim-link.txt" << true;
        QTest::newRow("uninstaller's folder") << "File copied {A}/notes.txt" << "{A}/notes.txt" << true;
        // The same line is refused once the uninstaller's folder is the user's home or another
        // user's; the test below arranges this by row name.
        QTest::newRow("uninstaller's folder is home") << "File copied {A}/notes.txt" << "" << false;
        QTest::newRow("uninstaller's folder is another user's home") << "File copied {A}/notes.txt" << "" << false;
        // A missing folder in a logged path does not stop the removal.
        QTest::newRow("folder the log names but lacks") << "File copied {F}Gone/words.spl" << "" << true;
        // A NUL in the path is refused, not read as the end of the name.
        QTest::newRow("path with a NUL") << QStringLiteral("File copied {F}notes") + QChar(0) + ".txt" << "" << false;
        QTest::newRow("name over the limit") << "File copied {F}" + QString(300, 'n') + ".txt" << "" << false;
        QTest::newRow("path over the limit") << "File copied {F}" + QStringLiteral("folder/").repeated(600) + "notes.txt"
                                             << "" << false;
    }
    void logLinesStayInTheirFolders() {
        QFETCH(QString, line);
        QFETCH(QString, named);
        QFETCH(bool, accepted);
        FakeInstall install;
        // The file outside, the key file under a home and the program folder's notes.txt all hold
        // "keep", so any change to them shows in the snapshot.
        const QString outside = install.root.path() + "/outside";
        Write(outside + "/victim.txt", "keep");
        Write(install.root.path() + "/home/.ssh/id_rsa", "keep");
        Write(install.f + "notes.txt", "keep");
        Write(install.a + "/notes.txt");
        // A folder link and a file link inside the program folder, both leading outside.
        QVERIFY(QFile::link(outside, install.f + "link"));
        QVERIFY(QFile::link(outside + "/victim.txt", install.f + "victim-link.txt"));
        // A relative path would be taken from the current folder.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(outside);
        // The log holds the program folder's own line, then the row's line.
        install.WriteLog({"Created Directory " + install.f0, Substitute(line, install)});
        const auto before = install.Snapshot();
        const QByteArray home = qgetenv("HOME");
        // The last two rows make the uninstaller's folder a home: the user's own, through HOME, or
        // another user's, through the set user database.
        if (QTest::currentDataTag() == QLatin1String("uninstaller's folder is home")) qputenv("HOME", QFile::encodeName(install.a));
        if (QTest::currentDataTag() == QLatin1String("uninstaller's folder is another user's home"))
            vornuns::SetUserDatabase("bob:x:1001:1001:Bob:" + QFile::encodeName(install.a) + ":/bin/sh\n");

        install.Run();
        QDir::setCurrent(cwd);
        // HOME goes back right after the run, before any check can return early.
        qputenv("HOME", home);

        QVERIFY(install.env.Ended());
        // The outside file survives every row, whether the line is accepted or refused.
        QCOMPARE(QFile(outside + "/victim.txt").exists(), true);
        QCOMPARE(install.Snapshot().value(outside + "/victim.txt"), QByteArray("keep"));
        // A refused log ends with only the invalid message, changes nothing on disk, and starts no
        // batch file.
        if (!accepted) {
            QCOMPARE(install.Prompts(), QStringList{kInvalid});
            QCOMPARE(install.LastBox().style, int(rt::vbExclamation));
            QCOMPARE(install.Snapshot(), before);
            QVERIFY(install.started.isEmpty());
            return;
        }
        // The removal went ahead: a program file of the installation is gone.
        QVERIFY(!QFile::exists(install.f + "marrowin.exe"));
        // Where a file link was named, the link itself is gone rather than followed.
        if (!named.isEmpty()) QVERIFY(!QFileInfo(Substitute(named, install)).isSymLink() && !QFile::exists(Substitute(named, install)));
        QCOMPARE(install.started, QStringList{install.batch});
    }

    // Fake installations built to make the removal reach outside its own: each row names what must
    // stay on disk as it was, and what of the installation still goes.
    void nothingOutsideIsTouched_data() {
        // kept lists paths that must keep their old content; gone lists paths that must no longer
        // exist; batchWritten tells whether the batch file was written and started.
        QTest::addColumn<QString>("message");  // the last box; none where the removal is called directly
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<bool>("batchWritten");
        const QString victim = QStringLiteral("{root}/outside/victim.txt");
        const QString own = QStringLiteral("{F}marrowin.exe");
        QTest::newRow("short log name") << kInvalid << QStringList{victim} << QStringList{} << false;
        QTest::newRow("13-character log path") << kInvalid << QStringList{victim} << QStringList{} << false;
        // zerirore.bat starts as a link to the outside file; the batch is written in the link's
        // place, not through it.
        QTest::newRow("linked zerirore.bat") << kComplete << QStringList{victim} << QStringList{own} << true;
        // With zerirore.bat a folder, the batch cannot be written, and the end box says what is
        // left undone.
        QTest::newRow("zerirore.bat a folder")
            << kComplete + " The clean-up file zerirore.bat could not be written in ( {A} ), so zerirore.exe and the "
                           "program directory will not be removed: you may wish to delete them yourself."
            << QStringList{"{A}/zerirore.bat/keep.txt"} << QStringList{own} << false;
        QTest::newRow("foreign menu group") << kComplete << QStringList{"{apps}/wine/notepad.desktop"}
                                            << QStringList{own} << true;
        // The group's only entry starts the own program and works in the program folder, so the
        // whole group folder goes.
        QTest::newRow("own menu group") << kComplete << QStringList{} << QStringList{own, "{apps}/Glimmerword"} << true;
        // The same entry, but with its working folder outside, so the group stays.
        QTest::newRow("own group, outside working folder")
            << kComplete << QStringList{"{apps}/Glimmerword/glimmerword.desktop"} << QStringList{own} << true;
        QTest::newRow("subfolder of the uninstaller's folder")
            << kInvalid << QStringList{"{A}/Downloads/notes.txt"} << QStringList{} << false;
        // The batch file is expected at, and started from, the real folder's path.
        QTest::newRow("uninstaller's folder named through a link") << kComplete << QStringList{victim} << QStringList{own} << true;
        // The log and its lines name the folder through a link. The link stays, while the real
        // folder's files go.
        QTest::newRow("log named through a linked folder")
            << kComplete << QStringList{"{root}/linked"} << QStringList{own, "{F}words.spl", "{F}install1.log"} << true;
        // Called directly: the file checked in Lists must not be deleted through the link that
        // replaces Lists, while readme.txt, checked beside it, still goes.
        QTest::newRow("folder swapped for a link") << QString() << QStringList{"{root}/outside/words.spl"}
                                                   << QStringList{"{F}readme.txt"} << false;
        // The whole program folder is swapped, and its files go from the renamed folder, not from
        // the outside one.
        QTest::newRow("program folder swapped for a link")
            << QString() << QStringList{"{root}/outside/readme.txt"} << QStringList{"{F0}.old/readme.txt"} << false;
        // The batch is written neither in the renamed folder nor through the link into the outside
        // folder.
        QTest::newRow("uninstaller's folder swapped for a link while asked")
            << kComplete + " The clean-up file zerirore.bat could not be written in ( {A} ), so zerirore.exe and the "
                           "program directory will not be removed: you may wish to delete them yourself."
            << QStringList{victim} << QStringList{own, "{A}.old/zerirore.bat", "{root}/outside/zerirore.bat"} << false;
        // A folder name that is no UTF-8 must not become the name of another folder.
        QTest::newRow("program folder not text, log through a link")
            << kInvalid << QStringList{QStringLiteral("{root}/doc\uFFFD/precious.txt")} << QStringList{} << false;
        QTest::newRow("uninstaller's folder not text")
            << kInvalid << QStringList{QStringLiteral("{root}/bin\uFFFD/zerirore.exe")} << QStringList{} << false;
        // Folders that hold far more than an installation.
        QTest::newRow("home folder") << kInvalid << QStringList{"{root}/home/ann/.bashrc"} << QStringList{} << false;
        QTest::newRow("folder above home")
            << kInvalid << QStringList{"{root}/home/ann/Documents/thesis.txt"} << QStringList{} << false;
        QTest::newRow("folder directly under the root") << kInvalid << QStringList{victim} << QStringList{} << false;
        QTest::newRow("line break in the program folder")
            << kInvalid << QStringList{"{root}/Glimmer\nword/install1.log"} << QStringList{} << false;
        QTest::newRow("another user's home") << kInvalid << QStringList{"{root}/users/bob/.bashrc"} << QStringList{} << false;
        // The folder is looked up once: a folder swapped between the looks the removal made by name
        // (two names exchanged, one a link to the user's documents) gives it nothing to delete.
        QTest::newRow("program folder swapped between looks")
            << kMoved << QStringList{"{root}/home/ann/Documents", "{root}/home/ann/Documents/thesis.txt"} << QStringList{}
            << false;
        // Only ordinary files are read from the menu group; any other kind of entry keeps the group.
        QTest::newRow("pipe in the menu group")
            << kComplete << QStringList{"{apps}/Glimmerword/glimmerword.desktop", "{apps}/Glimmerword/pipe.desktop"}
            << QStringList{own} << true;
        QTest::newRow("link to a device in the menu group")
            << kComplete << QStringList{"{apps}/Glimmerword/glimmerword.desktop", "{apps}/Glimmerword/zero.desktop"}
            << QStringList{own} << true;
        // A group whose entry starts nothing is kept.
        QTest::newRow("menu group whose entry starts nothing")
            << kComplete << QStringList{"{apps}/Web Links/site.desktop"} << QStringList{own} << true;
    }
    void nothingOutsideIsTouched() {
        QFETCH(QString, message);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, gone);
        QFETCH(bool, batchWritten);
        // The row's name picks its fixture in the chain below.
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        FakeInstall install;
        const QString outside = install.root.path() + "/outside";
        // Three files outside the installation, each holding "keep".
        for (const char* name : {"victim.txt", "words.spl", "readme.txt"}) Write(outside + "/" + name, "keep");
        // An entry that starts the own program; each row adds its working folder after Path=.
        const QByteArray ownEntry = "[Desktop Entry]\nExec=\"" + install.f.toUtf8() + "marrowin.exe\" %f\nPath=";
        // A log whose one file line names the outside file.
        const QByteArray reachOutside = rt::JoinLines({kHeader, kPrefix + outside + "/victim.txt"});
        // Most rows run on the installation's own log; the others point commandLine elsewhere.
        QString commandLine = install.log;
        QString swapped, file, other;  // for the removal step called directly
        // "/tmp/" plus "vn" and six random characters makes 13 characters, the length the
        // "13-character log path" row checks.
        QTemporaryFile rootLog(QStringLiteral("/tmp/vnXXXXXX"));
        // "vn" and ten random characters make a 12-character name after "/tmp/", so the name
        // passes, and the folder left is /tmp/, directly under the root.
        QTemporaryFile tmpLog(QStringLiteral("/tmp/vnXXXXXXXXXX"));
        const QByteArray home = qgetenv("HOME");
        // Writes install1.log in the folder, holding the header and, when a name is given, one
        // line naming that file, and makes it the command line.
        auto writeLogAt = [&](const QString& folder, const QString& named) {
            Write(folder + "/install1.log", rt::JoinLines(named.isEmpty() ? QStringList{kHeader} : QStringList{kHeader, kPrefix + named}));
            commandLine = folder + "/install1.log";
        };
        if (row == "short log name") {
            // Its last 12 characters hold a "/": the folder they leave is the one above the log's.
            commandLine = install.root.path() + "/inst13/x.log";
            Write(commandLine, reachOutside);
        } else if (row == "13-character log path") {
            // The whole file system as the program folder.
            QVERIFY(rootLog.open());
            rootLog.write(reachOutside);
            rootLog.flush();
            commandLine = rootLog.fileName();
            QCOMPARE(commandLine.size(), 13);
        } else if (row == "linked zerirore.bat") {
            // The batch file's path is a link to the outside file before the run.
            QVERIFY(QFile::link(outside + "/victim.txt", install.batch));
        } else if (row == "zerirore.bat a folder") {
            Write(install.batch + "/keep.txt", "keep");
        } else if (row == "foreign menu group") {
            Write(install.apps + "/wine/notepad.desktop", "[Desktop Entry]\nExec=wine notepad.exe\n");
            // The header names that other group, whose only entry starts a program by name rather
            // than from the installation.
            install.WriteLog({"Created Directory " + install.f0}, "Program Manager group:wine.grp");
        } else if (row == "own menu group") {
            // The working folder is the program folder, so the group belongs.
            Write(install.apps + "/Glimmerword/glimmerword.desktop", ownEntry + install.f0.toUtf8() + "\n");
        } else if (row == "own group, outside working folder") {
            Write(install.apps + "/Glimmerword/glimmerword.desktop", ownEntry + outside.toUtf8() + "\n");
        } else if (row == "subfolder of the uninstaller's folder") {
            // The file lies in a subfolder of the uninstaller's folder, not in the folder itself,
            // and the log is refused.
            Write(install.a + "/Downloads/notes.txt", "keep");
            install.WriteLog({"Created Directory " + install.f0, kPrefix + install.a + "/Downloads/notes.txt"});
        } else if (row == "uninstaller's folder named through a link") {
            // The batch file is written and started by its real path.
            QVERIFY(QFile::link(install.a, install.root.path() + "/linked-bin"));
            vornuns::SetUninstallerFolder(QFile::encodeName(install.root.path() + "/linked-bin"));
        } else if (row == "log named through a linked folder") {
            // The ordinary removal still finds everything; the batch file names the real folder.
            const QString linked = install.root.path() + "/linked/";
            // "linked" leads to the program folder, and each log line names its file through it.
            QVERIFY(QFile::link(install.f0, linked.chopped(1)));
            QStringList lines{kHeader, "Created Directory " + linked.chopped(1)};
            for (const QString& name : install.installed) lines << kPrefix + linked + name;
            Write(install.log, rt::JoinLines(lines));
            commandLine = linked + "install1.log";
        } else if (row == "folder swapped for a link") {
            Write(install.f + "Lists/words.spl");
            swapped = install.f + "Lists";
            file = swapped + "/words.spl";
            // other is a second file checked along with file.
            other = install.f + "readme.txt";
        } else if (row == "program folder swapped for a link") {
            // Here the whole program folder is replaced, not a folder inside it.
            swapped = install.f0;
            file = install.f + "readme.txt";
            other = install.f + "words.spl";
        } else if (row == "uninstaller's folder swapped for a link while asked") {
            // In a folder of its own, which is renamed and replaced by a link to an outside folder
            // while the first question is open.
            install.a = install.root.path() + "/bin";
            install.batch = install.a + "/zerirore.bat";
            Write(install.a + "/zerirore.exe", "program");
            rt::SetProgramFolder(install.a);
            // whileOpen runs while a box is up, and only the first question triggers the swap. It
            // holds install by reference.
            install.env.dialogs().whileOpen = [&](const QString& prompt) {
                if (prompt != kQuestion) return;
                QVERIFY(QDir().rename(install.a, install.a + ".old"));
                QVERIFY(QFile::link(outside, install.a));
            };
        } else if (row == "program folder not text, log through a link") {
            // The installation in "doc\xFF", reached through a link; "doc" and U+FFFD in UTF-8 is
            // another folder.
            const QByteArray notText = QFile::encodeName(install.root.path()) + "/doc\xFF";
            // mkdir and symlink take the raw byte 0xFF, which a QString path cannot name.
            QVERIFY(::mkdir(notText.constData(), 0700) == 0);
            QVERIFY(::symlink(notText.constData(), QFile::encodeName(install.root.path() + "/lnk").constData()) == 0);
            // Written through the link, so the file lands in the folder whose name is not text.
            Write(install.root.path() + "/lnk/precious.txt", "mine");
            // This file must survive.
            Write(install.root.path() + QStringLiteral("/doc\uFFFD/precious.txt"), "keep");
            writeLogAt(install.root.path() + "/lnk", install.root.path() + "/lnk/precious.txt");
        } else if (row == "uninstaller's folder not text") {
            const QByteArray notText = QFile::encodeName(install.root.path()) + "/bin\xFF";
            QVERIFY(::mkdir(notText.constData(), 0700) == 0);
            // SetUninstallerFolder takes bytes, so it can name a folder that is not text.
            vornuns::SetUninstallerFolder(notText);
            Write(install.root.path() + QStringLiteral("/bin\uFFFD/zerirore.exe"), "keep");
        } else if (row == "home folder" || row == "folder above home") {
            const QString h = install.root.path() + "/home/ann";
            // HOME points at this home, so the home rules apply to it.
            qputenv("HOME", QFile::encodeName(h));
            Write(h + "/.bashrc", "keep");
            Write(h + "/Documents/thesis.txt", "keep");
            // The first row logs the home itself. The second logs its parent and names a file
            // inside the home.
            if (row == "home folder") writeLogAt(h, h + "/.bashrc");
            else writeLogAt(install.root.path() + "/home", h + "/Documents/thesis.txt");
        } else if (row == "folder directly under the root") {
            QVERIFY(tmpLog.open());
            tmpLog.write(reachOutside);
            tmpLog.flush();
            commandLine = tmpLog.fileName();
        } else if (row == "line break in the program folder") {
            // No log line can name a file in it; the log itself is the installation.
            writeLogAt(install.root.path() + "/Glimmer\nword", QString());
        } else if (row == "another user's home") {
            // Run as root, with the log in another user's home.
            const QString h = install.root.path() + "/users/bob";
            vornuns::SetUserDatabase("bob:x:1001:1001:Bob:" + QFile::encodeName(h) + ":/bin/sh\n");
            Write(h + "/.bashrc", "keep");
            writeLogAt(h, h + "/.bashrc");
        } else if (row == "program folder swapped between looks") {
            // The log lies in a folder of someone else's, who exchanges its name with that of a link
            // to the user's documents just before the folder is opened, and back before the log is
            // looked for. The log names the one file in the documents folder.
            const QString documents = install.root.path() + "/home/ann/Documents";
            Write(documents + "/thesis.txt", "keep");
            const QString theirs = install.root.path() + "/theirs";
            writeLogAt(theirs + "/inst", documents + "/thesis.txt");
            QVERIFY(QFile::link(documents, theirs + "/link"));
            // RENAME_EXCHANGE swaps the two names in one step, so each call of the hook flips
            // which name is the real folder and which the link.
            vornuns::SetBeforeProgramFolderLookup([theirs] {
                QVERIFY(::renameat2(AT_FDCWD, QFile::encodeName(theirs + "/inst").constData(), AT_FDCWD,
                                    QFile::encodeName(theirs + "/link").constData(), RENAME_EXCHANGE) == 0);
            });
        } else if (row == "pipe in the menu group") {
            // A named pipe in the group, which a reader opening it would wait on until a writer
            // comes.
            QVERIFY(::mkfifo(QFile::encodeName(install.apps + "/Glimmerword/pipe.desktop").constData(), 0600) == 0);
        } else if (row == "link to a device in the menu group") {
            // A link to a device whose reading never ends.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), install.apps + "/Glimmerword/zero.desktop"));
        } else if (row == "menu group whose entry starts nothing") {
            // An entry that only links to a page and starts nothing.
            Write(install.apps + "/Web Links/site.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
            install.WriteLog({"Created Directory " + install.f0}, "Program Manager group:Web Links.grp");
        }
        const auto before = install.Snapshot();

        if (!swapped.isEmpty()) {
            // The removal step itself, with a folder of the checked path replaced by a link to an
            // outside folder between the check and the deletion.
            const vornuns::RemovalFolders folders(QFile::encodeName(install.f), QFile::encodeName(install.a));
            // Both paths are checked while every folder is still real.
            const auto checked = folders.Check(file);
            const auto checkedOther = folders.Check(other);
            QVERIFY(checked && checkedOther);
            // The checked folder is renamed aside, and its name now leads outside.
            QVERIFY(QDir().rename(swapped, swapped + ".old"));
            QVERIFY(QFile::link(outside, swapped));
            // The program folder is held open from the check on: its files still go from there.
            QCOMPARE(folders.Delete(*checked), swapped == install.f0);
            // The second checked file goes in both cases.
            QVERIFY(folders.Delete(*checkedOther));
        } else {
            install.Run(Substitute(commandLine, install));
            qputenv("HOME", home);
            QVERIFY(install.env.Ended());
            QCOMPARE(install.LastBox().prompt, Substitute(message, install));
            // For a refusal, nothing on disk changed at all.
            if (message == kInvalid || message == kMoved) QCOMPARE(install.Snapshot(), before);
        }
        // Clears the hook, which holds install by reference, before the checks below.
        install.env.dialogs().whileOpen = nullptr;

        const auto after = install.Snapshot();
        for (const QString& path : kept) {
            const QString p = Substitute(path, install);
            // Each kept path must still exist with the content it had before.
            QVERIFY2(after.contains(p) && after.value(p) == before.value(p), qPrintable(p));
        }
        for (const QString& path : gone) QVERIFY2(!QFileInfo::exists(Substitute(path, install)), qPrintable(path));
        QCOMPARE(install.started, batchWritten ? QStringList{install.batch} : QStringList{});
        if (batchWritten) {
            // The batch file is a plain file, not the link some rows put in its place.
            QVERIFY(!QFileInfo(install.batch).isSymLink());
            QCOMPARE(install.BatchText(), ExpectedBatch(install.a, install.f, install.f0, true));
        }
        // The temporary folder's own clean-up goes by text and would miss the folders that are not.
        if (row.contains("not text")) QCOMPARE(QProcess::execute("rm", {"-rf", install.root.path()}), 0);
    }

    // Whatever ends the log's lines, each line names its file.
    void logLineEnds_data() {
        // Each row lists the line ends WriteLog puts after the log's lines.
        QTest::addColumn<QList<QByteArray>>("ends");
        QTest::newRow("LF") << QList<QByteArray>{"\n"};
        QTest::newRow("lone CR") << QList<QByteArray>{"\r"};
        QTest::newRow("mixed") << QList<QByteArray>{"\n", "\r\n", "\r"};
    }
    void logLineEnds() {
        QFETCH(QList<QByteArray>, ends);
        FakeInstall install;
        install.WriteLog({"Created Directory " + install.f0}, kHeader, ends);
        install.Run();
        // The group name comes from the header, and LineCount shows that each line was split off
        // on its own, whatever its end.
        QCOMPARE(vornuns::GroupName, QStringLiteral("Glimmerword"));
        QCOMPARE(vornuns::LineCount, 1 + install.installed.size());
        for (const char* name : {"marrowin.exe", "words.spl", "readme.txt", "numopt.dat", "install1.log"})
            QVERIFY2(!QFile::exists(install.f + name), qPrintable(name));
        QCOMPARE(install.LastBox().prompt, kComplete);
    }

    void headerGivesGroupName() {
        FakeInstall install;
        install.WriteLog({}, QStringLiteral("Program Manager group:My Tools.grp"));
        // Cancel at the first question stops the run after the name has been shown.
        install.env.dialogs().QueueAnswer(rt::vbCancel);
        install.Run();
        QCOMPARE(vornuns::GroupName, QStringLiteral("My Tools"));
        // Label1 shows the group name followed by " Uninstall".
        QCOMPARE(Form1::Instance().Control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("My Tools Uninstall"));
        const ScriptedDialogs::Box& box = install.env.dialogs().boxes.first();
        QCOMPARE(box.prompt, QStringLiteral("This program will remove My Tools from your system. Continue?"));
        QCOMPARE(box.style, rt::vbOKCancel + rt::vbInformation);
        QCOMPARE(box.title, QStringLiteral("Uninstall?"));
    }

    void passwordAccepted_data() {
        QTest::addColumn<QByteArray>("numopt");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::newRow("capitals") << QByteArray("\"1\",\"2\",\"TGFVJZ\"\r\n") << "SECRET" << true;
        QTest::newRow("small letters") << QByteArray("\"1\",\"2\",\"TGFVJZ\"\r\n") << "secret" << true;
        // The typed value loses its outer blanks and is compared in any case of letters, so "
        // SeCrEt " matches the stored value.
        QTest::newRow("mixed and blanks") << QByteArray("1\r\n2\r\n  TGFVJZ \r\n") << "  SeCrEt " << true;
        // An empty or missing third value means no password box.
        QTest::newRow("empty third value") << QByteArray("\"1\",\"2\",\"\"\r\n") << "" << false;
        QTest::newRow("only two values") << QByteArray("1,2\r\n") << "" << false;
    }
    void passwordAccepted() {
        QFETCH(QByteArray, numopt);
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        FakeInstall install;
        Write(install.f + "numopt.dat", numopt);
        install.env.dialogs().QueueInput(typed);
        // Cancel at the question ends each run before anything is removed.
        install.env.dialogs().QueueAnswer(rt::vbCancel);
        install.Run();
        const QList<ScriptedDialogs::Box>& boxes = install.env.dialogs().boxes;
        QCOMPARE(boxes.size(), asked ? 2 : 1);
        if (asked) {
            // The first box asks for input and masks what is typed.
            QVERIFY(boxes[0].input);
            QVERIFY(boxes[0].masked);
            QCOMPARE(boxes[0].prompt, QStringLiteral("Please type in the uninstall password"));
            QCOMPARE(boxes[0].title, QStringLiteral("Uninstall Password?"));
        }
        // Whether a password was asked for or not, the question comes last.
        QCOMPARE(boxes.last().prompt, kQuestion);
    }

    void missingOptionsFileAsksNoPassword() {
        FakeInstall install;
        QFile::remove(install.f + "numopt.dat");
        install.env.dialogs().QueueAnswer(rt::vbCancel);
        install.Run();
        // Without the options file, only the question is shown.
        QCOMPARE(install.Prompts(), QStringList{kQuestion});
    }

    // Cancel at the first question or No at the second ends the program with nothing removed.
    void cancelOrNo_data() {
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("cancel") << QList<int>{rt::vbCancel};
        QTest::newRow("no") << QList<int>{rt::vbOK, rt::vbNo};
    }
    void cancelOrNo() {
        QFETCH(QList<int>, answers);
        FakeInstall install;
        // Answers are used in order: Cancel at the first question, or OK and then No at the
        // second.
        for (int answer : answers) install.env.dialogs().QueueAnswer(answer);
        const auto before = install.Snapshot();
        install.Run();
        QVERIFY(install.env.Ended());
        // One box per queued answer; nothing more is asked after them.
        QCOMPARE(install.env.dialogs().Count(), answers.size());
        if (answers.size() == 2) {
            QCOMPARE(install.LastBox().prompt, QStringLiteral("Definitely uninstall?"));
            QCOMPARE(install.LastBox().style, rt::vbYesNo + rt::vbQuestion);
            QCOMPARE(install.LastBox().title, QStringLiteral("Uninstall?"));
        }
        QCOMPARE(install.Snapshot(), before);
        QVERIFY(install.started.isEmpty());
    }

    void fullRemoval_data() {
        // createdDir adds the program folder's own line to the log. userFile leaves a file the log
        // does not name, and note tells whether the end box then says the folder is not empty.
        QTest::addColumn<bool>("createdDir");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<bool>("note");
        QTest::addColumn<bool>("shipped");  // the installation holds every file the build ships, too
        QTest::newRow("created folder, nothing left") << true << false << false << false;
        QTest::newRow("created folder, user's file left") << true << true << true << false;
        QTest::newRow("folder not created, user's file left") << false << true << false << false;
        QTest::newRow("folder not created, nothing left") << false << false << false << false;
        QTest::newRow("every file the build ships") << true << false << false << true;
    }
    void fullRemoval() {
        QFETCH(bool, createdDir);
        QFETCH(bool, userFile);
        QFETCH(bool, note);
        QFETCH(bool, shipped);
        FakeInstall install;
        if (shipped) {
            // The build's own program folder, copied whole into the installation and named by its log.
            const QDir stage(QStringLiteral(GW_STAGE_DIR));
            QDirIterator it(stage.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString name = stage.relativeFilePath(it.next());
                QVERIFY(QDir().mkpath(QFileInfo(install.f + name).absolutePath()));
                QVERIFY2(QFile::copy(stage.filePath(name), install.f + name), qPrintable(name));
                install.installed << name;
            }
            // These names must be among the copied files, so the row covers them.
            for (const char* name : {"glimmerword", "vornuns", "GWicon4.bmp", "GlimmerwordHelp.chm", "fireworks.mpg",
                                     "Merlin.acs", "Peedy.svg", "Lists/Animals", "QList/Space Quiz"})
                QVERIFY2(install.installed.contains(QLatin1String(name)), name);
        }
        install.WriteLog(createdDir ? QStringList{"Created Directory " + install.f0} : QStringList{});
        if (userFile) Write(install.f + "my story.wri");
        Write(install.root.path() + "/outside/victim.txt", "keep");
        const auto before = install.Snapshot();

        install.Run();

        QVERIFY(install.env.Ended());
        QVERIFY(!Form1::Instance().IsLoaded());
        // The first two boxes are the question and the confirmation; the third is the end box.
        QCOMPARE(install.Prompts().mid(0, 2), (QStringList{kQuestion, QStringLiteral("Definitely uninstall?")}));
        QCOMPARE(install.env.dialogs().Count(), 3);
        QCOMPARE(install.LastBox().style, int(rt::vbInformation));
        // The note names the program folder with its slash. It comes only when the log names the
        // folder as created and a file is left in it.
        if (note) {
            QCOMPARE(install.LastBox().prompt,
                     "Note that the program directory ( " + install.f +
                         " ) is not empty. If it does not contain any important files, you may wish to delete it "
                         "manually from Windows Explorer.");
            QCOMPARE(install.LastBox().title, QStringLiteral("Uninstall Complete"));
        } else {
            QCOMPARE(install.LastBox().prompt, kComplete);
            // The plain end box carries the program's own title.
            QCOMPARE(install.LastBox().title, QString());
        }

        // The logged files, the log and the group are gone; the libraries wait for the batch file.
        for (const QString& name : install.installed + QStringList{"install1.log"})
            if (!name.endsWith(QLatin1String(".dll"))) QVERIFY2(!QFile::exists(install.f + name), qPrintable(name));
        QVERIFY(QFile::exists(install.f + "vb40032.dll") && QFile::exists(install.f + "olepro32.dll"));
        QCOMPARE(QFile::exists(install.f + "my story.wri"), userFile);
        QVERIFY(!QFileInfo::exists(install.apps + "/Glimmerword"));
        // The group's folder goes, but the applications folder above it stays.
        QVERIFY(QFileInfo(install.apps).isDir());
        // Nothing outside the program folder and its group changed.
        const auto after = install.Snapshot();
        // Only files under the program folder and the group may change.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!it.key().startsWith(install.f) && !it.key().startsWith(install.apps + "/Glimmerword"))
                QVERIFY2(after.contains(it.key()) && after.value(it.key()) == it.value(), qPrintable(it.key()));

        // Two seconds later the batch file starts in the two folders, held, and the program ends.
        QVERIFY(install.clock->monotonic >= 2000);
        QCOMPARE(install.started, QStringList{install.batch});
        QCOMPARE(install.held, (QStringList{install.a, install.f0}));
        QCOMPARE(install.BatchText(), ExpectedBatch(install.a, install.f, install.f0, true));

        // The batch file finishes the work. Folders the log does not name (those the build ships
        // its lists in) stay, and so does the program folder that holds them.
        QCOMPARE(CI::RunBatchFile(install.batch, 0), 0);
        QVERIFY(!QFile::exists(install.a + "/zerirore.exe"));
        QVERIFY(!QFile::exists(install.batch));
        // The program folder goes only when nothing but logged files was in it.
        QCOMPARE(QFileInfo::exists(install.f0), userFile || shipped);
    }

    // The folder still holds the log when the removal tries it; the batch file removes it (here
    // after one pass, since there is no run-time library to wait for).
    void folderGoesWithBatchFile() {
        FakeInstall install;
        // Only two files are logged, and the installation's other files are deleted first, so
        // nothing unlogged is left in the folder.
        install.installed = QStringList{"marrowin.exe", "words.spl"};
        for (const char* name : {"numopt.dat", "readme.txt", "vb40032.dll", "olepro32.dll"}) QFile::remove(install.f + name);
        install.WriteLog({"Created Directory " + install.f0});
        install.Run();
        QCOMPARE(install.LastBox().prompt, kComplete);
        // After the run the folder is empty but still there.
        QVERIFY(QDir(install.f0).isEmpty());
        QCOMPARE(CI::RunBatchFile(install.batch, 0), 0);
        QVERIFY(!QFileInfo::exists(install.f0));
        QVERIFY(!QFile::exists(install.batch));
    }

    // Installed beside the program, the uninstaller leaves its batch file and its program file,
    // which is in use while it runs, in the program folder; the batch file deletes both, so
    // neither makes the folder count as not empty. The batch file's RMDIR runs while the batch
    // file itself is still in the folder, so the emptied folder stays.
    void uninstallerInProgramFolder() {
        FakeInstall install;
        // The uninstaller's folder is made the program folder itself.
        rt::SetProgramFolder(install.f0);
        install.a = install.f0;
        install.batch = install.f + "zerirore.bat";
        install.installed << "zerirore.exe";
        // The same modification time as the library, so the libraries belong and the batch file
        // keeps its library lines.
        Write(install.f + "zerirore.exe", "program", QFileInfo(install.f + "vb40032.dll").lastModified());
        install.WriteLog({"Created Directory " + install.f0});
        install.Run();
        QCOMPARE(install.LastBox().prompt, kComplete);
        // The uninstaller's own program file is left for the batch file.
        QVERIFY(QFile::exists(install.f + "zerirore.exe"));
        QCOMPARE(install.BatchText(), ExpectedBatch(install.f0, install.f, install.f0, true));
        QCOMPARE(install.started, QStringList{install.batch});
        QCOMPARE(CI::RunBatchFile(install.batch, 0), 0);
        QVERIFY(QFileInfo(install.f0).isDir());
        // Nothing at all is left in the folder, hidden files included.
        QVERIFY(QDir(install.f0).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The batch file names the libraries only when they belong to the installation.
    void batchFileLibraryLines_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("libraryLines");
        QTest::newRow("same minute") << "" << true;
        QTest::newRow("other minute") << "minute" << false;
        QTest::newRow("gdi.exe") << "gdi.exe" << false;
        QTest::newRow("mfc30.dll") << "mfc30.dll" << false;
    }
    void batchFileLibraryLines() {
        QFETCH(QString, change);
        QFETCH(bool, libraryLines);
        FakeInstall install;
        // 14:05:00 plus 59 seconds is 14:05:59, still the same minute, while plus 60 seconds is
        // 14:06:00.
        const QDateTime t(QDate(2024, 3, 1), QTime(14, 5, 0));
        Write(install.a + "/zerirore.exe", "program", t);
        Write(install.f + "vb40032.dll", "lib", change == QLatin1String("minute") ? t.addSecs(60) : t.addSecs(59));
        if (change.contains(QLatin1Char('.'))) Write(install.f + change);
        install.Run();
        QCOMPARE(install.BatchText(),
                 ExpectedBatch(install.a, install.f, install.f0, libraryLines));
    }

    void dllLinesKept() {
        FakeInstall install;
        // The log names the libraries in both cases of letters. Every library file is still left
        // for the batch file, whatever its spelling.
        install.installed = QStringList{"marrowin.exe", "VB40032.DLL", "olepro32.dll"};
        Write(install.f + "VB40032.DLL");
        install.WriteLog({});
        install.Run();
        QVERIFY(!QFile::exists(install.f + "marrowin.exe"));
        QVERIFY(QFile::exists(install.f + "VB40032.DLL"));
        QVERIFY(QFile::exists(install.f + "vb40032.dll"));
        QVERIFY(QFile::exists(install.f + "olepro32.dll"));
    }

    // Program Manager would misread a name with brackets or quotes; a name that could leave the
    // applications folder names no group. Either way the group stays and the removal goes on.
    void groupNameNotSent_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parenthesis") << "My (Tools)";
        QTest::newRow("bracket") << "My [Tools]";
        QTest::newRow("quote") << "My \"Tools\"";
        QTest::newRow("slash") << "My/Tools";
        QTest::newRow("parent folder") << "..";
    }
    void groupNameNotSent() {
        QFETCH(QString, name);
        FakeInstall install;
        // A file in the folder of the group the header names; it must survive.
        Write(install.apps + "/" + name + "/keep.desktop");
        install.WriteLog({}, "Program Manager group:" + name + ".grp");
        install.Run();
        QVERIFY(QFile::exists(install.apps + "/" + name + "/keep.desktop"));
        // This entry stays too, since no group is removed.
        QVERIFY(QFile::exists(install.apps + "/Glimmerword/glimmerword.desktop"));
        QVERIFY(!QFile::exists(install.f + "marrowin.exe"));
        // The removal still completes.
        QCOMPARE(install.LastBox().prompt, kComplete);
    }

    void longLogReadWhole() {
        FakeInstall install;
        QStringList lines;
        // 150 logged files, list000 to list149, so the checks on the first and last show that the
        // whole log was read.
        for (int i = 0; i < 150; ++i) {
            const QString path = install.f + QStringLiteral("list%1.spl").arg(i, 3, 10, QLatin1Char('0'));
            Write(path);
            lines << kPrefix + path;
        }
        install.WriteLog(lines);
        install.Run();
        // All 150 lines are counted on top of the log's other lines.
        QCOMPARE(vornuns::LineCount, 150 + 6);
        QVERIFY(!QFile::exists(install.f + "list000.spl"));
        QVERIFY(!QFile::exists(install.f + "list149.spl"));
    }

    void form() {
        FakeInstall install;
        // The command line is set before Load, which sets BaseName and LogPath from it.
        vornuns::SetCommandLine(install.log);
        Form1& form = Form1::Instance();
        form.Load();
        QWidget* w = form.Window();
        auto* label1 = form.Control<QLabel>(QStringLiteral("Label1"));
        auto* label2 = form.Control<QLabel>(QStringLiteral("Label2"));
        QCOMPARE(label1->text(), QStringLiteral("Uninstall"));
        QCOMPARE(label2->text(), QStringLiteral("Deleting files .......  please be patient."));
        // The second label and the text box are hidden after Load.
        QVERIFY(label2->isHidden());
        QVERIFY(form.Control<QLineEdit>(QStringLiteral("Text2"))->isHidden());
        // The timer is loaded switched off, with a one-second interval.
        QVERIFY(!form.Timer1()->Enabled());
        QCOMPARE(form.Timer1()->Interval(), 1000);
        QCOMPARE(QFontInfo(label1->font()).family(), QStringLiteral("Liberation Serif"));
        QVERIFY(label1->font().bold() && label2->font().italic());
        QCOMPARE(vornuns::BaseName, QStringLiteral("zerirore"));
        QCOMPARE(vornuns::LogPath, install.log);

        // Bright blue at the top shading in 86 bands to black at the bottom.
        w->resize(640, 512);
        const QImage image = w->grab().toImage();
        QCOMPARE(image.pixelColor(320, 2), QColor(0, 0, 255));
        // With 86 bands over 512 rows, row 258 falls in band 258 * 86 / 512 = 43, and each band is
        // 3 darker: 255 - 3 * 43 = 126. Row 2 is in band 0, and row 511 in band 85, where 255 - 3
        // * 85 = 0.
        QCOMPARE(image.pixelColor(320, 258), QColor(0, 0, 255 - 3 * 43));
        QCOMPARE(image.pixelColor(320, 511), QColor(0, 0, 0));
    }

    void scaleToScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<double>("points");
        // The design screen is 640 by 480. At twice that size every edge and the font double; on
        // the wider screen only the horizontal edges double, while the font follows the width.
        QTest::newRow("design screen") << QSize(640, 480) << QRect(16, 150, 608, 64) << 15.75;
        QTest::newRow("twice the design") << QSize(1280, 960) << QRect(32, 300, 1216, 128) << 31.5;
        QTest::newRow("wider") << QSize(1280, 480) << QRect(32, 150, 1216, 64) << 31.5;
    }
    void scaleToScreen() {
        QFETCH(QSize, screen);
        QFETCH(QRect, label);
        QFETCH(double, points);
        QWidget frm;
        // The form at its design size, with one label and a timer as its children.
        frm.setGeometry(0, 0, 640, 480);
        auto* l = new QLabel(&frm);
        l->setGeometry(16, 150, 608, 64);
        QFont font = l->font();
        font.setPointSizeF(15.75);
        l->setFont(font);
        new rt::VbTimer(&frm, QStringLiteral("Timer1"));
        vornuns::ScaleToScreen(&frm, screen);
        QCOMPARE(l->geometry(), label);
        QCOMPARE(l->font().pointSizeF(), points);
        // The form itself takes the screen's size.
        QCOMPARE(frm.size(), screen);
    }
};

QTEST_MAIN(TestVornuns)
#include "tst_vornuns.moc"
