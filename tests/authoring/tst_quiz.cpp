// Creating a quiz: the question check with its collected messages, adding and deleting rows,
// line breaks, saving the file byte for byte with the name and overwrite questions, leaving
// with and without "Save list?", and the column widths.
#include "AuthoringFixture.h"
#include "authoring/Authoring.h"
#include "authoring/frmList.h"
#include "authoring/frmQuiz1.h"
#include "runtime/Dialogs.h"
#include "shell/frmMenu1.h"
#include <QDir>

namespace {

// Returns the screen's single instance, so the helpers and every test below act on the same form
// that AuthoringEnv opens.
frmQuiz1& Screen() { return frmQuiz1::Instance(); }

// Box names in the order of a question's six fields, which is also the order of the list's six
// column headings; AddQuestion and questionCheck index fields and boxes in step.
const char* const kBoxes[] = {"txtQuest", "txtAnsw0", "txtAnsw1", "txtAnsw2", "txtAnsw3", "txtCorrect"};

// Fills the six boxes of a question and adds it.
void AddQuestion(AuthoringEnv& env, const QStringList& fields) {
    // QStringList::value gives an empty string past the end, so a shorter field list types the
    // remaining boxes empty instead of failing.
    for (int i = 0; i < 6; ++i) env.Type(Screen(), kBoxes[i], fields.value(i));
    env.Click(Screen(), "cmdAdd");
}

// Opens the screen, types the quiz name, then adds each question in order; a failed Open only
// warns, so the later comparisons are what fail.
void Prepare(AuthoringEnv& env, const QString& name, const QList<QStringList>& questions) {
    if (!env.Open(Screen())) qWarning("the screen did not open");
    env.Type(Screen(), "txtName", name);
    for (const QStringList& q : questions) AddQuestion(env, q);
}

// The second question has blanks at the ends of every field, so it shows that blanks are kept
// exactly as typed.
const QList<QStringList> kQuestions = {{"Which planet is red?", "Mars", "Venus", "Earth", "Jupiter", "1"},
                                       {" Blanks stay ", " a ", "b ", " c", "d", "4"}};
// Each field is followed by an underscore, including the last one, and each question ends with CR
// LF, so six fields give six underscores per line.
const QByteArray kBytes("Which planet is red?_Mars_Venus_Earth_Jupiter_1_\r\n Blanks stay _ a _b _ c_d_4_\r\n");

}  // namespace

class TestQuiz : public QObject {
    Q_OBJECT
private slots:
    // Checks the title, the heading, the six column headings, the pictures in Image1 to Image4,
    // the starting focus in the name box, and the column widths.
    void screenAsDesigned() {
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        QCOMPARE(Screen().Window()->windowTitle(), QStringLiteral("Create a Quiz"));
        QCOMPARE(env.Text(Screen(), "lblHead"), QStringLiteral("Create a New Quiz"));
        auto* list = Screen().Control<QTreeWidget>(QStringLiteral("lvwList"));
        QStringList headings;
        for (int c = 0; c < list->columnCount(); ++c) headings << list->headerItem()->text(c);
        QCOMPARE(headings, (QStringList{"Question", "Answer 1", "Answer 2", "Answer 3", "Answer 4", "Correct"}));
        for (int k = 1; k <= 4; ++k)
            QVERIFY(!Screen().Control<QLabel>(QStringLiteral("Image%1").arg(k))->pixmap().isNull());
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtName")); }));
        // The first column keeps its stored width; the five others share the rest equally.
        const int first = list->columnWidth(0);
        QCOMPARE(first, 229);  // 6068 hundredths of a millimetre at 15 twips per pixel
        for (int c = 2; c <= 5; ++c) QCOMPARE(list->columnWidth(c), list->columnWidth(1));
        // The five equal columns must fill what column 0 leaves, give or take 5 pixels of
        // rounding; for example, a list 771 wide leaves 542, which gives 108 per column and 540 in
        // all.
        QVERIFY(std::abs(list->columnWidth(1) * 5 - (list->width() - first)) <= 5);
        // Measured in twips when the screen activates (the window may settle a few pixels later).
        QCOMPARE(Screen().ColWidth % 15, 0);
        // Dividing ColWidth by 15 turns twips back into pixels, which are then compared with the
        // width left after column 0.
        QVERIFY(std::abs(Screen().ColWidth / 15 - (list->width() - first)) <= 5);
    }

