// The settings file Set and the last-introduction file Lintro, and the stored password.
#include "Errors.h"
#include "TestEnv.h"
#include "shell/SettingsFiles.h"
#include <QFileInfo>
#include <QTest>

using namespace SettingsFiles;

// Tests the SettingsFiles functions against files in a fresh TestEnv folder for each test: the
// two-line Set file (an Intro switch, then a password line), the one-number Lintro file, and the
// hashing used for the stored password. Each test writes or removes a file, calls a reader or
// writer, and checks the returned value, the raw bytes left on disk, and any error number caught
// by ErrorOf. Each data-driven test pairs a _data method that fills rows with a method that
// fetches them by column name.
class TestSettingsFiles : public QObject {
    Q_OBJECT
private slots:
    void shippedFiles() {
        TestEnv env;
        QCOMPARE(env.ReadFile(QStringLiteral("Set")), QByteArray("Intro\r\n\r\n"));
        QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("1"));
        const QStringList set = ReadSet();
        QVERIFY(IntroLineIsOn(SetLine(set, 0)));
        QCOMPARE(SetLine(set, 1), QString());
        QCOMPARE(ReadLintro(), int16_t(1));
    }

    // Only the exact text Intro turns the switch on: other case, a trailing blank and an empty
    // line all read as off.
    void introLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("on");
        QTest::newRow("Intro") << "Intro" << true;
        QTest::newRow("No Intro") << "No Intro" << false;
        QTest::newRow("lower case") << "intro" << false;
        QTest::newRow("trailing blank") << "Intro " << false;
        QTest::newRow("empty") << "" << false;
    }
    void introLine() {
        QFETCH(QString, line);
        QFETCH(bool, on);
        QCOMPARE(IntroLineIsOn(line), on);
    }

    // lineError is the error SetLine raises for index 1, or zero when that line exists; a one-line
    // file gives errInputPastEnd rather than an empty string.
    void readingSet_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lineError");  // error reading line 2
        QTest::addColumn<QString>("line2");
        QTest::newRow("two lines") << QByteArray("No Intro\r\nTiger\r\n") << 0 << "Tiger";
        QTest::newRow("no final line end") << QByteArray("Intro\r\nTiger") << 0 << "Tiger";
        // The lone 0xE9 byte comes back as é, so the line is read as single-byte ANSI text and not
        // decoded as UTF-8.
        QTest::newRow("ANSI password") << QByteArray("Intro\r\nCaf\xe9\r\n") << 0 << QString::fromUtf8("Café");
        QTest::newRow("one line") << QByteArray("Intro\r\n") << int(errInputPastEnd) << QString();
    }
    void readingSet() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lineError);
        QFETCH(QString, line2);
        TestEnv env;
        env.WriteFile(QStringLiteral("Set"), bytes);
        const QStringList set = ReadSet();
        // ErrorOf gives the error number the lambda raised, or zero; the line is compared only
        // when no error was expected, since SetLine would raise again.
        QCOMPARE(ErrorOf([&] { SetLine(set, 1); }), lineError);
        if (!lineError) QCOMPARE(SetLine(set, 1), line2);
    }

    void missingSet() {
        TestEnv env;
        QFile::remove(env.Path(QStringLiteral("Set")));
        QCOMPARE(ErrorOf([] { ReadSet(); }), int(rt::errFileNotFound));
        // Saving never creates it either.
        QCOMPARE(ErrorOf([] { WriteSet(true, QString()); }), int(rt::errFileNotFound));
        QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Set"))));
    }

    // WriteSet replaces the whole file with Intro or No Intro and then the password, each ended by
    // CR LF; after the rename it writes into the existing SET instead of making a new Set.
    void writingSet() {
        TestEnv env;
        WriteSet(false, QStringLiteral("Tiger"));
        QCOMPARE(env.ReadFile(QStringLiteral("Set")), QByteArray("No Intro\r\nTiger\r\n"));
        WriteSet(true, QString());
        QCOMPARE(env.ReadFile(QStringLiteral("Set")), QByteArray("Intro\r\n\r\n"));
        // Found without regard to case, as installed.
        QFile::rename(env.Path(QStringLiteral("Set")), env.Path(QStringLiteral("SET")));
        WriteSet(true, QStringLiteral("x"));
        QCOMPARE(env.ReadFile(QStringLiteral("SET")), QByteArray("Intro\r\nx\r\n"));
    }

    // An empty password is stored as an empty line, and anything else as an Argon2id string; in
    // that encoded form m=65536,t=2,p=1 means 65536 KiB of memory, two passes and one lane, and
    // PasswordMatches compares case-sensitively.
    void storedPassword() {
        QCOMPARE(StorePassword(QString()), QString());
        const QString stored = StorePassword(QStringLiteral("Tiger"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(stored.contains(QStringLiteral("m=65536,t=2,p=1")));  // interactive limits
        QVERIFY(IsStoredForm(stored));
        QVERIFY(!stored.contains(QStringLiteral("Tiger")));
        QVERIFY(StorePassword(QStringLiteral("Tiger")) != stored);  // salted
        QVERIFY(PasswordMatches(QStringLiteral("Tiger"), stored));
        QVERIFY(!PasswordMatches(QStringLiteral("tiger"), stored));
        QVERIFY(!PasswordMatches(QString(), stored));
        // Not ANSI-only: any typed text hashes and checks alike.
        const QString snow = StorePassword(QString::fromUtf8("sn\u00f6\u2603"));
        QVERIFY(PasswordMatches(QString::fromUtf8("sn\u00f6\u2603"), snow));
        // A damaged stored line matches nothing.
        QVERIFY(!PasswordMatches(QStringLiteral("Tiger"), stored.left(stored.size() - 4)));
    }

    // A stored line that is not in the stored form is compared exactly with the typed text, so
    // case and a trailing blank matter and an empty entry never matches.
    void plainPasswordOfEarlierInstallation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "Tiger" << true;
        QTest::newRow("other case") << "tiger" << false;
        QTest::newRow("trailing blank") << "Tiger " << false;
        QTest::newRow("empty") << "" << false;
    }
    void plainPasswordOfEarlierInstallation() {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(!IsStoredForm(QStringLiteral("Tiger")));
        QCOMPARE(PasswordMatches(typed, QStringLiteral("Tiger")), matches);
    }

    // ReadLintro skips blanks and a line end around the number; an empty file raises
    // errInputPastEnd and text raises rt::errTypeMismatch.
    void readingLintro_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("number");
        QTest::newRow("1") << QByteArray("1") << 0 << 1;
        QTest::newRow("0 with line end") << QByteArray("0\r\n") << 0 << 0;
        QTest::newRow("blanks") << QByteArray(" 1 ") << 0 << 1;
        QTest::newRow("empty") << QByteArray() << int(errInputPastEnd) << 0;
        QTest::newRow("not a number") << QByteArray("abc") << int(rt::errTypeMismatch) << 0;
    }
    void readingLintro() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(int, number);
        TestEnv env;
        env.WriteFile(QStringLiteral("Lintro"), bytes);
        // -1 matches no expected number, so the final comparison cannot pass on the starting
        // value.
        int16_t read = -1;
        QCOMPARE(ErrorOf([&] { read = ReadLintro(); }), error);
        if (!error) QCOMPARE(int(read), number);
    }

    // A missing Lintro is created with zero bytes, and the read then fails as it would on an empty
    // file.
    void missingLintroIsCreatedEmpty() {
        TestEnv env;
        QFile::remove(env.Path(QStringLiteral("Lintro")));
        QCOMPARE(ErrorOf([] { ReadLintro(); }), int(errInputPastEnd));
        QVERIFY(QFileInfo::exists(env.Path(QStringLiteral("Lintro"))));
        QCOMPARE(QFileInfo(env.Path(QStringLiteral("Lintro"))).size(), 0);
    }

    // The digit is written with no line end, the same form as the shipped file.
    void writingLintro() {
        TestEnv env;
        WriteLintro(0);
        QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("0"));
        WriteLintro(1);
        QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("1"));
    }
};

QTEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
