// Spelling list and quiz files: the line rules every reader and writer shares, and the files.
#include "Errors.h"
#include "FileLimits.h"
#include "TestEnv.h"
#include "lists/ListFiles.h"
#include "runtime/RuntimeError.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using namespace lists;

namespace {

// Distinct lines word0, word1 and so on, so an n-entry list has n different entries.
QStringList ManyLines(int n) {
    QStringList lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i) lines.append(QStringLiteral("word%1").arg(i));
    return lines;
}

}  // namespace

class TestListFiles : public QObject {
    Q_OBJECT
private slots:
    void spellingLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pronunciation");
        // A line splits at its first underscore. What comes before is the word, and everything
        // after, further underscores included, is the pronunciation. Blanks on either side are
        // kept.
        QTest::newRow("word alone") << "dog" << "dog" << "";
        QTest::newRow("word and pronunciation") << "colour_culler" << "colour" << "culler";
        QTest::newRow("word and a final _") << "dog_" << "dog" << "";
        QTest::newRow("two _: the second is spoken") << "a_b_c" << "a" << "b_c";
        // A leading underscore leaves the word empty.
        QTest::newRow("starts with _") << "_x" << "" << "x";
        QTest::newRow("blank line") << "" << "" << "";
        QTest::newRow("blanks kept") << " dog _ dawg " << " dog " << " dawg ";
    }
    void spellingLine() {
        QFETCH(QString, line);
        QFETCH(QString, word);
        QFETCH(QString, pronunciation);
        const SpellingEntry e = SplitSpellingLine(line);
        QCOMPARE(e.word, word);
        QCOMPARE(e.pronunciation, pronunciation);
    }

    void composeSpellingLine() {
        // An empty pronunciation adds no underscore; otherwise word and pronunciation are joined
        // by one.
        QCOMPARE(ComposeSpellingLine(QStringLiteral("dog"), QString()), QStringLiteral("dog"));
        QCOMPARE(ComposeSpellingLine(QStringLiteral("colour"), QStringLiteral("culler")), QStringLiteral("colour_culler"));
        // A word without pronunciation reads back as itself with an empty pronunciation.
        QCOMPARE(SplitSpellingLine(ComposeSpellingLine(QStringLiteral("dog"), QString())).pronunciation, QString());
    }

    void quizLine_data() {
        QTest::addColumn<QString>("line");
        // -1: the game cannot read the line; "-": the editor cannot.
        QTest::addColumn<int>("gameNumber");
        QTest::addColumn<QString>("editorNumber");
        // The game reads the first character after the fifth underscore as the number of the right
        // answer. The editor takes the whole sixth field and needs the sixth underscore to end it.
        QTest::newRow("well formed") << "What is 2+2?_3_4_5_22_2_" << 2 << "2";
        // With "12" the game sees only the 1, while the editor keeps "12".
        QTest::newRow("number field 12") << "Q_a_b_c_d_12_" << 1 << "12";
        // Without the final underscore, only the game can read the line.
        QTest::newRow("five separators") << "Q_a_b_c_d_3" << 3 << "-";
        QTest::newRow("four separators") << "Q_a_b_c_d" << -1 << "-";
        QTest::newRow("nothing after the fifth") << "Q_a_b_c_d_" << -1 << "-";
        // A non-digit stops the game, but the editor keeps the raw text. An empty field gives the
        // editor an empty number.
        QTest::newRow("no digit after the fifth") << "Q_a_b_c_d_x_" << -1 << "x";
        QTest::newRow("empty number field") << "Q_a_b_c_d__" << -1 << "";
        // Fields after the sixth underscore are ignored by both readers.
        QTest::newRow("text after the sixth ignored") << "Q_a_b_c_d_4_extra_more" << 4 << "4";
        QTest::newRow("blank line") << "" << -1 << "-";
    }
    void quizLine() {
        QFETCH(QString, line);
        QFETCH(int, gameNumber);
        QFETCH(QString, editorNumber);
        const auto game = SplitQuizLineForGame(line);
        // has_value tells whether the line can be read. The game's question and fourth answer are
        // the first and fifth underscore fields.
        QCOMPARE(game.has_value(), gameNumber >= 0);
        if (game) {
            QCOMPARE(game->correct, gameNumber);
            QCOMPARE(game->question, line.section(QLatin1Char('_'), 0, 0));
            QCOMPARE(game->answers[3], line.section(QLatin1Char('_'), 4, 4));
        }
        const auto row = SplitQuizLineForEditor(line);
        QCOMPARE(row.has_value(), editorNumber != QLatin1String("-"));
        if (row) {
            QCOMPARE(row->number, editorNumber);
            // The editor's first answer is the second field.
            QCOMPARE(row->answers[0], line.section(QLatin1Char('_'), 1, 1));
        }
    }

    void composeQuizLine() {
        // The blanks around the question and answers belong to their fields and must survive a
        // round trip.
        const QuizRow row{QStringLiteral(" What is 2+2? "), {QStringLiteral("3"), QStringLiteral(" 4"), QStringLiteral("5 "),
                                                            QStringLiteral("22")}, QStringLiteral("2")};
        const QString line = ComposeQuizLine(row);
        // Every field, the number too, is followed by one underscore, which makes six in all.
        QCOMPARE(line, QStringLiteral(" What is 2+2? _3_ 4_5 _22_2_"));
        QCOMPARE(line.count(QLatin1Char('_')), 6);
        const auto back = SplitQuizLineForEditor(line);
        QVERIFY(back);
        QCOMPARE(back->question, row.question);
        QCOMPARE(back->answers, row.answers);
        QCOMPARE(back->number, row.number);
        // The number "2" reads as answer 2 in the game as well.
        QCOMPARE(SplitQuizLineForGame(line)->correct, 2);
    }

    void fileEdgeCases_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries");
        // An empty file reads as no entries.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("every line ends") << QByteArray("dog\r\ncolour_culler\r\n") << QStringList{"dog", "colour_culler"};
        // The last line counts even without a line end.
        QTest::newRow("last line without CR LF") << QByteArray("dog\r\ncolour_culler") << QStringList{"dog", "colour_culler"};
        QTest::newRow("blank line inside") << QByteArray("dog\r\n\r\ncat\r\n") << QStringList{"dog", "", "cat"};
        // A bare LF ends an entry just as CR LF does.
        QTest::newRow("lone LF ends an entry") << QByteArray("a\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("blanks kept") << QByteArray("  dog _ dawg  \r\n") << QStringList{"  dog _ dawg  "};
        // Bytes are decoded as Windows-1252, where 0xE9 is é and 0x80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9_\x80\r\n") << QStringList{QString::fromUtf8("café_€")};
    }
    void fileEdgeCases() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        TestEnv env;
        env.WriteFile(QStringLiteral("Lists/Test"), bytes);
        // ListPath gives the file's path in the spelling folder.
        const QString path = ListPath(ListKind::Spelling, QStringLiteral("Test"));
        QCOMPARE(ReadListFile(path), entries);
        // Written back, the file holds the same entries, every line ended by CR LF.
        WriteListFile(path, entries);
        QCOMPARE(ReadListFile(path), entries);
        // The line-end check is skipped for an empty list.
        QVERIFY(entries.isEmpty() || env.ReadFile(QStringLiteral("Lists/Test")).endsWith("\r\n"));
    }

    void blankLineInAQuizIsUnreadable() {
        TestEnv env;
        env.WriteFile(QStringLiteral("QList/Quiz"), "Q_a_b_c_d_1_\r\n\r\nR_a_b_c_d_2_\r\n");
        const QStringList lines = ReadListFile(ListPath(ListKind::Quiz, QStringLiteral("Quiz")));
        // The blank line stays as an empty entry. Neither quiz reader accepts it, and it splits
        // into an empty spelling word.
        QCOMPARE(lines.size(), 3);
        QVERIFY(!SplitQuizLineForGame(lines[1]));
        QVERIFY(!SplitQuizLineForEditor(lines[1]));
        QCOMPARE(SplitSpellingLine(lines[1]).word, QString());
    }

    void foldersAndNamesWithoutRegardToCase() {
        TestEnv env;
        // The folders as shipped, and as other screens spell them.
        QCOMPARE(ListFolder(ListKind::Spelling), env.Path(QStringLiteral("Lists")));
        QCOMPARE(ListFolder(ListKind::Quiz), env.Path(QStringLiteral("QList")));
        QVERIFY(QDir(env.Folder()).rename(QStringLiteral("QList"), QStringLiteral("qList")));
        QCOMPARE(ListFolder(ListKind::Quiz), env.Path(QStringLiteral("qList")));
        // Animals and animals are one list.
        env.WriteFile(QStringLiteral("Lists/Animals"), "cat\r\n");
        // A name that differs only in case maps to the existing file. Writing through that path
        // replaces its contents without making a second file.
        const QString path = ListPath(ListKind::Spelling, QStringLiteral("animals"));
        QCOMPARE(path, env.Path(QStringLiteral("Lists/Animals")));
        WriteListFile(path, {QStringLiteral("dog")});
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Animals")), QByteArray("dog\r\n"));
        QVERIFY(!QFile::exists(env.Path(QStringLiteral("Lists/animals"))));
        // A new name keeps the case it was typed in.
        QCOMPARE(ListPath(ListKind::Spelling, QStringLiteral("Birds")), env.Path(QStringLiteral("Lists/Birds")));
    }

    void nameThatLeavesTheFolderIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("slash") << "../Set";
        QTest::newRow("backslash") << "..\\Set";
        QTest::newRow("dot dot") << "..";
    }
    void nameThatLeavesTheFolderIsRefused() {
        QFETCH(QString, name);
        TestEnv env;
        // A name holding either path separator, or one that is a parent-folder step, is refused
        // with a bad-file-name error.
        QCOMPARE(ErrorOf([&] { ListPath(ListKind::Spelling, name); }), int(rt::errBadFileName));
    }

    void sixteenBitEntryLimit() {
        TestEnv env;
        const QString path = ListPath(ListKind::Spelling, QStringLiteral("Long"));
        // MaxEntries is the most a list may hold, and exactly that many entries write and read
        // back.
        WriteListFile(path, ManyLines(MaxEntries));
        QCOMPARE(ReadListFile(path).size(), MaxEntries);
        // One more entry is an overflow, for the reader and for a writer, which then writes nothing.
        const QByteArray full = env.ReadFile(QStringLiteral("Lists/Long"));
        QCOMPARE(ErrorOf([&] { WriteListFile(path, ManyLines(MaxEntries + 1)); }), int(rt::errOverflow));
        QCOMPARE(ErrorOf([&] { AppendListLine(path, QStringLiteral("one more")); }), int(rt::errOverflow));
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Long")), full);
        // A file written by other means with one entry too many is refused on reading.
        env.WriteFile(QStringLiteral("Lists/Long"), full + "one more\r\n");
        QCOMPARE(ErrorOf([&] { ReadListFile(path); }), int(rt::errOverflow));
    }

    void characterWindows1252CannotHoldIsRefused() {
        TestEnv env;
        env.WriteFile(QStringLiteral("Lists/Words"), "dog\r\n");
        const QString path = ListPath(ListKind::Spelling, QStringLiteral("Words"));
        const QString bad = QString::fromUtf8("ca\u0175");  // w with circumflex: not in Windows-1252
        // One bad entry refuses the whole write. The error number is invalid argument, and the
        // description quotes the character.
        const rt::RuntimeError e = CaughtError([&] { WriteListFile(path, {QStringLiteral("cat"), bad}); });
        QCOMPARE(e.Number(), int(rt::errInvalidArgument));
        QCOMPARE(e.Description(),
                 QString::fromUtf8("The character \"\u0175\" cannot be stored in a list. Please use another character."));
        QCOMPARE(ErrorOf([&] { AppendListLine(path, bad); }), int(rt::errInvalidArgument));
        // A carriage return or a line feed would split the entry in two.
        for (const QString& broken : {QStringLiteral("a\rb"), QStringLiteral("a\nb")}) {
            // A carriage return or a line feed is refused by an append and by a full write alike.
            QCOMPARE(CaughtError([&] { AppendListLine(path, broken); }).Description(),
                     QStringLiteral("A list entry cannot contain a line break."));
            QCOMPARE(ErrorOf([&] { WriteListFile(path, {broken}); }), int(rt::errInvalidArgument));
        }
        // None of the refused writes changed the file.
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Words")), QByteArray("dog\r\n"));
        // What Windows-1252 holds is stored as its byte.
        QCOMPARE(CheckListText(QString::fromUtf8("€ café")), QString());
        AppendListLine(path, QString::fromUtf8("€"));
        // The append adds the single byte 0x80, followed by CR LF.
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Words")), QByteArray("dog\r\n\x80\r\n"));
    }

    void interruptedRewriteLeavesTheOldListWhole() {
        TestEnv env;
        const QByteArray old("dog\r\ncat\r\n");
        env.WriteFile(QStringLiteral("Lists/Pets"), old);
        const QString path = ListPath(ListKind::Spelling, QStringLiteral("Pets"));
        // The disk "fills up" after 4 KB: the write of the new list breaks off in the middle.
        int number = -1;
        {
            // The limit holds only while this object is in scope, and Set reports whether it could
            // be applied. 5000 lines, each at least 7 bytes with CR LF, are over 35,000 bytes, far
            // past 4096, so the write breaks off.
            const FileSizeLimit full(4096);
            QVERIFY(full.Set());
            number = ErrorOf([&] { WriteListFile(path, ManyLines(5000)); });
        }
        // A broken-off write reports a file access error.
        QCOMPARE(number, int(rt::errPathFileAccess));
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), old);
        // No half-written temporary file stays behind to show up as a list.
        QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList({QStringLiteral("Pets*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Pets")});
    }

    void appendToAFileWithoutFinalLineEnd() {
        TestEnv env;
        // The file's last line has no line end.
        env.WriteFile(QStringLiteral("QList/Imported"), "Q_a_b_c_d_1_");
        const QString path = ListPath(ListKind::Quiz, QStringLiteral("Imported"));
        const QuizRow row{QStringLiteral("R"), {QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h")},
                          QStringLiteral("4")};
        // The append first ends the unfinished line with CR LF, so the new row does not join it.
        AppendListLine(path, ComposeQuizLine(row));
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Imported")), QByteArray("Q_a_b_c_d_1_\r\nR_e_f_g_h_4_\r\n"));
        QCOMPARE(ReadListFile(path).size(), 2);
        // Appending needs a stored list; it does not make one.
        QCOMPARE(ErrorOf([&] { AppendListLine(ListPath(ListKind::Quiz, QStringLiteral("Gone")), QStringLiteral("x")); }),
                 int(rt::errFileNotFound));
        QVERIFY(!QFile::exists(env.Path(QStringLiteral("QList/Gone"))));
    }

    void missingFolderOrFile() {
        TestEnv env;
        // Reading a list that does not exist gives file-not-found.
        QCOMPARE(ErrorOf([&] { ReadListFile(ListPath(ListKind::Spelling, QStringLiteral("Nope"))); }),
                 int(rt::errFileNotFound));
        QVERIFY(QDir(env.Path(QStringLiteral("Lists"))).removeRecursively());
        // Writing into a missing folder gives path-not-found, and the folder is not created.
        QCOMPARE(ErrorOf([&] { WriteListFile(ListPath(ListKind::Spelling, QStringLiteral("New")), {}); }),
                 int(rt::errPathNotFound));
        QVERIFY(!QDir(env.Path(QStringLiteral("Lists"))).exists());
    }

    void starterListsAreWellFormed_data() {
        QTest::addColumn<bool>("quiz");
        QTest::newRow("spelling lists") << false;
        QTest::newRow("quizzes") << true;
    }
    void starterListsAreWellFormed() {
        QFETCH(bool, quiz);
        TestEnv env;
        const ListKind kind = quiz ? ListKind::Quiz : ListKind::Spelling;
        // The shipped files of each kind must number three or four.
        const QStringList names = QDir(ListFolder(kind)).entryList(QDir::Files);
        QVERIFY2(names.size() >= 3 && names.size() <= 4, qPrintable(names.join(", ")));
        int withPronunciation = 0;
        for (const QString& name : names) {
            const QString path = ListPath(kind, name);
            // env.ReadFile takes a path relative to the test folder, so the absolute path is made
            // relative first.
            const QByteArray bytes = env.ReadFile(QDir(env.Folder()).relativeFilePath(path));
            // Every line, the last one too, ends with CR LF, and nothing else breaks a line.
            QVERIFY2(bytes.endsWith("\r\n"), qPrintable(name));
            // Counting every LF and every CR against the CR LF pairs proves that no bare LF or CR
            // occurs.
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
            const QStringList lines = ReadListFile(path);
            // Each list has at least ten entries and no entry twice.
            QVERIFY2(lines.size() >= 10, qPrintable(name));
            QCOMPARE(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
            for (const QString& line : lines) {
                const QString where = name + QStringLiteral(": ") + line;
                QVERIFY2(CheckListText(line).isEmpty(), qPrintable(where));
                // The characters speak these texts inside a speech tag, which quotes and backslashes would break.
                QVERIFY2(!line.contains(QLatin1Char('"')) && !line.contains(QLatin1Char('\\')), qPrintable(where));
                if (!quiz) {
                    const SpellingEntry e = SplitSpellingLine(line);
                    // A spelling word must be non-blank and have no leading or trailing blanks,
                    // and a line may hold at most one underscore.
                    QVERIFY2(!e.word.trimmed().isEmpty() && e.word == e.word.trimmed(), qPrintable(where));
                    QVERIFY2(line.count(QLatin1Char('_')) <= 1, qPrintable(where));
                    if (line.contains(QLatin1Char('_'))) {
                        // A line with an underscore must have a non-blank pronunciation. The
                        // spelling lists need at least ten such lines in all.
                        QVERIFY2(!e.pronunciation.trimmed().isEmpty(), qPrintable(where));
                        ++withPronunciation;
                    }
                    continue;
                }
                // A quiz line has exactly six underscores and ends with one, so both readers
                // accept it.
                QCOMPARE(line.count(QLatin1Char('_')), 6);
                QVERIFY2(line.endsWith(QLatin1Char('_')), qPrintable(where));
                const auto row = SplitQuizLineForEditor(line);
                QVERIFY2(row, qPrintable(where));
                QVERIFY2(!row->question.trimmed().isEmpty(), qPrintable(where));
                for (const QString& a : row->answers) QVERIFY2(!a.trimmed().isEmpty(), qPrintable(where));
                // The right answer is 1 to 4, the game reads the same number, and the four answers
                // all differ.
                QVERIFY2(QStringList({"1", "2", "3", "4"}).contains(row->number), qPrintable(where));
                QCOMPARE(SplitQuizLineForGame(line)->correct, row->number.toInt());
                QCOMPARE(QSet<QString>(row->answers.begin(), row->answers.end()).size(), 4);
            }
        }
        if (!quiz) QVERIFY(withPronunciation >= 10);
    }
};

QTEST_MAIN(TestListFiles)
#include "tst_listfiles.moc"
