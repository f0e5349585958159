// The uninstaller's checks and file work that need no window.
#include "ExpectedBatch.h"
#include "platform/CommandInterpreter.h"
#include "uninstaller/Containment.h"
#include "uninstaller/LogChecks.h"
#include "uninstaller/Uninstall.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vornuns;

namespace {

// Creates the file and any missing parent folders, writes the bytes and, when a valid time is
// given, sets the modification time only after the flush, so the write does not move it again. The
// QVERIFY calls return only from this helper: a failure is recorded but the calling test goes on.
void Touch(const QString& path, const QDateTime& modified = QDateTime(), const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush();
    if (modified.isValid()) QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

}  // namespace

// Tests of the uninstaller's free functions and of RemovalFolders with no window and no
// installation run; each table row is one case of the function under test.
class TestLogChecks : public QObject {
    Q_OBJECT
private slots:
    // Each row is one log line and whether it passes with "zerirore" as the base name. The own
    // program matches in any case of letters, the two library names only as whole file names, and
    // a few names are refused; names with no extension or a longer one, other kinds of line, and
    // short or empty lines all pass.
    void validation_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("passes");
        // Every file row shares this prefix, so only the name after the folder differs between
        // rows.
        const QString p = QStringLiteral("File copied /opt/gw/");
        QTest::newRow("sibling program") << p + "marrowin.exe" << true;
        QTest::newRow("own program") << p + "zerirore.exe" << true;
        QTest::newRow("own program in capitals") << p + "ZERIRORE.EXE" << true;
        QTest::newRow("family program") << p + "vudevozi.exe" << true;
        QTest::newRow("other program") << p + "other.exe" << false;
        QTest::newRow("run-time library") << p + "vb40032.dll" << true;
        QTest::newRow("library name only as tail") << QStringLiteral("File copied xvb40032.dll") << false;
        QTest::newRow("ole library") << p + "OLEPRO32.DLL" << true;
        QTest::newRow("other library") << p + "mfc30.dll" << false;
        QTest::newRow("document") << p + "readme.doc" << false;
        QTest::newRow("spelling list") << p + "Lists/animals.spl" << true;
        QTest::newRow("options") << p + "numopt.dat" << true;
        QTest::newRow("text") << p + "readme.txt" << true;
        // The files of this program's own installation.
        QTest::newRow("menu picture") << p + "GWicon4.bmp" << true;
        QTest::newRow("help file") << p + "GlimmerwordHelp.chm" << true;
        QTest::newRow("film") << p + "fireworks.mpg" << true;
        QTest::newRow("character file") << p + "Merlin.acs" << true;
        QTest::newRow("character drawing") << p + "Merlin.svg" << true;
        QTest::newRow("no extension") << p + "readme" << true;
        QTest::newRow("four-letter extension") << p + "page.html" << true;
        // Lines that are not file lines, down to the empty line, are not refused.
        QTest::newRow("created directory") << QStringLiteral("Created Directory /opt/gw") << true;
        QTest::newRow("short line") << QStringLiteral(".ab") << true;
        QTest::newRow("empty line") << QString() << true;
    }
    void validation() {
        QFETCH(QString, line);
        QFETCH(bool, passes);
        // The second argument is the base name the uninstaller runs under, which is what makes
        // "zerirore.exe" the own program in the rows above.
        QCOMPARE(LogLinePasses(line, QStringLiteral("zerirore")), passes);
    }

