// The two desktop services the uninstaller uses: the command interpreter that runs its clean-up
// batch file, and Program Manager's groups.
#include "platform/CommandInterpreter.h"
#include "platform/FolderHandle.h"
#include "platform/ProgramGroups.h"
#include "uninstaller/LogChecks.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace CI = platform::CommandInterpreter;
namespace PG = platform::ProgramGroups;

namespace {

void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

void WriteBatch(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An uninstaller's folder A holding its program file and batch file, and an installation folder F
// in which only the two shared libraries are left.
struct Leftovers {
    QTemporaryDir dir;
    QString a = dir.path() + QStringLiteral("/bin");
    QString f0 = dir.path() + QStringLiteral("/Glimmer Word");
    QString f = f0 + QLatin1Char('/');
    QString batch = a + QStringLiteral("/zerirore.bat");

    explicit Leftovers(bool librariesBelong) {
        Touch(a + "/zerirore.exe");
        Touch(f + "vb40032.dll");
        Touch(f + "olepro32.dll");
        const QStringList lines =
            vornuns::CleanupBatchLines(vornuns::CleanupPlaces{a, QStringLiteral("zerirore"), f, f0}, librariesBelong);
        WriteBatch(batch, CI::BatchFileBytes(lines));
    }
};

}  // namespace

class TestCleanup : public QObject {
    Q_OBJECT
private slots:
    void runsBatchFileToTheEnd() {
        Leftovers left(true);
        QCOMPARE(CI::RunBatchFile(left.batch, 0), 0);
        QVERIFY(!QFile::exists(left.a + "/zerirore.exe"));
        QVERIFY(!QFileInfo::exists(left.f0));
        QVERIFY(!QFile::exists(left.batch));
        QVERIFY(QFileInfo(left.a).isDir());
    }

    void foreignLibrariesStay() {
        Leftovers left(false);
        QCOMPARE(CI::RunBatchFile(left.batch, 0), 0);
        QVERIFY(!QFile::exists(left.a + "/zerirore.exe"));
        QVERIFY(QFile::exists(left.f + "vb40032.dll") && QFile::exists(left.f + "olepro32.dll"));
        QVERIFY(!QFile::exists(left.batch));
    }

    void quotedPathsAreLiteral() {
        QTemporaryDir dir;
        const QString d = dir.path();
        // A folder whose name holds a double quote: the path runs to the line's last quote.
        Touch(d + "/we");
        Touch(d + "/we\"ird/file.txt");
        Touch(d + "/a b/c.txt");
        Touch(d + "/x1.txt");
        Touch(d + "/x*.txt");
        QDir().mkpath(d + "/full");
        Touch(d + "/full/keep.txt");
        QDir().mkpath(d + "/empty");
        const QString batch = d + "/t.bat";
        WriteBatch(batch, CI::BatchFileBytes({
                              "del \"" + d + "/we\"ird/file.txt\"",
                              "DEL \"" + d + "/a b/c.txt\"",
                              "del \"" + d + "/x*.txt\"",
                              "del \"" + d + "/full\"",
                              "rmdir \"" + d + "/full\"",
                              "RMDIR \"" + d + "/empty\"",
                              "echo hello > \"" + d + "/made.txt\"",
                              "del " + d + "/x1.txt",
                          }));
        QCOMPARE(CI::RunBatchFile(batch, 0), 0);
        QVERIFY(QFile::exists(d + "/we"));
        QVERIFY(!QFile::exists(d + "/we\"ird/file.txt"));
        QVERIFY(!QFile::exists(d + "/a b/c.txt"));
        QVERIFY(!QFile::exists(d + "/x*.txt"));  // that very name, and nothing else
        QVERIFY(QFile::exists(d + "/x1.txt"));   // unquoted: not understood
        QVERIFY(QFile::exists(d + "/full/keep.txt"));
        QVERIFY(!QFileInfo::exists(d + "/empty"));
        QVERIFY(!QFileInfo::exists(d + "/made.txt"));
    }