    // Each row gives six fields and the one prompt expected; the messages for every failing box
    // are joined into a single prompt in box order, and each ends with a blank.
    void questionCheck_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");  // "" when the question is added
        QTest::newRow("all six empty") << QStringList{"", "", "", "", "", ""}
                                       << "Please enter a question. Please enter an answer 1. Please enter an answer 2. "
                                          "Please enter an answer 3. Please enter an answer 4. Please enter the number of "
                                          "the correct answer. ";
        // An empty box does not stop the checking: the question's underscore, the empty answer 2
        // and answer 3's underscore are all reported together.
        QTest::newRow("underscores, the other boxes still tested")
            << QStringList{"Q_", "a", "", "c_d", "d", "2"}
            << "The question cannot contain an underscore. Please enter an answer 2. Answer 3 cannot contain an "
               "underscore. ";
        const QString number = QStringLiteral("The number of the correct answer must be 1,2,3 or 4. ");
        // Only a single character from 1 to 4 passes; a blank on either side, a word, or two
        // digits all get the same message.
        for (const char* n : {"5", "0", "1 ", " 1", "one", "12"})
            QTest::addRow("number '%s'", n) << QStringList{"Q", "a", "b", "c", "d", n} << number;
        // The message quotes the character that cannot be stored, here the Greek letter in answer
        // 1.
        QTest::newRow("a character the file cannot hold")
            << QStringList{"Q", QString::fromUtf8("ω"), "b", "c", "d", "1"}
            << QString::fromUtf8("The character \"ω\" cannot be stored in a list. Please use another character. ");
        // Duplicate answers are not a reason to refuse a question.
        QTest::newRow("four equal answers") << QStringList{"Q", "x", "x", "x", "x", "3"} << "";
        // Boxes holding only blanks count as filled.
        QTest::newRow("blanks are content") << QStringList{" ", " ", " ", " ", " ", "4"} << "";
    }
    void questionCheck() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        AuthoringEnv env;
        // An underscore in the quiz's name is allowed.
        Prepare(env, QStringLiteral("Space_Quiz"), {});
        AddQuestion(env, fields);
        // An accepted question makes exactly one row, shown by env.Rows as the fields joined with
        // '|', raises no dialog and marks the quiz changed.
        if (message.isEmpty()) {
            QCOMPARE(env.dialogs().Count(), 0);
            QCOMPARE(env.Rows(Screen(), "lvwList"), QStringList{fields.join(QLatin1Char('|'))});
            QVERIFY(Screen().QuizChanged);
            return;
        }
        // A refusal shows one OK-only box with no title, adds no row, leaves every box as typed so
        // it can be corrected, and does not mark the quiz changed.
        QCOMPARE(env.Prompts(), QStringList{message});
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QCOMPARE(env.dialogs().boxes.first().title, QString());
        QVERIFY(env.Rows(Screen(), "lvwList").isEmpty());
        for (int i = 0; i < 6; ++i) QCOMPARE(env.Text(Screen(), kBoxes[i]), fields[i]);
        QVERIFY(!Screen().QuizChanged);
    }

    // After each add, the six question boxes are emptied but the name is kept, focus returns to
    // the question box, and NewItem is the last row added, with an icon in its first column.
    void addingEmptiesTheBoxesButTheName() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Planets"), kQuestions);
        QCOMPARE(env.Rows(Screen(), "lvwList"), (QStringList{kQuestions[0].join('|'), kQuestions[1].join('|')}));
        QCOMPARE(Screen().NewItem->text(0), QStringLiteral(" Blanks stay "));
        QVERIFY(!Screen().NewItem->icon(0).isNull());
        for (const char* box : kBoxes) QCOMPARE(env.Text(Screen(), box), QString());
        QCOMPARE(env.Text(Screen(), "txtName"), QStringLiteral("Planets"));
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtQuest")); }));
    }

    // CR LF, a lone LF and a lone CR each become one blank, both in the row and in the saved line;
    // for example, "Two\nlines\r\nand\rmore" becomes "Two lines and more".
    void lineBreaksBecomeBlanks() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Lines"), {{"Two\nlines\r\nand\rmore", "a\nb", "c", "d", "e", "2"}});
        QCOMPARE(env.Rows(Screen(), "lvwList"), QStringList{"Two lines and more|a b|c|d|e|2"});
        env.Click(Screen(), "cmdSave");
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Lines")), QByteArray("Two lines and more_a b_c_d_e_2_\r\n"));
    }

    // A save confirms with one prompt, writes kBytes exactly, clears QuizChanged and keeps both
    // rows on screen.
    void saveWritesTheQuiz() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Planets"), kQuestions);
        env.Click(Screen(), "cmdSave");
        QCOMPARE(env.Prompts(), QStringList{"Your quiz has been saved."});
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), kBytes);
        QVERIFY(!Screen().QuizChanged);
        QCOMPARE(env.Rows(Screen(), "lvwList").size(), 2);
    }

    // The fixture already holds "QList/Space Quiz"; the name "space quiz" differs only in letter
    // case, so it brings up the overwrite question, which quotes the name as it was typed.
    void saveQuestions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<bool>("written");
        const QString overwrite =
            QStringLiteral("There is already a list called space quiz. Do you want to overwrite it with this list?");
        QTest::newRow("empty name") << "" << QList<int>() << QStringList{"Please enter a name for this Quiz."} << false;
        // "Quiz: 2" holds a colon and is refused with the shared file-name message.
        QTest::newRow("refused name") << "Quiz: 2" << QList<int>() << QStringList{authoring::FileNameMessage} << false;
        QTest::newRow("overwrite Yes") << "space quiz" << QList<int>{rt::vbYes}
                                       << QStringList{overwrite, "Your quiz has been saved."} << true;
        QTest::newRow("overwrite No") << "space quiz" << QList<int>{rt::vbNo} << QStringList{overwrite} << false;
    }
    void saveQuestions() {
        QFETCH(QString, name);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, prompts);
        QFETCH(bool, written);
        AuthoringEnv env;
        // Read before anything is saved, so a refused or declined save can be shown to leave the
        // existing file unchanged, byte for byte.
        const QByteArray old = env.ReadFile(QStringLiteral("QList/Space Quiz"));
        Prepare(env, name, kQuestions);
        // The answers are queued before the click so that the question raised during the save
        // finds them.
        for (int a : answers) env.dialogs().QueueAnswer(a);
        env.Click(Screen(), "cmdSave");
        QCOMPARE(env.Prompts(), prompts);
        // The title is checked only in the rows where the first prompt is the overwrite question.
        if (prompts.first().startsWith(QLatin1String("There is")))
            QCOMPARE(env.dialogs().boxes.first().title, QStringLiteral("List Already Exists"));
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Space Quiz")), written ? kBytes : old);
        // The folder still holds four files, so overwriting under the lower-case name creates no
        // second file.
        QCOMPARE(QDir(env.Path(QStringLiteral("QList"))).entryList(QDir::Files).size(), 4);
        // A completed save clears QuizChanged; a refused or declined save leaves it set.
        QCOMPARE(Screen().QuizChanged, !written);
    }

    // A quiz with no questions still creates its file, and the file holds zero bytes.
    void anEmptyQuizIsAnEmptyFile() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Empty"), {});
        env.Click(Screen(), "cmdSave");
        QCOMPARE(env.Prompts(), QStringList{"Your quiz has been saved."});
        QVERIFY(QFileInfo::exists(env.Path(QStringLiteral("QList/Empty"))));
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Empty")), QByteArray());
    }

    // With the QList folder removed, answering Yes to "Save list?" at Main Menu runs a save that
    // fails as path-not-found; the screen stays loaded with its rows and its changed flag, and the
    // folder is not created again.
    void missingFolderGivesTheProblemReport() {
        AuthoringEnv env;
        QVERIFY(QDir(env.Path(QStringLiteral("QList"))).removeRecursively());
        Prepare(env, QStringLiteral("Planets"), kQuestions);
        env.dialogs().QueueAnswer(rt::vbYes);
        env.Click(Screen(), "Command2");  // Main Menu, after "Save list?"
        QCOMPARE(env.Prompts().size(), 2);
        QCOMPARE(env.Prompts().first(), QStringLiteral("Save list?"));
        QVERIFY(IsProblemReport(env.Prompts().at(1), rt::errPathNotFound));
        QVERIFY(Screen().IsLoaded());
        QVERIFY(Screen().QuizChanged);
        QCOMPARE(env.Rows(Screen(), "lvwList").size(), 2);
        QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("QList"))));
    }

    // In the rows with answer 0, the quiz is saved and a row is then deleted, so no question is
    // asked; No leaves without saving, and only Cancel keeps the screen.
    void leaving_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");  // 0: nothing added since the last save
        QTest::addColumn<bool>("leaves");
        for (const char* b : {"cmdBack", "Command2"}) {
            QTest::addRow("%s unchanged", b) << b << 0 << true;
            QTest::addRow("%s No", b) << b << int(rt::vbNo) << true;
            QTest::addRow("%s Cancel", b) << b << int(rt::vbCancel) << false;
        }
    }
    void leaving() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, leaves);
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Planets"), kQuestions);
        if (!answer) {
            env.Click(Screen(), "cmdSave");
            // A deletion since the save does not count as a change.
            env.SelectRow(Screen(), "lvwList", 0);
            env.Click(Screen(), "cmdDel");
            QCOMPARE(env.Prompts().last(),
                     QStringLiteral("Are you sure you want to delete the question 'Which planet is red?' from the quiz?"));
            QCOMPARE(env.Rows(Screen(), "lvwList").size(), 1);
            // Clearing the recorded dialogs makes the Prompts comparison below see only what the
            // leaving click shows.
            env.dialogs().Clear();
        } else {
            env.dialogs().QueueAnswer(answer);
        }
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.Prompts(), answer ? QStringList{"Save list?"} : QStringList());
        QCOMPARE(frmQuiz1::Exists(), !leaves);
        // Back returns to frmList and Command2 to frmMenu1; the target is loaded only when the
        // screen really left.
        rt::Form& target = button == QLatin1String("cmdBack") ? static_cast<rt::Form&>(frmList::Instance())
                                                               : static_cast<rt::Form&>(frmMenu1::Instance());
        QCOMPARE(target.IsLoaded(), leaves);
        // The file exists only in the saved-then-deleted case, because No leaves without writing
        // and Cancel stays.
        QCOMPARE(QFileInfo::exists(env.Path(QStringLiteral("QList/Planets"))), !answer);
    }

    // A select of -1 clears the selection; rows is the count expected after the delete click.
    void deleteQuestion_data() {
        QTest::addColumn<int>("select");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::newRow("Yes") << 1 << int(rt::vbYes) << 1;
        QTest::newRow("No") << 1 << int(rt::vbNo) << 2;
        QTest::newRow("nothing selected") << -1 << 0 << 2;
    }
    void deleteQuestion() {
        QFETCH(int, select);
        QFETCH(int, answer);
        QFETCH(int, rows);
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Planets"), kQuestions);
        // Row 1 is the second question, whose blanks at both ends appear inside the quotes of the
        // confirmation prompt.
        env.SelectRow(Screen(), "lvwList", select);
        if (answer) env.dialogs().QueueAnswer(answer);
        env.Click(Screen(), "cmdDel");
        QCOMPARE(env.dialogs().Count(), 1);
        // With nothing selected, the delete shows an object-not-set problem report instead of the
        // question, and removes nothing.
        if (select < 0)
            QVERIFY(IsProblemReport(env.Prompts().first(), rt::errObjectNotSet));
        else
            QCOMPARE(env.Prompts().first(),
                     QStringLiteral("Are you sure you want to delete the question ' Blanks stay ' from the quiz?"));
        QCOMPARE(env.Rows(Screen(), "lvwList").size(), rows);
        // The rows were added and never saved, so QuizChanged stays set whether or not a row is
        // deleted.
        QVERIFY(Screen().QuizChanged);
    }

    // Help opens one topic, and unloading the screen closes all help windows exactly once.
    void help() {
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        env.Click(Screen(), "cmdHelp");
        QCOMPARE(env.help->topics, QStringList{"Add a New Quiz.htm"});
        Screen().Unload();
        QCOMPARE(env.help->closeAlls, 1);
    }
};

QTEST_MAIN(TestQuiz)
#include "tst_quiz.moc"
