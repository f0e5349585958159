// Lists and quizzes as other tools write them: CR LF, a lone CR, a lone LF or a mix of them, and
// quiz lines with more after their sixth "_", through the game's reading, the editors' rows and
// the editors' rewrites. A rewrite writes CR LF and never drops text of a line it did not change.
// A list that another program changes or removes while an editor shows it loses nothing and
// never comes back. No list grows past what the program can read.
#include "AuthoringFixture.h"
#include "authoring/frmEdit.h"
#include "authoring/frmEditQuiz.h"
#include "authoring/frmEditSpell.h"
#include "authoring/frmQuiz1.h"
#include "authoring/frmSpelling1.h"
#include "lists/ListFiles.h"
#include "runtime/Dialogs.h"

namespace {

const QByteArray q1("Q1?_a_b_c_d_1_"), q2("Q2?_e_f_g_h_2_"), q3("Q3?_i_j_k_l_3_");
const QStringList kQuizRows = {"Q1?|a|b|c|d|1", "Q2?|e|f|g|h|2", "Q3?|i|j|k|l|3"};
const QStringList kWordRows = {"dog|", "cat|", "bird|burd"};

// A list or a quiz of `count` entries, each on its CR LF line.
QByteArray Entries(bool quiz, int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += (quiz ? "Q" + QByteArray::number(i) + "?_a_b_c_d_1_" : "w" + QByteArray::number(i)) + "\r\n";
    return out;
}

QByteArray Lines(const QList<QByteArray>& lines, const QByteArray& end) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + end;
    return out;
}

// Opens the editor of a kind ("spell" or "quiz") on its file, as the chooser does.
rt::Form& OpenEditor(AuthoringEnv& env, bool quiz) {
    rt::Form* screen = nullptr;
    if (quiz) {
        frmEditQuiz::Instance().QuizName = QStringLiteral("Planets");
        screen = &frmEditQuiz::Instance();
    } else {
        frmEditSpell::Instance().ListName = QStringLiteral("Pets");
        screen = &frmEditSpell::Instance();
    }
    if (!env.Open(*screen)) qFatal("the editor did not open");
    return *screen;
}