    // A folder on the way replaced by a link sends no deletion elsewhere; a link named itself goes.
    void linksAreNotFollowed() {
        QTemporaryDir dir;
        const QString d = dir.path();
        Touch(d + "/outside/zerirore.exe");
        QDir().mkpath(d + "/outside/empty");
        QVERIFY(QFile::link(d + "/outside", d + "/inst"));
        QVERIFY(QFile::link(d + "/outside/empty", d + "/emptylink"));
        const QString batch = d + "/t.bat";
        WriteBatch(batch, CI::BatchFileBytes({
                              "del \"" + d + "/inst/zerirore.exe\"",
                              "RMDIR \"" + d + "/inst/empty\"",
                              "RMDIR \"" + d + "/emptylink\"",
                              "del \"" + d + "/inst\"",
                          }));
        QCOMPARE(CI::RunBatchFile(batch, 0), 0);
        QVERIFY(QFile::exists(d + "/outside/zerirore.exe"));
        QVERIFY(QFileInfo(d + "/outside/empty").isDir());
        QVERIFY(QFileInfo(d + "/emptylink").isSymLink());
        QVERIFY(!QFileInfo(d + "/inst").isSymLink());
    }

    void jumps() {
        QTemporaryDir dir;
        const QString d = dir.path();
        Touch(d + "/present");
        Touch(d + "/one");
        Touch(d + "/two");
        const QString batch = d + "/t.bat";
        WriteBatch(batch, CI::BatchFileBytes({
                              "IF NOT EXIST \"" + d + "/absent\" GOTO :skip",
                              "del \"" + d + "/one\"",
                              ":SKIP",
                              "IF NOT EXIST \"" + d + "/present\" GOTO :end",
                              "del \"" + d + "/two\"",
                              ":end",
                          }));
        QCOMPARE(CI::RunBatchFile(batch, 0), 0);
        QVERIFY(QFile::exists(d + "/one"));
        QVERIFY(!QFile::exists(d + "/two"));

        // A loop of jumps and a jump to nowhere both end.
        WriteBatch(batch, CI::BatchFileBytes({":a", "IF NOT EXIST \"" + d + "/absent\" GOTO :a"}));
        QCOMPARE(CI::RunBatchFile(batch, 0), 0);
        WriteBatch(batch, CI::BatchFileBytes({"IF NOT EXIST \"" + d + "/absent\" GOTO :gone", "del \"" + d + "/present\""}));
        QCOMPARE(CI::RunBatchFile(batch, 0), 0);
        QVERIFY(QFile::exists(d + "/present"));
        QCOMPARE(CI::RunBatchFile(d + "/missing.bat", 0), 1);
    }