    // CR LF counts as one line end and LF CR as two, with an empty line between them; an end after
    // the last line adds no empty line, and empty input gives no lines at all.
    void logLineEnds_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF is one end") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("lone CR") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void logLineEnds() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLogLines(bytes), lines);
    }

    // The name lies between a 22-character prefix and the last four characters: 34 - 22 - 4 = 8
    // characters give "My Tools". The 26-character line of digits leaves 26 - 22 - 4 = 0, an empty
    // name that still has a value, so the prefix's own text decides nothing here; the 20-character
    // line gives no value at all.
    void groupName() {
        QCOMPARE(GroupNameOf(QStringLiteral("Program Manager group:My Tools.grp")), QStringLiteral("My Tools"));
        QCOMPARE(GroupNameOf(QStringLiteral("1234567890123456789012ABCD")), QString());
        QVERIFY(!GroupNameOf(QStringLiteral("too short for a name")).has_value());
    }

    void folders() {
        // FolderOf keeps everything up to and including the last slash, and has no value for a
        // name without one.
        QCOMPARE(FolderOf(QStringLiteral("/opt/gw/install1.log")), QStringLiteral("/opt/gw/"));
        QVERIFY(!FolderOf(QStringLiteral("a.log")).has_value());
        // Only blanks are trimmed: the tab before the trailing blank stays.
        QCOMPARE(TrimBlanks(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    }

    // Values are split at commas or line ends. Quotes keep commas inside a value, unquoted values
    // lose their outer blanks, a short file gives fewer values, values past the count asked for
    // are dropped, and each byte above 127 becomes one character, 0xC9 giving U+00C9.
    void sequentialInput_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("commas") << QByteArray("1,2,secret\r\n") << QStringList{"1", "2", "secret"};
        QTest::newRow("line ends") << QByteArray("1\r\n2\r\n  pw  \r\n") << QStringList{"1", "2", "pw"};
        QTest::newRow("quoted commas") << QByteArray("\"a,b\",\"c\",\"my, pass\"\r\n") << QStringList{"a,b", "c", "my, pass"};
        QTest::newRow("empty third") << QByteArray("\"1\",\"2\",\"\"\r\n") << QStringList{"1", "2", ""};
        QTest::newRow("short file") << QByteArray("1,2") << QStringList{"1", "2"};
        QTest::newRow("more values") << QByteArray("1,2,3,4") << QStringList{"1", "2", "3"};
        QTest::newRow("ansi") << QByteArray("1,2,\xC9T\xC9") << QStringList{"1", "2", QStringLiteral("\u00C9T\u00C9")};
    }
    void sequentialInput() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        // Three values are asked for; the third is the stored password of the options file.
        QCOMPARE(ReadSequentialValues(bytes, 3), values);
    }

    // The rows show ShiftPassword raising each character by its one-based position. S+1, E+2, C+3
    // give T, G, F and so on, turning SECRET into TGFVJZ. In "A 1", the blank (32) + 2 gives a
    // quote (34), and '1' + 3 gives '4'. A character pushed past the 8-bit range is dropped, as
    // 0xFF + 2 is in the last row.
    void shiftPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shifted");
        QTest::newRow("word") << "SECRET" << "TGFVJZ";
        QTest::newRow("digits and blank") << "A 1" << "B\"4";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("past the character set") << QStringLiteral("A\u00FF") << "B";
    }
    void shiftPassword() {
        QFETCH(QString, typed);
        QFETCH(QString, shifted);
        // ShiftPassword works in place on the global TypedPassword, so the input is set there and
        // the result read back from it.
        TypedPassword = typed;
        ShiftPassword();
        QCOMPARE(TypedPassword, shifted);
    }

    void filePresent() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        Touch(d + "install1.log");
        QDir().mkpath(d + "sub.log");
        // Only an existing regular file counts: a folder does not, quotes are taken as part of the
        // name, * and ? match within the folder, a pattern in a missing folder finds nothing, and
        // the empty path gives false. The folder's own path ends in a slash and is reported
        // present, unlike the folder named without one.
        QVERIFY(FilePresent(d + "install1.log"));
        QVERIFY(!FilePresent(d + "install2.log"));
        QVERIFY(!FilePresent(d + "sub.log"));  // a folder is no file
        QVERIFY(!FilePresent(QLatin1Char('"') + d + "install1.log\""));
        QVERIFY(FilePresent(d + "*.log"));
        QVERIFY(FilePresent(d + "install?.log"));
        QVERIFY(!FilePresent(d + "*.txt"));
        QVERIFY(FilePresent(d));
        QVERIFY(!FilePresent(d + "nowhere/*.log"));
        QVERIFY(!FilePresent(QString()));
    }

    // Delete takes its path as written. Neither wildcard is expanded, a folder is not removed, and
    // a missing file or the folder itself (the empty name) gives false, with nothing on disk
    // changed. Only the plain existing file goes.
    void deleteTakesPathsLiterally() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        Touch(d + "a.txt");
        Touch(d + "b.txt");
        QDir().mkpath(d + "folder.txt");
        // The program folder is passed as bytes with its trailing slash, and the own folder is
        // left empty. The loop relies on Check giving a value for every one of these paths, so
        // that only Delete refuses them.
        const RemovalFolders folders(QFile::encodeName(d), QByteArray());
        for (const char* name : {"*.txt", "?.txt", "folder.txt", "missing.txt", ""})
            QVERIFY2(!folders.Delete(*folders.Check(d + name)), name);
        QVERIFY(QFile::exists(d + "a.txt") && QFile::exists(d + "b.txt") && QFileInfo(d + "folder.txt").isDir());
        QVERIFY(folders.Delete(*folders.Check(d + "a.txt")));
        QVERIFY(!QFile::exists(d + "a.txt"));
    }

    // The log's own name has 12 characters.
    void logName() {
        // The name is the last 12 characters, and the character before them must be a slash.
        // "install1.log" has 12, so the first two paths pass. "inst13/x.log" holds a slash itself,
        // "install12.log" puts an "i" where the slash should be, and the last path has nothing
        // before its 12 characters.
        QVERIFY(LogNameHasTwelveCharacters(QStringLiteral("/opt/gw/install1.log")));
        QVERIFY(LogNameHasTwelveCharacters(QStringLiteral("/install1.log")));
        QVERIFY(!LogNameHasTwelveCharacters(QStringLiteral("/opt/gw/inst13/x.log")));
        QVERIFY(!LogNameHasTwelveCharacters(QStringLiteral("/opt/gw/install12.log")));
        QVERIFY(!LogNameHasTwelveCharacters(QStringLiteral("install1.log")));
    }

    // The folders the removal may work in: the program folder exists and holds no more than an
    // installation, and both folders are named by plain text on one line.
    void removalFolders_data() {
        // Paths holding {d} are completed with the temporary folder's path by the test below;
        // {system} makes it look a home up in the system's user database. The second column is the
        // uninstaller's own folder, empty for none.
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<bool>("usable");
        QTest::newRow("ordinary") << QByteArray("{d}/inst/") << QByteArray("{d}/bin") << true;
        QTest::newRow("no own folder") << QByteArray("{d}/inst/") << QByteArray() << true;
        QTest::newRow("below home") << QByteArray("{d}/home/ann/gw/") << QByteArray() << true;
        QTest::newRow("root") << QByteArray("/") << QByteArray() << false;
        QTest::newRow("missing") << QByteArray("{d}/missing/") << QByteArray() << false;
        QTest::newRow("none") << QByteArray() << QByteArray() << false;
        QTest::newRow("link to the root") << QByteArray("{d}/root/") << QByteArray() << false;
        QTest::newRow("directly under the root") << QByteArray("/tmp/") << QByteArray() << false;
        QTest::newRow("home") << QByteArray("{d}/home/ann/") << QByteArray() << false;
        QTest::newRow("above home") << QByteArray("{d}/home/") << QByteArray() << false;
        QTest::newRow("another user's home") << QByteArray("{d}/home/bob/") << QByteArray() << false;
        QTest::newRow("a home the system's user database names") << QByteArray("{system}") << QByteArray() << false;
        QTest::newRow("line break") << QByteArray("{d}/a\nb/") << QByteArray() << false;
        QTest::newRow("not text") << QByteArray("{d}/doc\xFF/") << QByteArray() << false;
        QTest::newRow("link to a folder that is not text") << QByteArray("{d}/lnk/") << QByteArray() << false;
        QTest::newRow("own folder not text") << QByteArray("{d}/inst/") << QByteArray("{d}/doc\xFF") << false;
        QTest::newRow("own folder with a line break") << QByteArray("{d}/inst/") << QByteArray("{d}/a\nb") << false;
    }
    void removalFolders() {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, own);
        QFETCH(bool, usable);
        QTemporaryDir dir;
        const QByteArray d = QFile::encodeName(dir.path());
        // Replaces each {d} in a copy of the path with the temporary folder's encoded name; an
        // empty path stays empty.
        auto real = [&](QByteArray path) { return path.replace("{d}", d); };
        // The home tree: the user's home with a folder below it, and another user's home beside
        // it.
        QVERIFY(QDir().mkpath(dir.path() + "/home/ann/gw"));
        QVERIFY(QDir().mkpath(dir.path() + "/home/bob"));
        // The POSIX calls take raw bytes, so these names can hold a line break or a byte that is
        // not valid UTF-8.
        for (const char* folder : {"{d}/inst", "{d}/bin", "{d}/a\nb", "{d}/doc\xFF"})
            QVERIFY(::mkdir(real(folder).constData(), 0700) == 0);
        // "root" links to the file system's root and "lnk" to the folder whose name is not text,
        // so these rows are judged by the link's target, not its name.
        QVERIFY(::symlink("/", real("{d}/root").constData()) == 0);
        QVERIFY(::symlink(real("{d}/doc\xFF").constData(), real("{d}/lnk").constData()) == 0);
        if (program == "{system}") {
            // No fixture: a home of the system's own users that no other rule refuses.
            program.clear();
            ::setpwent();
            // Takes the first user whose home exists and has a slash after its first character, so
            // it lies at least two levels down and is not refused as the root or as a folder
            // directly under it.
            while (const passwd* user = ::getpwent())
                if (QByteArray(user->pw_dir).lastIndexOf('/') > 0 && QFileInfo(QFile::decodeName(user->pw_dir)).isDir()) {
                    program = QByteArray(user->pw_dir) + '/';
                    break;
                }
            ::endpwent();
            if (program.isEmpty()) QSKIP("no user of this system has a home below a folder under the root");
        } else {
            // One entry in passwd format that makes bob's folder another user's home.
            SetUserDatabase(real("bob:x:1001:1001:Bob:{d}/home/bob:/bin/sh\n"));
        }
        // HOME points at the test's home only for the check, so the home rules apply to the
        // fixture, and is put back at once.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", real("{d}/home/ann"));
        const bool found = RemovalFolders(real(program), real(own)).Usable();
        qputenv("HOME", home);
        // Drops the set user database, so later tests see the system's own.
        SetUserDatabase(std::nullopt);
        // The temporary folder's own clean-up goes by text and would miss this one.
        QVERIFY(::rmdir(real("{d}/doc\xFF").constData()) == 0);
        QCOMPARE(found, usable);
    }

    // A menu group goes only when each of its entries starts a program of the installation and
    // names no working folder outside the program folder (links resolved). Each entry below is
    // one desktop entry's main group unless it says otherwise.
    void groupEntries_data() {
        // file is the entry's path inside the group folder, empty for an entry that cannot be
        // read. The test below puts a main group header in front of any entry that does not start
        // with a header, and turns {F} into the program folder with its slash.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("belongs");
        // A main group that starts the installation's own program, quoted, with a field code after
        // it.
        const QString own = QStringLiteral("[Desktop Entry]\nExec=\"{F}marrowin.exe\" %f\n");
        QTest::newRow("no Exec") << "a.desktop" << "[Desktop Entry]\nName=Glimmerword\n" << false;
        QTest::newRow("link to a page") << "a.desktop" << "Type=Link\nURL=https://example.org/" << false;
        QTest::newRow("started over D-Bus") << "a.desktop" << own + "DBusActivatable=true" << false;
        QTest::newRow("no main group") << "a.desktop" << "[Desktop Action a]\nExec={F}marrowin.exe" << false;
        // A .directory file describes the menu folder itself; without an Exec line it still
        // belongs.
        QTest::newRow("menu folder's own entry") << "sub/b.directory" << "Type=Directory\nName=Games" << true;
        QTest::newRow("own program quoted") << "a.desktop" << own + "Path={F}\r\n" << true;
        // After the desktop file's own escapes and the Exec quoting, the program is say "hi".exe
        // inside the program folder.
        QTest::newRow("escaped quote") << "a.desktop" << "Exec=\"{F}say \\\\\"hi\\\\\".exe\"" << true;
        // {F}shell is the link to /bin/sh, so the program lies elsewhere once the link is
        // resolved.
        QTest::newRow("blank after the program") << "a.desktop" << "Exec={F}shell z" << false;
        // \s is the desktop file's escape for a blank, here inside quotes, so the program is "a b"
        // in the program folder.
        QTest::newRow("escaped blank in quotes") << "a.desktop" << "Exec=\"{F}a\\sb\"" << true;
        QTest::newRow("program by name") << "a.desktop" << "Exec=wine notepad.exe" << false;
        QTest::newRow("program elsewhere") << "a.desktop" << "Exec=/usr/bin/env \"{F}marrowin.exe\"" << false;
        QTest::newRow("working folder elsewhere") << "a.desktop" << own + "Path=/home" << false;
        QTest::newRow("action elsewhere") << "a.desktop" << own + "[Desktop Action rm]\nExec = /bin/rm -rf" << false;
        QTest::newRow("climbing out") << "a.desktop" << "Exec=\"{F}../other/run\"" << false;
        QTest::newRow("link to a program elsewhere") << "a.desktop" << "Exec=\"{F}shell\"" << false;
        QTest::newRow("foreign entry in a subfolder") << "sub/b.desktop" << "Exec=/bin/true" << false;
        // Files that are neither .desktop nor .directory files are not read.
        QTest::newRow("other files do not count") << "notes.txt" << "Exec=/bin/true" << true;
        QTest::newRow("unreadable entry") << "" << "" << false;
        // A desktop splits Exec at any blank, tab or line break, so the program is the linked one.
        QTest::newRow("tab after the program") << "a.desktop" << "Exec={F}shell\tz" << false;
        QTest::newRow("line break after the program") << "a.desktop" << "Exec={F}shell\\nz" << false;
        QTest::newRow("escaped tab after the program") << "a.desktop" << "Exec={F}shell\\tz" << false;
        QTest::newRow("quote glued to more") << "a.desktop" << "Exec=\"{F}marrowin.exe\"z" << false;
        QTest::newRow("open quote") << "a.desktop" << "Exec=\"{F}marrowin.exe" << false;
        QTest::newRow("shell character") << "a.desktop" << "Exec={F}marrowin.exe;reboot" << false;
        QTest::newRow("not UTF-8") << "a.desktop" << "Exec=\"{F}marrowin\u00FF.exe\"" << false;
        QTest::newRow("directory entry elsewhere") << "sub/b.directory" << "Path=/home" << false;
    }
    void groupEntries() {
        QFETCH(QString, file);
        QFETCH(QString, entry);
        QFETCH(bool, belongs);
        QTemporaryDir dir;
        // XDG_DATA_HOME puts the applications folder inside the temporary folder, so the group
        // looked up is the one made here.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        const QString f0 = dir.path() + "/GlimmerWord";
        const QString group = dir.path() + "/applications/Glimmerword";
        QDir().mkpath(f0);
        // A link in the program folder that leads out of it.
        QVERIFY(QFile::link(QStringLiteral("/bin/sh"), f0 + "/shell"));
        // An entry that always belongs, so each row's verdict rests on the row's own file.
        Touch(group + "/own.desktop", QDateTime(), "[Desktop Entry]\nExec=" + QFile::encodeName(f0) + "/marrowin.exe\n");
        if (!entry.startsWith(QLatin1Char('['))) entry.prepend(QStringLiteral("[Desktop Entry]\n"));
        // The unreadable entry is a link to a file that does not exist.
        if (file.isEmpty()) QVERIFY(QFile::link(dir.path() + "/nowhere", group + "/gone.desktop"));
        else Touch(group + "/" + file, QDateTime(), entry.replace(QStringLiteral("{F}"), f0 + "/").toUtf8().replace("\xC3\xBF", "\xFF"));
        // The program folder is passed with its links resolved.
        QCOMPARE(GroupBelongs(QStringLiteral("Glimmerword"), QFileInfo(f0).canonicalFilePath()), belongs);
        // A group folder that does not exist gives no reason to keep it, whatever the row.
        QVERIFY(GroupBelongs(QStringLiteral("Missing"), QFileInfo(f0).canonicalFilePath()));
        qunsetenv("XDG_DATA_HOME");
    }

    void firstFileLeft() {
        QTemporaryDir dir;
        const QString d = dir.path() + QLatin1Char('/');
        // Library files, in either case of letters, and subfolders are not counted as left, so
        // with only these the result is empty.
        Touch(d + "VB40032.DLL");
        Touch(d + "olepro32.dll");
        QDir().mkpath(d + "Lists");
        QCOMPARE(FirstFileLeft(d), QString());
        Touch(d + "notes.doc");
        Touch(d + "mine.txt");
        // With two files left, "mine.txt" is reported. The second argument names files to pass
        // over, matched in any case of letters, so "notes.doc" comes next.
        QCOMPARE(FirstFileLeft(d), QStringLiteral("mine.txt"));
        QCOMPARE(FirstFileLeft(d, {QStringLiteral("MINE.TXT")}), QStringLiteral("notes.doc"));
    }

    // The three tests that tell whether the two shared libraries belong to the installation.
    void librariesBelong_data() {
        // change names what differs from the same-minute case: the library's minute, its hour, or
        // an extra file in the program folder.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("belong");
        QTest::newRow("same minute") << "" << true;
        QTest::newRow("other minute") << "minute" << false;
        QTest::newRow("other hour") << "hour" << false;
        QTest::newRow("gdi.exe present") << "gdi.exe" << false;
        QTest::newRow("mfc30.dll present") << "mfc30.dll" << false;
    }
    void librariesBelong() {
        QFETCH(QString, change);
        QFETCH(bool, belong);
        QTemporaryDir dir;
        const QString a = dir.path() + QStringLiteral("/app");
        const QString f = dir.path() + QStringLiteral("/inst/");
        // 9:41:10 plus 40 seconds is 9:41:50, still the same minute. Plus 60 seconds is 9:42:10,
        // and plus 3600 seconds is 10:41:10.
        const QDateTime t(QDate(2024, 5, 6), QTime(9, 41, 10));
        Touch(a + "/zerirore.exe", t);
        QDateTime lib = t.addSecs(40);  // another second of the same minute
        if (change == QLatin1String("minute")) lib = t.addSecs(60);
        if (change == QLatin1String("hour")) lib = t.addSecs(3600);
        Touch(f + "vb40032.dll", lib);
        // Rows with a dot name a file made beside the library; its mere presence means the
        // libraries are not the installation's.
        if (change.contains(QLatin1Char('.'))) Touch(f + change);
        // The hour comes without a leading zero, and a missing file gives "0:00".
        QCOMPARE(HourMinuteOf(a + "/zerirore.exe"), QStringLiteral("9:41"));
        QCOMPARE(HourMinuteOf(f + "missing.dll"), QStringLiteral("0:00"));
        // CleanupPlaces here holds the uninstaller's folder, the base name, and the program folder
        // with its slash and without it.
        QCOMPARE(LibrariesBelong(CleanupPlaces{a, QStringLiteral("zerirore"), f, dir.path() + "/inst"}), belong);
    }

    // The batch file's lines, byte for byte: library lines only when the libraries belong and the
    // folder is not the system's library folder.
    void batchLines_data() {
        // f0 is the program folder without its slash. belong is the value LibrariesBelong would
        // give, and libraryLines tells ExpectedBatch whether to include the library lines.
        QTest::addColumn<QString>("f0");
        QTest::addColumn<bool>("belong");
        QTest::addColumn<bool>("libraryLines");
        QTest::newRow("libraries belong") << "/opt/gw" << true << true;
        QTest::newRow("libraries foreign") << "/opt/gw" << false << false;
        QTest::newRow("system folder") << "/usr/lib" << true << false;
        // The system's library folder is recognised in any case of letters.
        QTest::newRow("system folder in capitals") << "/USR/Lib" << true << false;
    }
    void batchLines() {
        QFETCH(QString, f0);
        QFETCH(bool, belong);
        QFETCH(bool, libraryLines);
        const QString a = QStringLiteral("/home/ann/bin");
        const QString f = f0 + QLatin1Char('/');
        const QString expected = ExpectedBatch(a, f, f0, libraryLines);
        const QStringList lines = CleanupBatchLines(CleanupPlaces{a, QStringLiteral("zerirore"), f, f0}, belong);
        // BatchFileBytes turns the lines into the file's bytes, which are compared as text with
        // the expected batch.
        QCOMPARE(QString::fromUtf8(platform::CommandInterpreter::BatchFileBytes(lines)), expected);
    }

    void batchLinesForAwkwardPaths() {
        // A line break in a path would start a command of its own: such a line is left out.
        const QString f0 = QStringLiteral("/tmp/x\r\ndel \"/home/ann/thesis.txt");
        const QStringList lines =
            CleanupBatchLines(CleanupPlaces{QStringLiteral("/a"), QStringLiteral("zerirore"), f0 + "/", f0}, true);
        // No line that is kept holds a CR or LF, so nothing taken from the path can run as a
        // command.
        for (const QString& line : lines) QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        QCOMPARE(lines.count(QStringLiteral("del \"/a/zerirore.exe\"")), 2);
        QCOMPARE(lines.last(), QStringLiteral("del \"/a/zerirore.bat\""));
        // This count equals the one for no folder at all, below, so every line that names the
        // folder is dropped, and the remaining lines, including both deletions of the program,
        // stay.
        QCOMPARE(lines.size(), 2 * 21 + 2);
        // A short command line names no folder: the lines that need it are left out.
        const QStringList bare = CleanupBatchLines(CleanupPlaces{QStringLiteral("/a"), QStringLiteral("zerirore"), {}, {}}, true);
        QCOMPARE(bare.size(), 2 * 21 + 2);
    }
};

// QTEST_MAIN gives the test its main. The moc include below is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(TestLogChecks)
#include "tst_logchecks.moc"
