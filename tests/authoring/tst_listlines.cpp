// Lists and quizzes as other tools write them: CR LF, a lone CR, a lone LF or a mix of them, and
// quiz lines with more after their sixth "_", through the game's reading, the editors' rows and
// the editors' rewrites. A rewrite writes CR LF and never drops text of a line it did not change.
#include "AuthoringFixture.h"
#include "authoring/frmEditQuiz.h"
#include "authoring/frmEditSpell.h"
#include "lists/ListFiles.h"

namespace {

const QByteArray q1("Q1?_a_b_c_d_1_"), q2("Q2?_e_f_g_h_2_"), q3("Q3?_i_j_k_l_3_");
const QStringList kQuizRows = {"Q1?|a|b|c|d|1", "Q2?|e|f|g|h|2", "Q3?|i|j|k|l|3"};
const QStringList kWordRows = {"dog|", "cat|", "bird|burd"};

QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + end;
    return out;
}

}  // namespace

class TestListLines : public QObject {
    Q_OBJECT
private slots:
    void throughReadEditAndRewrite_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("change");  // "delete" or "save" (a correction left as it was), and the row
        QTest::addColumn<QByteArray>("after");  // the file after the change; unchanged when it is refused
        QTest::addColumn<int>("refusedFor");  // the line the refusal names, 0 when the change is made

        const QList<QByteArray> words = {"dog", "cat", "bird_burd"};
        QTest::newRow("spelling, LF") << "spell" << Lines(words, "\n") << kWordRows << "delete 0" << QByteArray("cat\r\nbird_burd\r\n") << 0;
        QTest::newRow("spelling, lone CR") << "spell" << Lines(words, "\r") << kWordRows << "delete 0" << QByteArray("cat\r\nbird_burd\r\n") << 0;
        QTest::newRow("spelling, CR LF") << "spell" << Lines(words, "\r\n") << kWordRows << "delete 0" << QByteArray("cat\r\nbird_burd\r\n") << 0;
        QTest::newRow("spelling, mixed, last line without an end")
            << "spell" << QByteArray("dog\ncat\r\nbird_burd\remu") << kWordRows + QStringList{"emu|"} << "save 1"
            << QByteArray("dog\r\ncat\r\nbird_burd\r\nemu\r\n") << 0;
        QTest::newRow("spelling, a further _ stays in the pronunciation")
            << "spell" << QByteArray("sea_see_sea\ndog\n") << QStringList{"sea|see_sea", "dog|"} << "delete 1"
            << QByteArray("sea_see_sea\r\n") << 0;

        const QList<QByteArray> quiz = {q1, q2, q3};
        QTest::newRow("quiz, LF") << "quiz" << Lines(quiz, "\n") << kQuizRows << "delete 0" << Lines({q2, q3}, "\r\n") << 0;
        QTest::newRow("quiz, lone CR") << "quiz" << Lines(quiz, "\r") << kQuizRows << "delete 0" << Lines({q2, q3}, "\r\n") << 0;
        QTest::newRow("quiz, CR LF") << "quiz" << Lines(quiz, "\r\n") << kQuizRows << "delete 0" << Lines({q2, q3}, "\r\n") << 0;
        QTest::newRow("quiz, mixed") << "quiz" << q1 + "\r\n" + q2 + "\n" + q3 + "\r" << kQuizRows << "save 2"
                                     << Lines(quiz, "\r\n") << 0;

        // A line with more after its sixth "_" is listed by its fields; while it is there, only a
        // change of that question itself writes the quiz anew.
        const QByteArray longer = Lines({q1, q2 + "extra_stuff_", q3}, "\r\n");
        QTest::newRow("more than six _, another question deleted") << "quiz" << longer << kQuizRows << "delete 0" << longer << 2;
        QTest::newRow("more than six _, another question corrected") << "quiz" << longer << kQuizRows << "save 2" << longer << 2;
        const QByteArray note = Lines({q1, q2 + "a note", q3}, "\n");
        QTest::newRow("text after the sixth _, LF") << "quiz" << note << kQuizRows << "delete 2" << note << 2;
        QTest::newRow("more than six _, that question deleted") << "quiz" << longer << kQuizRows << "delete 1"
                                                               << Lines({q1, q3}, "\r\n") << 0;
        QTest::newRow("more than six _, that question corrected") << "quiz" << longer << kQuizRows << "save 1"
                                                                 << Lines(quiz, "\r\n") << 0;
        const QByteArray two = Lines({q1 + "x_", q2 + "y_", q3}, "\n");
        QTest::newRow("two such lines, the first deleted") << "quiz" << two << kQuizRows << "delete 0" << two << 2;
    }
    void throughReadEditAndRewrite() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QFETCH(QString, change);
        QFETCH(QByteArray, after);
        QFETCH(int, refusedFor);
        AuthoringEnv env;
        const bool quiz = kind == QLatin1String("quiz");
        const QString file = quiz ? QStringLiteral("QList/Planets") : QStringLiteral("Lists/Pets");
        env.WriteFile(file, bytes);

        // The game reads one entry per line, none holding a line end.
        const QStringList entries = lists::ReadListFile(env.Path(file));
        QCOMPARE(entries.size(), rows.size());
        for (const QString& entry : entries) {
            QVERIFY(!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')));
            if (quiz) QVERIFY(lists::SplitQuizLineForGame(entry));
        }

        rt::Form* screen = nullptr;
        if (quiz) {
            frmEditQuiz::Instance().QuizName = QStringLiteral("Planets");
            screen = &frmEditQuiz::Instance();
        } else {
            frmEditSpell::Instance().ListName = QStringLiteral("Pets");
            screen = &frmEditSpell::Instance();
        }
        QVERIFY(env.Open(*screen));
        const char* list = quiz ? "lvwList" : "List";
        QCOMPARE(env.Rows(*screen, list), rows);
        QCOMPARE(env.dialogs().Count(), 0);

        const int row = change.section(QLatin1Char(' '), 1).toInt();
        if (change.startsWith(QLatin1String("delete"))) {
            env.ClickRow(*screen, list, row);
            env.Click(*screen, "cmdDelete");  // Yes, when it is asked
        } else {
            env.DoubleClickRow(*screen, list, row);
            env.Click(*screen, "cmdSave");
        }
        QCOMPARE(env.ReadFile(file), after);
        if (refusedFor > 0) {
            QCOMPARE(env.dialogs().Count(), 1);
            const QString report = env.Prompts().first();
            QVERIFY2(IsProblemReport(report, rt::errPathFileAccess), qPrintable(report));
            QVERIFY2(report.contains(QStringLiteral("Line %1 of the quiz \"Planets\" holds more than").arg(refusedFor)),
                     qPrintable(report));
            QCOMPARE(env.Rows(*screen, list), rows);
        } else {
            for (const QString& prompt : env.Prompts()) QVERIFY2(prompt.startsWith(QLatin1String("Are you sure")), qPrintable(prompt));
        }
    }
};

QTEST_MAIN(TestListLines)
#include "tst_listlines.moc"