    // The real thing: the uninstaller started as the interpreter in a process of its own, which
    // goes on alone in the two folders it inherits, held: it deletes the program file, the
    // libraries, the folder and the batch file there, and nothing of what has taken their paths.
    void detachedRun_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("folders where they were") << false;
        QTest::newRow("folders replaced after writing") << true;
    }
    void detachedRun() {
        QFETCH(bool, replaced);
        Leftovers left(true);
        // The build puts the programs in bin/ beside the tests' folder.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vornuns");
        QVERIFY2(QFileInfo(program).isExecutable(), "vornuns is built beside the tests");
        platform::FileIdentity written;
        QVERIFY(platform::ReadFileWithoutLinks(QFile::encodeName(left.batch), &written));
        const platform::FolderHandle a = platform::FolderHandle::Open(QFile::encodeName(left.a));
        const platform::FolderHandle f = platform::FolderHandle::Open(QFile::encodeName(left.f0));
        QString heldA = left.a, heldF0 = left.f0;
        const QStringList newcomers = {left.a + "/zerirore.exe", left.batch, left.f + "vb40032.dll", left.f + "olepro32.dll"};
        if (replaced) {
            // Both folders moved away, and others holding files of the same names put in their place.
            heldA += ".old";
            heldF0 += ".old";
            QVERIFY(QDir().rename(left.a, heldA) && QDir().rename(left.f0, heldF0));
            for (const QString& path : newcomers) Touch(path);
        }
        QVERIFY(CI::ProgramStarter(program)->StartDetached(left.batch, written, {{left.a, &a}, {left.f0, &f}}));
        QElapsedTimer t;
        t.start();
        while (QFile::exists(heldA + "/zerirore.bat") && t.elapsed() < 20000) QTest::qWait(50);
        QVERIFY(!QFile::exists(heldA + "/zerirore.bat"));
        // Twenty pauses passed before the first deletion.
        QVERIFY(t.elapsed() >= 20 * CI::kDirPauseMs);
        QVERIFY(!QFile::exists(heldA + "/zerirore.exe"));
        // A moved folder no longer has the name it is removed by; emptied, it stays.
        QCOMPARE(QFileInfo::exists(heldF0), replaced);
        if (replaced) QVERIFY(QDir(heldF0).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        for (const QString& path : newcomers) QCOMPARE(QFile::exists(path), replaced);
    }

    void noStarterByDefault() {
        QVERIFY(!CI::CurrentStarter().StartDetached(QStringLiteral("/nowhere/zerirore.bat"), platform::FileIdentity(), {}));
    }

    // The interpreter runs only the very file that was written: another file or a link put in
    // its place, or the file written over, is not run.
    void runsOnlyTheFileWritten_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("runs");
        QTest::newRow("unchanged") << "" << true;
        QTest::newRow("replaced by a file") << "file" << false;
        QTest::newRow("replaced by a link") << "link" << false;
        QTest::newRow("written over") << "written over" << false;
    }
    void runsOnlyTheFileWritten() {
        QFETCH(QString, change);
        QFETCH(bool, runs);
        QTemporaryDir dir;
        const QString d = dir.path();
        Touch(d + "/bin/zerirore.exe");
        Touch(d + "/outside/victim.txt");
        const QByteArray other = CI::BatchFileBytes({"del \"" + d + "/outside/victim.txt\""});
        WriteBatch(d + "/other.bat", other);
        const QString batch = d + "/bin/zerirore.bat";
        platform::FileIdentity written;
        QVERIFY(platform::FolderHandle::Open(QFile::encodeName(d + "/bin"))
                    .WriteNewFile("zerirore.bat", CI::BatchFileBytes({"del \"" + d + "/bin/zerirore.exe\""}), &written));
        if (change == "file") QVERIFY(::rename(QFile::encodeName(d + "/other.bat"), QFile::encodeName(batch)) == 0);
        if (change == "link") QVERIFY(QFile::remove(batch) && QFile::link(d + "/other.bat", batch));
        if (change == "written over") {
            QFile file(batch);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(other);
        }
        QCOMPARE(CI::RunBatchFile(batch, 0, &written), runs ? 0 : 1);
        QVERIFY(QFile::exists(d + "/outside/victim.txt"));
        QCOMPARE(QFile::exists(d + "/bin/zerirore.exe"), !runs);
    }