// One step of the user's in an editor: "click N", "double-click N", "correct" (a word or an
// answer typed into the Edit frame), "add" (an entry typed and added), "delete" (answered Yes),
// "save", "back" (Yes to "Save Changes?").
void Step(AuthoringEnv& env, rt::Form& screen, bool quiz, const QString& step) {
    const char* list = quiz ? "lvwList" : "List";
    const int row = step.section(QLatin1Char(' '), 1).toInt();
    if (step.startsWith(QLatin1String("click"))) env.ClickRow(screen, list, row);
    else if (step.startsWith(QLatin1String("double-click"))) env.DoubleClickRow(screen, list, row);
    else if (step == QLatin1String("correct")) env.Type(screen, quiz ? "txtEAnsw0" : "txtESpell", QStringLiteral("z"));
    else if (step == QLatin1String("add")) {
        if (quiz) {
            const char* const boxes[] = {"txtAQuestion", "txtAAnsw0", "txtAAnsw1", "txtAAnsw2", "txtAAnsw3", "txtACorrect"};
            const QStringList fields = {"Q4?", "m", "n", "o", "p", "4"};
            for (int i = 0; i < 6; ++i) env.Type(screen, boxes[i], fields[i]);
        } else {
            env.Type(screen, "txtASpell", QStringLiteral("emu"));
        }
        env.Click(screen, "cmdAdd");
    } else if (step == QLatin1String("delete")) env.Click(screen, "cmdDelete");
    else if (step == QLatin1String("save")) env.Click(screen, "cmdSave");
    else if (step == QLatin1String("back")) env.Click(screen, "cmdBack");
    else qFatal("no step %s", qPrintable(step));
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

        rt::Form* screen = &OpenEditor(env, quiz);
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

    // Another program writes the list (a second copy of Glimmerword, a text editor) or removes it
    // between the editor's reading and its change. A correction or a deletion then writes
    // nothing: the user is told, and the rows are read again, or, for a list that is gone, the
    // screen goes back to the chooser. An addition goes ahead, and the rows are read again.
    // Reading again keeps what the user typed in the Edit frame, loaded while its entry is still
    // in the list (wherever it is now), so one more click on Save Changes stores it.
    void changedOrRemovedElsewhere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("before");  // the user's steps before the other program acts
        // "append", "prepend", "take the first away", "same bytes", "remove", or "append while asked"
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QStringList>("steps");  // the user's steps after it
        QTest::addColumn<QByteArray>("after");  // the file afterwards; (the list is gone when the screen went back)
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("prompts");  // every box after the other program acted
        QTest::addColumn<QString>("edit");  // what the Edit frame's first box holds at the end
        QTest::addColumn<bool>("loaded");  // a row stays loaded in the Edit frame
        const QString changedList = QStringLiteral(
            "The list \"Pets\" was changed by another program, so your change was not saved. The list is shown again as it "
            "is now. ");
        const QString removedList =
            QStringLiteral("The list \"Pets\" was removed by another program, so your change was not saved. ");
        const QString changedQuiz = QStringLiteral(
            "The quiz \"Planets\" was changed by another program, so your change was not saved. The quiz is shown again as "
            "it is now. ");
        const QString removedQuiz =
            QStringLiteral("The quiz \"Planets\" was removed by another program, so your change was not saved. ");
        const QString askDog = QStringLiteral("Are you sure you want to delete dog from the list?");
        const QString askCat = QStringLiteral("Are you sure you want to delete cat from the list?");
        const QByteArray words("dog\r\ncat\r\n"), ant("ant\r\n");
        const QStringList withAnt = {"dog|", "cat|", "ant|"};
        const QStringList correct = {"double-click 0", "correct"};

        QTest::newRow("spelling, a word deleted from a list changed meanwhile")
            << "spell" << QStringList{"click 0"} << "append" << QStringList{"delete"} << words + ant << withAnt
            << QStringList{changedList} << "" << false;
        QTest::newRow("spelling, a correction saved to a list changed meanwhile")
            << "spell" << correct << "append" << QStringList{"save"} << words + ant << withAnt << QStringList{changedList}
            << "z" << true;
        QTest::newRow("spelling, the correction saved again")
            << "spell" << correct << "append" << QStringList{"save", "save"} << QByteArray("z\r\ncat\r\nant\r\n")
            << QStringList{"z|", "cat|", "ant|"} << QStringList{changedList} << "" << false;
        QTest::newRow("spelling, the corrected word moved down, saved again")
            << "spell" << correct << "prepend" << QStringList{"save", "save"} << QByteArray("ant\r\nz\r\ncat\r\n")
            << QStringList{"ant|", "z|", "cat|"} << QStringList{changedList} << "" << false;
        // Never onto another word: the correction stays, with no row to go to.
        QTest::newRow("spelling, the corrected word taken away")
            << "spell" << correct << "take the first away" << QStringList{"save", "save"} << QByteArray("cat\r\n")
            << QStringList{"cat|"}
            << QStringList{changedList, "You need to double click on a word from the list before you can edit it. "} << "z"
            << false;
        QTest::newRow("spelling, changed while the deletion is asked")
            << "spell" << QStringList{"click 0"} << "append while asked" << QStringList{"delete"} << words + ant << withAnt
            << QStringList{askDog, changedList} << "" << false;
        QTest::newRow("spelling, changed after the editor's own deletion")
            << "spell" << QStringList{"click 0", "delete"} << "append" << QStringList{"click 0", "delete"}
            << QByteArray("cat\r\nant\r\n") << QStringList{"cat|", "ant|"} << QStringList{changedList} << "" << false;
        QTest::newRow("spelling, the same bytes written again")
            << "spell" << QStringList{"click 0"} << "same bytes" << QStringList{"delete"} << QByteArray("cat\r\n")
            << QStringList{"cat|"} << QStringList{askDog} << "" << false;
        QTest::newRow("spelling, a word added to a list changed meanwhile")
            << "spell" << QStringList() << "append" << QStringList{"add", "click 1", "delete"}
            << QByteArray("dog\r\nant\r\nemu\r\n") << QStringList{"dog|", "ant|", "emu|"} << QStringList{askCat} << ""
            << false;
        QTest::newRow("spelling, a correction kept through an addition to a list changed meanwhile")
            << "spell" << correct << "append" << QStringList{"add"} << words + ant + "emu\r\n" << withAnt + QStringList{"emu|"}
            << QStringList() << "z" << true;
        QTest::newRow("spelling, a word deleted from a removed list")
            << "spell" << QStringList{"click 0"} << "remove" << QStringList{"delete"} << QByteArray() << QStringList()
            << QStringList{removedList} << "" << false;
        QTest::newRow("spelling, a correction saved to a removed list")
            << "spell" << correct << "remove" << QStringList{"save"} << QByteArray() << QStringList()
            << QStringList{removedList} << "" << false;
        QTest::newRow("spelling, Save Changes? Yes for a list changed meanwhile")
            << "spell" << correct << "append" << QStringList{"back"} << words + ant << withAnt
            << QStringList{"Save Changes?", changedList} << "z" << true;
        QTest::newRow("spelling, Save Changes? Yes for a removed list")
            << "spell" << correct << "remove" << QStringList{"back"} << QByteArray() << QStringList()
            << QStringList{"Save Changes?", removedList} << "" << false;

        const QByteArray quiz = Lines({q1, q2}, "\r\n"), more = q3 + "\r\n";
        const QByteArray q4("Q4?_m_n_o_p_4_\r\n");
        QTest::newRow("quiz, a question deleted from a quiz changed meanwhile")
            << "quiz" << QStringList{"click 0"} << "append" << QStringList{"delete"} << quiz + more << kQuizRows
            << QStringList{changedQuiz} << "" << false;
        QTest::newRow("quiz, a correction saved to a quiz changed meanwhile")
            << "quiz" << QStringList{"double-click 1", "correct"} << "append" << QStringList{"save"} << quiz + more << kQuizRows
            << QStringList{changedQuiz} << "z" << true;
        QTest::newRow("quiz, a question added to a quiz changed meanwhile")
            << "quiz" << QStringList() << "append" << QStringList{"add"} << quiz + more + q4
            << kQuizRows + QStringList{"Q4?|m|n|o|p|4"} << QStringList() << "" << false;
        QTest::newRow("quiz, a correction kept through an addition, then saved")
            << "quiz" << QStringList{"double-click 1", "correct"} << "append" << QStringList{"add", "save"}
            << Lines({q1, "Q2?_z_f_g_h_2_", q3}, "\r\n") + q4
            << QStringList{"Q1?|a|b|c|d|1", "Q2?|z|f|g|h|2", "Q3?|i|j|k|l|3", "Q4?|m|n|o|p|4"} << QStringList() << ""
            << false;
        QTest::newRow("quiz, a question deleted from a removed quiz")
            << "quiz" << QStringList{"click 1"} << "remove" << QStringList{"delete"} << QByteArray() << QStringList()
            << QStringList{removedQuiz} << "" << false;
        QTest::newRow("quiz, a correction saved to a removed quiz")
            << "quiz" << correct << "remove" << QStringList{"save"} << QByteArray() << QStringList()
            << QStringList{removedQuiz} << "" << false;
    }
    void changedOrRemovedElsewhere() {
        QFETCH(QString, kind);
        QFETCH(QStringList, before);
        QFETCH(QString, elsewhere);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, prompts);
        QFETCH(QString, edit);
        QFETCH(bool, loaded);
        AuthoringEnv env;
        const bool quiz = kind == QLatin1String("quiz");
        const QString file = quiz ? QStringLiteral("QList/Planets") : QStringLiteral("Lists/Pets");
        env.WriteFile(file, quiz ? Lines({q1, q2}, "\r\n") : QByteArray("dog\r\ncat\r\n"));
        rt::Form& screen = OpenEditor(env, quiz);
        for (const QString& step : before) Step(env, screen, quiz, step);
        env.dialogs().Clear();

        // The other program's doing, straight to the file.
        const QByteArray more = quiz ? q3 + "\r\n" : QByteArray("ant\r\n");
        const QByteArray now = env.ReadFile(file);
        const auto append = [&] { env.WriteFile(file, env.ReadFile(file) + more); };
        if (elsewhere == QLatin1String("append")) append();
        else if (elsewhere == QLatin1String("prepend")) env.WriteFile(file, more + now);
        else if (elsewhere == QLatin1String("take the first away")) env.WriteFile(file, now.mid(now.indexOf('\n') + 1));
        else if (elsewhere == QLatin1String("same bytes")) env.WriteFile(file, now);
        else if (elsewhere == QLatin1String("remove")) QVERIFY(QFile::remove(env.Path(file)));
        else env.dialogs().whileOpen = [&](const QString& prompt) {
            if (prompt.startsWith(QLatin1String("Are you sure"))) append();
        };

        for (const QString& step : steps) Step(env, screen, quiz, step);
        QCOMPARE(env.Prompts(), prompts);
        for (const ScriptedDialogs::Box& box : env.dialogs().boxes) QCOMPARE(box.title, QString());
        if (elsewhere == QLatin1String("remove")) {
            // Not made anew; the chooser lists the kind's folder again.
            QVERIFY(!QFileInfo::exists(env.Path(file)));
            QVERIFY(env.Until([] { return frmEdit::Exists() && rt::Form::ActiveForm() == &frmEdit::Instance(); }));
            // (The spelling editor lets go of its object as it unloads.)
            QVERIFY(quiz ? !frmEditQuiz::Instance().IsLoaded() : !frmEditSpell::Exists());
            QCOMPARE(frmEdit::Instance().ListType, quiz ? QStringLiteral("Quiz") : QStringLiteral("Spell"));
            return;
        }
        QCOMPARE(env.ReadFile(file), after);
        // The rows are the file as it is now.
        QCOMPARE(env.Rows(screen, quiz ? "lvwList" : "List"), rows);
        QCOMPARE(env.Text(screen, quiz ? "txtEAnsw0" : "txtESpell"), edit);
        QCOMPARE(quiz ? frmEditQuiz::Instance().EditLoaded : frmEditSpell::Instance().EditLoaded, loaded);
    }

    // A list holds no more entries than the game and the editors can read: an addition to a full
    // list (or quiz) is refused with a message naming the limit, in the editors (counting what
    // the file holds now) and on the screens that make a new list; nothing changes.
    void addingToAFullList_data() {
        QTest::addColumn<QString>("screen");  // "edit" or "create", a "spell" or a "quiz"
        QTest::addColumn<int>("entries");  // what the list holds when the screen has it
        QTest::addColumn<int>("elsewhere");  // entries another program adds after the editor read the list
        QTest::addColumn<bool>("refused");
        QTest::newRow("spelling editor, full") << "edit spell" << lists::MaxEntries << 0 << true;
        QTest::newRow("spelling editor, one short of full") << "edit spell" << lists::MaxEntries - 1 << 0 << false;
        QTest::newRow("spelling editor, filled by another program meanwhile") << "edit spell" << lists::MaxEntries - 1 << 1
                                                                               << true;
        QTest::newRow("quiz editor, full") << "edit quiz" << lists::MaxEntries << 0 << true;
        QTest::newRow("new spelling list, full") << "create spell" << lists::MaxEntries << 0 << true;
        QTest::newRow("new spelling list, one short of full") << "create spell" << lists::MaxEntries - 1 << 0 << false;
        QTest::newRow("new quiz, full") << "create quiz" << lists::MaxEntries << 0 << true;
    }
    void addingToAFullList() {
        QFETCH(QString, screen);
        QFETCH(int, entries);
        QFETCH(int, elsewhere);
        QFETCH(bool, refused);
        AuthoringEnv env;
        const bool quiz = screen.endsWith(QLatin1String("quiz"));
        const bool editor = screen.startsWith(QLatin1String("edit"));
        const QString file = quiz ? QStringLiteral("QList/Planets") : QStringLiteral("Lists/Pets");
        rt::Form* form = nullptr;
        const char* list = quiz ? "lvwList" : editor ? "List" : "List1";
        if (editor) {
            env.WriteFile(file, Entries(quiz, entries));
            form = &OpenEditor(env, quiz);
            env.WriteFile(file, env.ReadFile(file) + Entries(quiz, elsewhere));
        } else {
            form = quiz ? static_cast<rt::Form*>(&frmQuiz1::Instance()) : &frmSpelling1::Instance();
            QVERIFY(env.Open(*form));
            // The rows as a long session of adding would have left them.
            auto* rows = form->Control<QTreeWidget>(QLatin1String(list));
            for (int i = 0; i < entries; ++i) new QTreeWidgetItem(rows, QStringList{QStringLiteral("w%1").arg(i)});
        }
        const QByteArray before = editor ? env.ReadFile(file) : QByteArray();
        const int rowsBefore = form->Control<QTreeWidget>(QLatin1String(list))->topLevelItemCount();
        const char* box = quiz ? (editor ? "txtAQuestion" : "txtQuest") : (editor ? "txtASpell" : "txtNew");
        if (editor) {
            Step(env, *form, quiz, QStringLiteral("add"));
        } else {
            env.Type(*form, box, quiz ? QStringLiteral("Q4?") : QStringLiteral("emu"));
            if (quiz) {
                for (int k = 0; k < 4; ++k) env.Type(*form, qPrintable(QStringLiteral("txtAnsw%1").arg(k)), QStringLiteral("m"));
                env.Type(*form, "txtCorrect", QStringLiteral("1"));
            }
            env.Click(*form, quiz ? "cmdAdd" : "Command1");
        }
        const int rowsAfter = form->Control<QTreeWidget>(QLatin1String(list))->topLevelItemCount();
        if (!refused) {
            QCOMPARE(env.Prompts(), QStringList());
            QCOMPARE(rowsAfter, rowsBefore + 1);
            if (editor) QCOMPARE(lists::ReadListFile(env.Path(file)).size(), lists::MaxEntries);
            return;
        }
        QCOMPARE(env.Prompts(), QStringList{quiz ? QStringLiteral("The quiz is full: a quiz can hold at most 32,767 questions. ")
                                                 : QStringLiteral("The list is full: a spelling list can hold at most 32,767 words. ")});
        QCOMPARE(rowsAfter, rowsBefore);
        if (editor) QCOMPARE(env.ReadFile(file), before);
        // The typing stays, as for any refused entry.
        QCOMPARE(env.Text(*form, box), quiz ? QStringLiteral("Q4?") : QStringLiteral("emu"));
    }
};

QTEST_MAIN(TestListLines)
#include "tst_listlines.moc"
