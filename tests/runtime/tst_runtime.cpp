// The run time's rules that the screens rely on.
#include "AsAUser.h"
#include "Errors.h"
#include "FileLimits.h"
#include "TestEnv.h"
#include "runtime/AnsiText.h"
#include "runtime/Events.h"
#include "runtime/Form.h"
#include "runtime/Numeric.h"
#include "runtime/ObjRef.h"
#include "runtime/Paths.h"
#include "runtime/VbTimer.h"
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <optional>
#include <sys/stat.h>

using rt::RuntimeError;

class TestRuntime : public QObject {
    Q_OBJECT
private slots:
    // SplitLines takes CR LF, a lone CR and a lone LF as line ends in any mix, keeps blanks, and
    // decodes the bytes as Windows-1252. In "mixed", "\n\r" is an LF followed by a CR, so it is
    // two ends, and the empty line between d and e comes from it.
    void lineReading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
        QTest::newRow("lone CR ends a line") << QByteArray("one\rtwo") << QStringList{"one", "two"};
        QTest::newRow("lone LF ends a line") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
        QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd\n\re") << QStringList{"a", "b", "c", "d", "", "e"};
        QTest::newRow("empty lines between LF") << QByteArray("a\n\nb\n") << QStringList{"a", "", "b"};
        QTest::newRow("last line without an end") << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
        QTest::newRow("empty line inside") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
        // A final line end adds no empty line after it: a\r\n\r\n gives "a" and one empty line,
        // not two.
        QTest::newRow("two line ends at the end") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("blanks kept") << QByteArray("  a b  \r\n") << QStringList{"  a b  "};
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80\r\n") << QStringList{QStringLiteral("café €")};
    }
    void lineReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(rt::SplitLines(bytes), lines);
    }

    // ToAnsi encodes to Windows-1252 (é to 0xE9, € to 0x80) and FromAnsi reverses it. U+0101 is
    // outside that set: IsAnsiRepresentable reports it through bad, and ToAnsi writes "?" and
    // clears ok.
    void ansiConversion() {
        QCOMPARE(rt::ToAnsi(QStringLiteral("café €")), QByteArray("caf\xe9 \x80"));
        QCOMPARE(rt::FromAnsi(rt::ToAnsi(QStringLiteral("“quote” – ok"))), QStringLiteral("“quote” – ok"));
        QChar bad;
        QVERIFY(!rt::IsAnsiRepresentable(QStringLiteral("ok ā"), &bad));
        QCOMPARE(bad, QChar(0x101));
        bool ok = true;
        QCOMPARE(rt::ToAnsi(QStringLiteral("ā"), &ok), QByteArray("?"));
        QVERIFY(!ok);
    }

    // ProgramPath matches each part of a relative name against the program folder regardless of
    // case and returns the spelling found on disk. Parts that match nothing keep the case asked
    // for: "sub/NewList" becomes Sub/NewList.
    void caseInsensitiveNames() {
        TestEnv env;
        QDir(env.Folder()).mkpath(QStringLiteral("Sub/Inner"));
        env.WriteFile(QStringLiteral("Sub/Inner/Animals"), "cat\r\n");
        const QString expected = env.Path(QStringLiteral("Sub/Inner/Animals"));
        for (const QString& name : {QStringLiteral("sub/inner/animals"), QStringLiteral("SUB/Inner/ANIMALS"),
                                    QStringLiteral("Sub/Inner/Animals")})
            QCOMPARE(rt::ProgramPath(name), expected);
        // A name that exists in no case is kept as asked, for a new file.
        QCOMPARE(rt::ProgramPath(QStringLiteral("sub/NewList")), env.Path(QStringLiteral("Sub/NewList")));
    }

    // CheckPlainFileName returns an empty string for an accepted name and a non-empty one
    // otherwise. Either slash, ".", ".." and the empty name are refused; blanks inside are
    // allowed.
    void plainFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Animals" << true;
        QTest::newRow("blanks inside") << "My list 2" << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
    }
    void plainFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(rt::CheckPlainFileName(name).isEmpty(), accepted);
    }

    // WriteWholeFile replaces the whole content, and JoinLines ends every line with CR LF, the
    // last one included. A missing folder raises errPathNotFound; a folder as the target raises
    // errPathFileAccess.
    void wholeFileWrite() {
        TestEnv env;
        const QString p = env.Path(QStringLiteral("list"));
        rt::WriteWholeFile(p, "old\r\n");
        rt::WriteWholeFile(p, rt::JoinLines({QStringLiteral("new"), QStringLiteral("lines")}));
        QCOMPARE(env.ReadFile(QStringLiteral("list")), QByteArray("new\r\nlines\r\n"));
        QCOMPARE(ErrorOf([&] { rt::WriteWholeFile(env.Path(QStringLiteral("missing/list")), "x"); }), int(rt::errPathNotFound));
        // A target that cannot be replaced leaves what is there.
        QDir(env.Folder()).mkpath(QStringLiteral("adir"));
        QCOMPARE(ErrorOf([&] { rt::WriteWholeFile(env.Path(QStringLiteral("adir")), "x"); }), int(rt::errPathFileAccess));
        QVERIFY(QDir(env.Path(QStringLiteral("adir"))).exists());
        // No *.tmp* or list.* file is left beside the target after the failed writes.
        QCOMPARE(QDir(env.Folder()).entryList(QStringList{QStringLiteral("*.tmp*"), QStringLiteral("list.*")}, QDir::Files).size(), 0);

        // A folder where no temporary file can be made (a program folder installed read-only for
        // several users): a writable file in it is written in place; a new file cannot be made.
        QDir(env.Folder()).mkpath(QStringLiteral("locked"));
        env.WriteFile(QStringLiteral("locked/Lintro"), "1");
        const QString locked = env.Path(QStringLiteral("locked"));
        // The file is writable by others. The folder can be read and entered but not written, so a
        // user other than the owner may change the file but cannot add a name to the folder.
        QFile::setPermissions(locked + QStringLiteral("/Lintro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        int inPlace = -1, newFile = -1;
        bool modesHold = false;
        {
            // The user's rights hold only inside this scope. ModesHold reports whether the modes
            // set above bind that user; it is checked only once the folder is writable again.
            const AsAUser user;
            modesHold = user.ModesHold();
            inPlace = ErrorOf([&] { rt::WriteWholeFile(locked + QStringLiteral("/Lintro"), "2"); });
            newFile = ErrorOf([&] { rt::WriteWholeFile(locked + QStringLiteral("/Set"), "Intro\r\n"); });
        }
        // The folder is made writable again before any check can fail, so TestEnv can remove it.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(modesHold, "the test could not take the rights of a user");
        QCOMPARE(inPlace, 0);
        QCOMPARE(env.ReadFile(QStringLiteral("locked/Lintro")), QByteArray("2"));
        QCOMPARE(newFile, int(rt::errPathFileAccess));
        // The refused new file leaves nothing behind, not even a hidden file.
        QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Lintro")});
    }

    // In a folder that takes no new file the file is written over in place, and cut to its new
    // length only once every byte is written: on a full disk only what goes past the old end can
    // fail, and then the file is put back exactly as it was.
    void wholeFileWriteInPlace_data() {
        // Each row gives the old content, the new bytes, how far the file may grow, and what the
        // file must hold afterwards.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("room");  // bytes the file may grow by before a write fails; -1: no limit
        QTest::addColumn<QByteArray>("after");  // the file afterwards; as before when the write fails
        QTest::newRow("longer") << QByteArray("dog\r\n") << QByteArray("dingo\r\n") << -1 << QByteArray("dingo\r\n");
        QTest::newRow("shorter, cut to its new length") << QByteArray("dingo\r\ncat\r\n") << QByteArray("dog\r\n") << -1
                                                       << QByteArray("dog\r\n");
        // All 5 new bytes fall inside the old 12, so the limit never bites; the file is then cut
        // to 5 and the write succeeds.
        QTest::newRow("shorter, on a full disk") << QByteArray("dingo\r\ncat\r\n") << QByteArray("dog\r\n") << 0
                                                << QByteArray("dog\r\n");
        QTest::newRow("the same length, on a full disk") << QByteArray("dog\r\n") << QByteArray("cat\r\n") << 0
                                                        << QByteArray("cat\r\n");
        // The old file is 10 bytes and the new one 12. Room 1 allows 11 bytes, so the write fails
        // past the old end and the file is put back to its 10 old bytes.
        QTest::newRow("longer, stops part-way past the old end") << QByteArray("dog\r\ncat\r\n") << QByteArray("dingo\r\ncat\r\n")
                                                                << 1 << QByteArray("dog\r\ncat\r\n");
        QTest::newRow("longer, no room past the old end") << QByteArray("dog\r\n") << QByteArray("dingo\r\n") << 0
                                                         << QByteArray("dog\r\n");
        // An empty file with no room takes no byte and stays empty.
        QTest::newRow("an empty file, no room") << QByteArray() << QByteArray("dog\r\n") << 0 << QByteArray();
    }
    void wholeFileWriteInPlace() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, bytes);
        QFETCH(int, room);
        QFETCH(QByteArray, after);
        TestEnv env;
        QDir(env.Folder()).mkpath(QStringLiteral("locked"));
        env.WriteFile(QStringLiteral("locked/Pets"), before);
        int error = -1;
        {
            // The folder takes no new file while this object lives, which forces the write in
            // place; Holds confirms that it took effect.
            const FolderRefusingNewFiles folder(env.Path(QStringLiteral("locked")));
            QVERIFY(folder.Holds());
            std::optional<FileSizeLimit> full;
            // Caps the file at its old size plus room until the scope ends. Rows with -1 set no
            // cap.
            if (room >= 0) full.emplace(before.size() + room);
            error = ErrorOf([&] { rt::WriteWholeFile(env.Path(QStringLiteral("locked/Pets")), bytes); });
        }
        // A row expects success exactly when the file ends up holding the new bytes.
        QCOMPARE(error, after == bytes ? 0 : int(rt::errPathFileAccess));
        QCOMPARE(env.ReadFile(QStringLiteral("locked/Pets")), after);
        // Pets stays the only file, hidden ones included, so the write made no side file.
        QCOMPARE(QDir(env.Path(QStringLiteral("locked"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Pets")});
    }

    // A named pipe, or a device, is never opened as a file: opening a pipe waits for a writer.
    void onlyOrdinaryFilesAreReadOrWritten() {
        TestEnv env;
        const QString fifo = env.Path(QStringLiteral("pipe"));
        // Makes a named pipe. Each call below must refuse it, and /dev/zero, with
        // errPathFileAccess rather than opening it.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QCOMPARE(ErrorOf([&] { rt::ReadAllBytes(fifo); }), int(rt::errPathFileAccess));
        QCOMPARE(ErrorOf([&] { rt::ReadAllBytes(QStringLiteral("/dev/zero")); }), int(rt::errPathFileAccess));
        QCOMPARE(ErrorOf([&] { rt::AppendLine(fifo, QStringLiteral("x")); }), int(rt::errPathFileAccess));
        QCOMPARE(ErrorOf([&] { rt::WriteWholeFile(fifo, "x"); }), int(rt::errPathFileAccess));
        // The pipe is still there afterwards and still not an ordinary file.
        QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    }

    // Before the line, AppendLine adds CR LF only when the file is not empty and ends in neither
    // CR nor LF; a lone CR or LF already counts as a line end. The line itself always ends in CR
    // LF.
    void appendLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("room");  // bytes the file may grow by before a write fails; -1: no limit
        QTest::newRow("ends with CR LF") << QByteArray("a\r\n") << QByteArray("a\r\nnew\r\n") << -1;
        QTest::newRow("no final line end") << QByteArray("a") << QByteArray("a\r\nnew\r\n") << -1;
        QTest::newRow("ends with lone LF") << QByteArray("a\n") << QByteArray("a\nnew\r\n") << -1;
        QTest::newRow("ends with lone CR") << QByteArray("a\r") << QByteArray("a\rnew\r\n") << -1;
        QTest::newRow("empty file") << QByteArray() << QByteArray("new\r\n") << -1;
        // A full disk, made by a file size limit: the write stops part-way, and the file is cut
        // back to what it held, so no part of the line stays behind.
        QTest::newRow("stops part-way") << QByteArray("a\r\n") << QByteArray("a\r\n") << 3;
        // From "a" with room 2, the added CR LF fits but "new" does not, so the cut also drops
        // that added CR LF and leaves "a".
        QTest::newRow("stops part-way, after the missing line end") << QByteArray("a") << QByteArray("a") << 2;
        QTest::newRow("no room at all") << QByteArray("a\r\n") << QByteArray("a\r\n") << 0;
    }
    void appendLine() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, room);
        TestEnv env;
        env.WriteFile(QStringLiteral("f"), before);
        if (room >= 0) {
            int error = -1;
            {
                // The size cap applies only inside this scope, to the append and nothing after it.
                const FileSizeLimit full(before.size() + room);
                QVERIFY(full.Set());
                error = ErrorOf([&] { rt::AppendLine(env.Path(QStringLiteral("f")), QStringLiteral("new")); });
            }
            QCOMPARE(error, int(rt::errPathFileAccess));
            QCOMPARE(env.ReadFile(QStringLiteral("f")), after);
            return;
        }
        // AppendLine returns the bytes it added, which is the part of after beyond the old
        // content.
        QCOMPARE(rt::AppendLine(env.Path(QStringLiteral("f")), QStringLiteral("new")), after.mid(before.size()));
        QCOMPARE(env.ReadFile(QStringLiteral("f")), after);
        // Read back, the appended entry stands on its own line, right after the others.
        QStringList lines = rt::SplitLines(before);
        lines << QStringLiteral("new");
        QCOMPARE(rt::ReadLines(env.Path(QStringLiteral("f"))), lines);
    }

    void missingFileRaises53() {
        TestEnv env;
        // Reading a file that does not exist raises errFileNotFound.
        QCOMPARE(ErrorOf([&] { rt::ReadLines(env.Path(QStringLiteral("nope"))); }), int(rt::errFileNotFound));
    }

    // CheckedInt16 accepts -32768 through 32767 and raises errOverflow outside that range;
    // AddInt16 does the same on the sum. CInt(32767.5) rounds to 32768, which is past the range.
    void sixteenBit() {
        QCOMPARE(rt::CheckedInt16(32767), int16_t(32767));
        QCOMPARE(rt::CheckedInt16(-32768), int16_t(-32768));
        QCOMPARE(ErrorOf([] { rt::CheckedInt16(32768); }), int(rt::errOverflow));
        QCOMPARE(ErrorOf([] { rt::CheckedInt16(-32769); }), int(rt::errOverflow));
        QCOMPARE(ErrorOf([] { rt::AddInt16(32767, 1); }), int(rt::errOverflow));
        QCOMPARE(ErrorOf([] { rt::CInt(32767.5); }), int(rt::errOverflow));
    }

    // A value exactly halfway goes to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2, 12.5 to
    // 12); anything else rounds to the nearest (2.4999 to 2).
    void halvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.4999") << 2.4999 << 2.0;
        QTest::newRow("37.5") << 37.5 << 38.0;
        QTest::newRow("12.5") << 12.5 << 12.0;
    }
    void halvesToEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(rt::RoundHalfEven(value), rounded);
    }

    // An ObjRef starts as Nothing, and reaching through it with -> or * then raises
    // errObjectNotSet. Assigning a shared_ptr sets it; SetNothing clears it again.
    void unsetReferenceRaises91() {
        rt::ObjRef<QString> ref;
        QVERIFY(ref.IsNothing());
        QCOMPARE(ErrorOf([&] { ref->size(); }), int(rt::errObjectNotSet));
        ref = std::make_shared<QString>(QStringLiteral("x"));
        QCOMPARE(ref->size(), 1);
        ref.SetNothing();
        QCOMPARE(ErrorOf([&] { *ref; }), int(rt::errObjectNotSet));
    }

    void standardDescriptions() {
        // A RuntimeError built from a number alone takes that number's standard text; a text given
        // with the number replaces it.
        QCOMPARE(RuntimeError(91).Description(), QStringLiteral("Object variable or With block variable not set"));
        QCOMPARE(RuntimeError(13).Description(), QStringLiteral("Type mismatch"));
        QCOMPARE(RuntimeError(6, QStringLiteral("mine")).Description(), QStringLiteral("mine"));
    }

    // WaitUntil tests its condition before running any event, so a condition that is already true
    // returns without running the queued zero-delay timer.
    void waitReturnsAtOnceWhenDone() {
        bool posted = false;
        QTimer::singleShot(0, [&] { posted = true; });
        rt::WaitUntil([] { return true; });
        QVERIFY(!posted);  // no event was processed
        TestEnv::Settle();
        QVERIFY(posted);
    }

    // WaitUntil keeps running events until the 150 ms timer sets done. An elapsed time of at least
    // 100 ms shows it waited and did not return early.
    void waitSleepsUntilAnEvent() {
        bool done = false;
        QTimer::singleShot(150, [&] { done = true; });
        QElapsedTimer t;
        t.start();
        rt::WaitUntil([&] { return done; });
        QVERIFY(done);
        QVERIFY(t.elapsed() >= 100);
    }

    // Ticks that come while the handler is still running are dropped, not queued up, so the 10 ms
    // timer runs its handler once during the 100 ms wait. SetInterval(0) stops it.
    void timerDropsTicksWhileItsHandlerRuns() {
        QObject owner;
        rt::VbTimer timer(&owner);
        int runs = 0;
        bool release = false;
        timer.OnTimer([&] {
            ++runs;
            rt::WaitUntil([&] { return release; });
        });
        timer.SetInterval(10);
        QTimer::singleShot(200, [&] { release = true; });
        QTest::qWait(100);
        QCOMPARE(runs, 1);
        timer.SetInterval(0);
        QVERIFY(!timer.Running());
        // Lets the 200 ms release timer fire before release and runs go out of scope.
        TestEnv::Until([&] { return release; });
    }

    // rt::End, called from a second Form::Run that a timer starts, unwinds the first Run's handler
    // out of a wait that would never end. The line after the wait never runs, and env records that
    // the program ended.
    void endUnwindsAWaitingHandler() {
        TestEnv env;
        bool after = false;
        QTimer::singleShot(20, [] { rt::Form::Run([] { rt::End(); }); });
        rt::Form::Run([&] {
            rt::WaitUntil([] { return false; });
            after = true;
        });
        QVERIFY(env.Ended());
        QVERIFY(!after);
    }
};

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