    void deleteGroup() {
        QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        const QString apps = dir.path() + QStringLiteral("/applications");
        QCOMPARE(PG::ApplicationsFolder(), apps);
        Touch(apps + "/My Tools/glimmerword.desktop");
        Touch(apps + "/My Tools/sub/x.desktop");
        Touch(apps + "/keep.desktop");
        QVERIFY(PG::Execute(PG::kLinkTopic, QStringLiteral("[deleteGroup(My Tools)]")));
        QVERIFY(!QFileInfo::exists(apps + "/My Tools"));
        QVERIFY(QFile::exists(apps + "/keep.desktop"));
        // A group that is not there is passed over.
        QVERIFY(PG::Execute(PG::kLinkTopic, QStringLiteral("[deleteGroup(My Tools)]")));
        // Only Program Manager answers, and only this command.
        Touch(apps + "/Other/x.desktop");
        QVERIFY(!PG::Execute(QStringLiteral("Shell|System"), QStringLiteral("[deleteGroup(Other)]")));
        QVERIFY(!PG::Execute(PG::kLinkTopic, QStringLiteral("[createGroup(Other)]")));
        QVERIFY(QFile::exists(apps + "/Other/x.desktop"));
        // A linked group loses the link, never what it points to.
        Touch(dir.path() + "/elsewhere/precious.txt");
        QVERIFY(QFile::link(dir.path() + "/elsewhere", apps + "/Linked"));
        QVERIFY(PG::Execute(PG::kLinkTopic, QStringLiteral("[deleteGroup(Linked)]")));
        QVERIFY(!QFileInfo(apps + "/Linked").isSymLink());
        QVERIFY(QFile::exists(dir.path() + "/elsewhere/precious.txt"));
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(PG::ApplicationsFolder(), QDir::homePath() + QStringLiteral("/.local/share/applications"));
    }

    // Only desktop entries and the folders they leave empty go. A subfolder replaced by a link
    // while the group is being removed is never gone into: what it points to stays whole.
    void groupRemovalKeepsWhatIsNoEntry_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("a user's file") << "notes" << QStringList{"Glimmerword/mynotes.txt"};
        QTest::newRow("subfolder swapped for a link")
            << "swap" << QStringList{"../outside/victim.txt", "../outside/other.desktop", "Glimmerword/sub"};
    }
    void groupRemovalKeepsWhatIsNoEntry() {
        QFETCH(QString, change);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        const QString apps = dir.path() + QStringLiteral("/applications");
        Touch(apps + "/Glimmerword/glimmerword.desktop");
        Touch(apps + "/Glimmerword/sub/help.desktop");
        Touch(apps + "/Glimmerword/sub/deeper/readme.directory");
        Touch(dir.path() + "/outside/victim.txt");
        Touch(dir.path() + "/outside/other.desktop");
        if (change == "notes") Touch(apps + "/Glimmerword/mynotes.txt");
        PG::SetBeforeEachEntry([&](const QString& path) {
            if (change != "swap" || path != "Glimmerword/sub") return;
            QVERIFY(QDir().rename(apps + "/Glimmerword/sub", dir.path() + "/moved"));
            QVERIFY(QFile::link(dir.path() + "/outside", apps + "/Glimmerword/sub"));
        });
        QVERIFY(!PG::Execute(PG::kLinkTopic, QStringLiteral("[deleteGroup(Glimmerword)]")));
        PG::SetBeforeEachEntry(nullptr);
        for (const QString& path : kept) QVERIFY2(QFileInfo(apps + "/" + path).exists(), qPrintable(path));
        QVERIFY(!QFile::exists(apps + "/Glimmerword/glimmerword.desktop"));
        if (change == "notes") QVERIFY(!QFileInfo::exists(apps + "/Glimmerword/sub"));
        qunsetenv("XDG_DATA_HOME");
    }

    void groupNamesOutsideTheFolder_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("empty") << "";
        QTest::newRow("nested") << "a/b";
        QTest::newRow("climbing") << "../data";
    }
    void groupNamesOutsideTheFolder() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        Touch(dir.path() + "/data/keep.txt");
        Touch(dir.path() + "/applications/a/b/x.desktop");
        QVERIFY(!PG::IsGroupFolderName(name));
        QVERIFY(!PG::Execute(PG::kLinkTopic, "[deleteGroup(" + name + ")]"));
        QVERIFY(QFile::exists(dir.path() + "/data/keep.txt"));
        QVERIFY(QFile::exists(dir.path() + "/applications/a/b/x.desktop"));
        qunsetenv("XDG_DATA_HOME");
    }
};

QTEST_MAIN(TestCleanup)
#include "tst_cleanup.moc"
