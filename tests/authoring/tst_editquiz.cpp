// Editing a stored quiz: the rows as read, the changed flags, the file after each kind of change
// byte for byte, line breaks, "Save Changes?", writes that fail and leave the file whole, a quiz
// that can be read only in part, a quiz gone before the screen opens, and help.
#include "AuthoringFixture.h"
#include "FileLimits.h"
#include "authoring/frmEdit.h"
#include "authoring/frmEditQuiz.h"
#include "lists/ListFiles.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QGroupBox>
#include <optional>

namespace {

// The single quiz editor that every test drives and reads.
frmEditQuiz& Screen() { return frmEditQuiz::Instance(); }

// The six text boxes of the Edit frame, in a quiz line's field order: question, four answers,
// number of the correct answer. Fill and Texts use the same index 0 to 5.
const char* const kEditBoxes[] = {"txtEQuestion", "txtEAnsw0", "txtEAnsw1", "txtEAnsw2", "txtEAnsw3", "txtECorrect"};
// The Add frame's six boxes, in the same order as kEditBoxes.
const char* const kAddBoxes[] = {"txtAQuestion", "txtAAnsw0", "txtAAnsw1", "txtAAnsw2", "txtAAnsw3", "txtACorrect"};

// A quiz as a file may bring it: a plain question, a number the game reads as 1 and the editor
// keeps as stored, and blanks around the fields. (Lines with more after their sixth "_", and
// other line ends, are in the table of tst_listlines.)
const QByteArray kQuiz("Which planet is red?_Mars_Venus_Earth_Jupiter_1_\r\n"
                       "Odd one_a_b_c_d_12_\r\n"
                       " Blanks stay _ a _b _ c_d_4_\r\n");
// What lvwList shows for kQuiz: each row's six columns joined by "|". Leading and trailing blanks
// and the number 12 are shown as stored.
const QStringList kRows = {"Which planet is red?|Mars|Venus|Earth|Jupiter|1", "Odd one|a|b|c|d|12",
                           " Blanks stay | a |b | c|d|4"};

// Writes the bytes as QList/<name> in the test's program folder and points the screen at that
// quiz. It then shows the screen and returns true once the screen's activation has run.
bool OpenOn(AuthoringEnv& env, const QByteArray& bytes, const QString& name = QStringLiteral("Planets")) {
    env.WriteFile(QStringLiteral("QList/") + name, bytes);
    Screen().QuizName = name;
    return env.Open(Screen());
}

// fields.value(i) gives an empty string past the list's end, so fewer than six fields leave the
// remaining boxes empty.
void Fill(AuthoringEnv& env, const char* const (&boxes)[6], const QStringList& fields) {
    for (int i = 0; i < 6; ++i) env.Type(Screen(), boxes[i], fields.value(i));
}

// The same question twice: as six typed fields, and as the line the editor appends, with each
// field followed by "_" and the line ended by CR LF.
const QStringList kNewQuestion = {"Which is a moon?", "Titan", "Mars", "Vega", "Sirius", "1"};
const QByteArray kNewLine("Which is a moon?_Titan_Mars_Vega_Sirius_1_\r\n");

// Turns a step name from a data table into one action on the screen. An unknown name stops the
// run, so a misspelt table entry cannot pass unnoticed.
void Do(AuthoringEnv& env, const QString& step) {
    if (step == QLatin1String("type in Edit")) env.Type(Screen(), "txtEAnsw2", QStringLiteral("Mercury"));
    else if (step == QLatin1String("type in Add")) env.Type(Screen(), "txtAQuestion", QStringLiteral("Which?"));
    else if (step == QLatin1String("fill Add")) Fill(env, kAddBoxes, kNewQuestion);
    else if (step == QLatin1String("type a refused correction")) env.Type(Screen(), "txtECorrect", QStringLiteral("5"));
    else if (step == QLatin1String("empty Add")) env.Type(Screen(), "txtAQuestion", QString());
    else if (step == QLatin1String("double-click")) env.DoubleClickRow(Screen(), "lvwList", 0);
    else if (step == QLatin1String("click")) env.ClickRow(Screen(), "lvwList", 0);
    else if (step == QLatin1String("delete")) env.Click(Screen(), "cmdDelete");  // answered Yes
    else if (step == QLatin1String("add")) env.Click(Screen(), "cmdAdd");
    else if (step == QLatin1String("save")) env.Click(Screen(), "cmdSave");
    else qFatal("no step %s", qPrintable(step));
}

// The six boxes' texts in field order, to compare with kNewQuestion or with QStringList(6), which
// is six empty strings.
QStringList Texts(AuthoringEnv& env, const char* const (&boxes)[6]) {
    QStringList out;
    for (const char* box : boxes) out << env.Text(Screen(), box);
    return out;
}

}  // namespace

class TestEditQuiz : public QObject {
    Q_OBJECT
private slots:
    // Checks the captions, the rows as read, the icons and pictures, and that opening shows no
    // box. It then checks where the focus starts and the order in which Tab moves through the
    // controls.
    void screenShowsTheQuizAsRead() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        QCOMPARE(Screen().Window()->windowTitle(), QStringLiteral("Edit Quiz"));
        QCOMPARE(env.Text(Screen(), "lblHead"), QStringLiteral("Edit Quiz"));
        for (const auto& [frame, caption] : {std::pair{"Frame2", "Edit a Question"}, std::pair{"Frame1", "Add a Question"},
                                            std::pair{"Frame3", "Delete a Question"}})
            QCOMPARE(Screen().Control<QGroupBox>(QLatin1String(frame))->title(), QLatin1String(caption));
        // Every field as stored, the odd number too.
        QCOMPARE(env.Rows(Screen(), "lvwList"), kRows);
        auto* list = Screen().Control<QTreeWidget>(QStringLiteral("lvwList"));
        // The list's first row carries an icon in its first column.
        QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
        // Each of the labels Image1 to Image8 shows a picture.
        for (int k = 1; k <= 8; ++k) QVERIFY(!Screen().Control<QLabel>(QStringLiteral("Image%1").arg(k))->pixmap().isNull());
        QCOMPARE(env.dialogs().Count(), 0);
        // The focus starts in the Add frame, and the tab order runs through it first.
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtAQuestion")); }));
        QStringList order;
        QWidget* at = Screen().Control<QWidget>(QStringLiteral("txtAQuestion"));
        // Takes 19 stops along the focus chain from txtAQuestion. Widgets without tab focus,
        // unnamed widgets and Qt's internal "qt_" children are skipped, so only the form's own
        // controls are counted.
        for (int i = 0; i < 19; ++i, at = at->nextInFocusChain()) {
            while (!(at->focusPolicy() & Qt::TabFocus) || at->objectName().isEmpty() || at->objectName().startsWith(QLatin1String("qt_")))
                at = at->nextInFocusChain();
            order << at->objectName();
        }
        QCOMPARE(order, (QStringList{"txtAQuestion", "txtAAnsw0", "txtAAnsw1", "txtAAnsw2", "txtAAnsw3", "txtACorrect", "cmdAdd",
                                     "txtEQuestion", "txtEAnsw0", "txtEAnsw1", "txtEAnsw2", "txtEAnsw3", "txtECorrect", "cmdSave",
                                     "cmdDelete", "cmdMenu", "cmdHelp", "lvwList", "cmdBack"}));
    }

    // Each row gives a sequence of steps and the values of EditLoaded, EditChanged and AddChanged
    // expected after it. For "row double-clicked", the earlier Add typing keeps AddChanged up,
    // while the double-click loads the row into Edit and drops EditChanged even though Edit was
    // typed in.
    void changedFlags_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("editLoaded");
        QTest::addColumn<bool>("editChanged");
        QTest::addColumn<bool>("addChanged");
        QTest::newRow("screen shown") << QStringList() << false << false << false;
        QTest::newRow("typing in an Edit box") << QStringList{"type in Edit"} << false << true << false;
        QTest::newRow("typing in an Add box") << QStringList{"type in Add"} << false << false << true;
        QTest::newRow("row double-clicked") << QStringList{"type in Add", "type in Edit", "double-click"} << true << false << true;
        // A click after a double-click empties the loaded question: the emptying counts as a
        // change, so EditChanged goes up while EditLoaded goes down. When the Edit boxes are
        // already empty, as in the next row, nothing changes.
        QTest::newRow("row clicked, the loaded question emptied") << QStringList{"double-click", "click"} << false << true << false;
        QTest::newRow("row clicked, Edit boxes empty") << QStringList{"click"} << false << false << false;
        QTest::newRow("question deleted, the loaded one emptied") << QStringList{"double-click", "delete"} << false << true << false;
        QTest::newRow("question deleted, Edit boxes empty") << QStringList{"click", "delete"} << false << false << false;
        QTest::newRow("refused add") << QStringList{"double-click", "type in Add", "add"} << false << true << true;
        QTest::newRow("successful add") << QStringList{"double-click", "fill Add", "add"} << false << true << false;
        // Unlike the spelling editor, a successful save leaves the flag down.
        QTest::newRow("successful save") << QStringList{"type in Add", "double-click", "type in Edit", "save"} << false << false
                                         << true;
    }
    // Each row starts on a fresh screen over kQuiz and reads the three public flags after its last
    // step.
    void changedFlags() {
        QFETCH(QStringList, steps);
        QFETCH(bool, editLoaded);
        QFETCH(bool, editChanged);
        QFETCH(bool, addChanged);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        for (const QString& step : steps) Do(env, step);
        QCOMPARE(Screen().EditLoaded, editLoaded);
        QCOMPARE(Screen().EditChanged, editChanged);
        QCOMPARE(Screen().AddChanged, addChanged);
    }

    // Each row gives the quiz file's bytes before and after one change. The row number selects the
    // list row for a correction or deletion and is -1 for an addition; the fields are the six
    // typed values.
    void fileAfterEachChange_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("add") << kQuiz << "add" << -1 << kNewQuestion << kQuiz + kNewLine;
        // The missing line end is supplied before the new line: the file becomes
        // "Q_a_b_c_d_1_\r\n" followed by kNewLine.
        QTest::newRow("add to a file whose last line has no line end")
            << QByteArray("Q_a_b_c_d_1_") << "add" << -1 << kNewQuestion << "Q_a_b_c_d_1_\r\n" + kNewLine;
        // Each line break inside a field, LF or CR LF alike, becomes a single blank:
        // "Two\nlines\r\nhere" is written as "Two lines here".
        QTest::newRow("line breaks become blanks")
            << kQuiz << "add" << -1 << QStringList{"Two\nlines\r\nhere", "a\nb", "c", "d", "e", "2"}
            << kQuiz + "Two lines here_a b_c_d_e_2_\r\n";
        // A correction or a deletion writes every row anew: the odd number stays as stored.
        QTest::newRow("correct a question")
            << kQuiz << "edit" << 0 << QStringList{"Which planet is\nred?", "Mars", "Venus", "Earth", "Saturn", "1"}
            << QByteArray("Which planet is red?_Mars_Venus_Earth_Saturn_1_\r\nOdd one_a_b_c_d_12_\r\n Blanks stay _ a _b _ c_d_4_\r\n");
        QTest::newRow("delete a question") << kQuiz << "delete" << 0 << QStringList()
                                           << QByteArray("Odd one_a_b_c_d_12_\r\n Blanks stay _ a _b _ c_d_4_\r\n");
        // Deleting the only question leaves an empty file, without a lone line end.
        QTest::newRow("delete the only question") << QByteArray("Q_a_b_c_d_1_\r\n") << "delete" << 0 << QStringList() << QByteArray();
    }
    void fileAfterEachChange() {
        QFETCH(QByteArray, before);
        QFETCH(QString, change);
        QFETCH(int, row);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, after);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, before));
        if (change == QLatin1String("add")) {
            Fill(env, kAddBoxes, fields);
            env.Click(Screen(), "cmdAdd");
            // A successful add empties the Add boxes.
            QCOMPARE(Texts(env, kAddBoxes), QStringList(6));
        } else if (change == QLatin1String("edit")) {
            env.DoubleClickRow(Screen(), "lvwList", row);
            Fill(env, kEditBoxes, fields);
            env.Click(Screen(), "cmdSave");
            // A successful save empties the Edit boxes.
            QCOMPARE(Texts(env, kEditBoxes), QStringList(6));
        } else {
            // The question is the row's first "|" section; the confirmation prompt must name it.
            const QString question = env.Rows(Screen(), "lvwList").value(row).section(QLatin1Char('|'), 0, 0);
            env.ClickRow(Screen(), "lvwList", row);
            env.dialogs().QueueAnswer(rt::vbYes);
            env.Click(Screen(), "cmdDelete");
            QCOMPARE(env.Prompts(), QStringList{"Are you sure you want to delete the question '" + question + "' from the list?"});
            // The low three bits of a box's style choose its buttons; here they must be Yes and
            // No.
            QCOMPARE(env.dialogs().boxes.first().style & 7, int(rt::vbYesNo));
            env.dialogs().Clear();
        }
        // No box is left over after the change itself.
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), after);
        // The list mirrors the file.
        QStringList rows;
        // Each line of the expected file is split and composed again by the editor's own
        // functions, so the comparison uses the same form of a line as the shown rows.
        for (const QString& line : rt::SplitLines(after)) rows << lists::ComposeQuizLine(*lists::SplitQuizLineForEditor(line));
        QStringList shown;
        for (const QString& r : env.Rows(Screen(), "lvwList")) {
            const QStringList f = r.split(QLatin1Char('|'));
            // A shown row turned back into a quiz line: question, four answers, then the number of
            // the correct answer.
            shown << lists::ComposeQuizLine({f[0], {f[1], f[2], f[3], f[4]}, f[5]});
        }
        QCOMPARE(shown, rows);
    }

    // Loads row 2 by double-click, then selects row 1 by a single click. The prompt names the
    // selected question, "Odd one", not the loaded one, and answering No leaves both the file and
    // the list unchanged.
    void deleteAsksByTheQuestion() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        env.DoubleClickRow(Screen(), "lvwList", 2);
        env.ClickRow(Screen(), "lvwList", 1);
        env.dialogs().QueueAnswer(rt::vbNo);
        env.Click(Screen(), "cmdDelete");
        QCOMPARE(env.Prompts(), QStringList{"Are you sure you want to delete the question 'Odd one' from the list?"});
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), kQuiz);
        QCOMPARE(env.Rows(Screen(), "lvwList"), kRows);
    }

    // The number 12 loads into Edit as stored and is refused only when the question is saved. The
    // file stays as it was, and the question stays loaded with 12 so it can be corrected.
    void anOddNumberIsRefusedOnlyWhenSaved() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        env.DoubleClickRow(Screen(), "lvwList", 1);
        QCOMPARE(Texts(env, kEditBoxes), (QStringList{"Odd one", "a", "b", "c", "d", "12"}));
        env.Click(Screen(), "cmdSave");
        QCOMPARE(env.Prompts(), QStringList{"The number of the correct answer must be 1,2,3 or 4. "});
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), kQuiz);
        QVERIFY(Screen().EditLoaded);
        QCOMPARE(env.Text(Screen(), "txtECorrect"), QStringLiteral("12"));
    }

    // Columns: the button that leaves the screen, the steps before it, and the answer queued for
    // "Save Changes?" (0 when no box is expected). Then the messages expected after that question,
    // whether the screen unloads, and the file's bytes at the end.
    void saveChanges_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("nothing typed") << "cmdMenu" << QStringList() << 0 << QStringList() << true << kQuiz;
        QTest::newRow("a double-click only") << "cmdBack" << QStringList{"double-click"} << 0 << QStringList() << true << kQuiz;
        // Typing that was later emptied counts as no change, so leaving asks nothing.
        QTest::newRow("typing the user took back") << "cmdBack" << QStringList{"type in Add", "empty Add"} << 0 << QStringList()
                                                   << true << kQuiz;
        // A deletion is written when it is made, so leaving asks nothing and the file has already
        // lost its first line.
        QTest::newRow("after a deletion") << "cmdBack" << QStringList{"double-click", "delete"} << 0 << QStringList() << true
                                          << kQuiz.mid(kQuiz.indexOf('\n') + 1);
        // Edit was typed in without a question loaded: Yes brings the double-click message, and
        // the screen stays open.
        QTest::newRow("typing in Edit without a double-click, Yes")
            << "cmdBack" << QStringList{"type in Edit"} << int(rt::vbYes)
            << QStringList{"You need to double click on a question from the list before you can edit it. "} << false << kQuiz;
        // A correction of 5 beside a good add, answered Yes: the add is written, the refusal
        // message follows, and the screen stays open.
        QTest::newRow("a refused edit and a good add, Yes")
            << "cmdMenu" << QStringList{"double-click", "type a refused correction", "fill Add"} << int(rt::vbYes)
            << QStringList{"The number of the correct answer must be 1,2,3 or 4. "} << false << kQuiz + kNewLine;
        QTest::newRow("a good edit and a good add, Yes")
            << "cmdBack" << QStringList{"double-click", "type in Edit", "fill Add"} << int(rt::vbYes) << QStringList() << true
            << QByteArray("Which planet is red?_Mars_Venus_Mercury_Jupiter_1_\r\nOdd one_a_b_c_d_12_\r\n"
                          " Blanks stay _ a _b _ c_d_4_\r\n") + kNewLine;
        QTest::newRow("No") << "cmdBack" << QStringList{"double-click", "type in Edit", "fill Add"} << int(rt::vbNo)
                            << QStringList() << true << kQuiz;
        // Cancel keeps the screen open and writes nothing.
        QTest::newRow("Cancel") << "cmdMenu" << QStringList{"type in Add"} << int(rt::vbCancel) << QStringList() << false << kQuiz;
    }
    // Runs the steps, clears the boxes they raised, queues the answer and clicks the leaving
    // button. It then compares the prompts, the file and whether the screen unloaded.
    void saveChanges() {
        QFETCH(QString, button);
        QFETCH(QStringList, steps);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, leaves);
        QFETCH(QByteArray, file);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        for (const QString& step : steps) Do(env, step);
        // The boxes raised by the steps, such as the delete confirmation, are cleared so only the
        // prompts from leaving are compared.
        env.dialogs().Clear();
        if (answer) env.dialogs().QueueAnswer(answer);
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.Prompts(), answer ? QStringList{"Save Changes?"} + messages : QStringList());
        if (answer) QCOMPARE(env.dialogs().boxes.first().style & 7, int(rt::vbYesNoCancel));
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), file);
        QCOMPARE(Screen().IsLoaded(), !leaves);
        if (!leaves) {
            // A refused edit beside a good add: the add is made, and the refused correction stays
            // loaded in the Edit frame, to be put right and saved.
            if (steps.contains(QStringLiteral("fill Add"))) {
                QCOMPARE(Texts(env, kEditBoxes), (QStringList{"Which planet is red?", "Mars", "Venus", "Earth", "Jupiter", "5"}));
                QVERIFY(Screen().EditLoaded);
                QCOMPARE(Texts(env, kAddBoxes), QStringList(6));
            }
            return;
        }
        // Back leads to the list editor with the list type "Quiz"; Menu leads to the first menu.
        if (button == QLatin1String("cmdBack")) {
            QVERIFY(frmEdit::Instance().IsLoaded());
            QCOMPARE(frmEdit::Instance().ListType, QStringLiteral("Quiz"));
        } else {
            QVERIFY(frmMenu1::Instance().IsLoaded());
        }
        // The next showing starts afresh.
        QVERIFY(OpenOn(env, kQuiz));
        QVERIFY(!Screen().EditLoaded && !Screen().EditChanged && !Screen().AddChanged);
        QCOMPARE(env.Rows(Screen(), "lvwList"), kRows);
    }

    void anInterruptedWriteLeavesTheFileWhole_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("locked");  // the folder refuses new files: the quiz is written in place
        QTest::newRow("correction") << "edit" << false;
        QTest::newRow("deletion") << "delete" << false;
        QTest::newRow("addition") << "add" << false;
        QTest::newRow("correction in a folder refusing new files") << "edit" << true;
    }
    // Each change hits a file size limit part way through its write. The test then checks that the
    // file, the folder's file count, the list and the typed text all stay as they were, with a
    // problem report shown.
    void anInterruptedWriteLeavesTheFileWhole() {
        QFETCH(QString, change);
        QFETCH(bool, locked);
        AuthoringEnv env;
        QByteArray quiz;
        // Twenty lines of 23 or 24 bytes, 470 bytes in all, which is well over the 256-byte limit.
        for (int i = 0; i < 20; ++i) quiz += "Question " + QByteArray::number(i) + "_a_b_c_d_1_\r\n";
        QVERIFY(OpenOn(env, quiz));
        const QStringList rows = env.Rows(Screen(), "lvwList");
        if (change == QLatin1String("edit")) {
            env.DoubleClickRow(Screen(), "lvwList", 3);
            env.Type(Screen(), "txtEAnsw0", QStringLiteral("a longer answer"));
        } else if (change == QLatin1String("delete")) {
            env.ClickRow(Screen(), "lvwList", 3);
        } else {
            Fill(env, kAddBoxes, kNewQuestion);
        }
        {
            std::optional<FolderRefusingNewFiles> folder;
            if (locked) {
                folder.emplace(env.Path(QStringLiteral("QList")));
                QVERIFY(folder->Holds());
            }
            // The quiz is longer than 256 bytes; an added question, or the longer quiz written in
            // place, gets 5 bytes past the quiz's end (as far as "Which").
            const FileSizeLimit full(change == QLatin1String("add") || locked ? quiz.size() + 5 : 256);
            QVERIFY(full.Set());
            env.Click(Screen(), change == QLatin1String("edit") ? "cmdSave" : change == QLatin1String("delete") ? "cmdDelete" : "cmdAdd");
        }
        // The last prompt is the problem report for a path or file access error.
        QVERIFY(IsProblemReport(env.Prompts().last(), rt::errPathFileAccess));
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), quiz);
        // Hidden files are counted too, so a partly written file left behind would change the
        // count of five.
        QCOMPARE(QDir(env.Path(QStringLiteral("QList"))).entryList(QDir::Files | QDir::Hidden).size(), 5);
        QCOMPARE(env.Rows(Screen(), "lvwList"), rows);
        // The typed correction stays in its box, so the user can try again.
        if (change == QLatin1String("edit")) QCOMPARE(env.Text(Screen(), "txtEAnsw0"), QStringLiteral("a longer answer"));
        if (change == QLatin1String("add")) QCOMPARE(Texts(env, kAddBoxes), kNewQuestion);
    }

    // A quiz with an unreadable line opens with the readable lines before it. Corrections and
    // deletions are refused because writing the quiz anew would lose the later lines, but adding
    // still appends.
    void aPartlyReadableQuizIsNeverWrittenAnew() {
        AuthoringEnv env;
        // The second line lost its last "_" (an import from elsewhere); the third is fine.
        const QByteArray quiz("First_a_b_c_d_1_\r\nBroken_a_b_c_d_2\r\nThird_a_b_c_d_3_\r\n");
        QVERIFY(OpenOn(env, quiz));
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errInvalidArgument));
        QVERIFY(env.Prompts().first().contains(QStringLiteral("Line 2 of the quiz \"Planets\" cannot be read")));
        QCOMPARE(env.Rows(Screen(), "lvwList"), QStringList{"First|a|b|c|d|1"});

        // A correction and a deletion would lose the lines after the fault: refused.
        env.dialogs().Clear();
        env.DoubleClickRow(Screen(), "lvwList", 0);
        env.Type(Screen(), "txtEAnsw0", QStringLiteral("A"));
        env.Click(Screen(), "cmdSave");
        env.dialogs().QueueAnswer(rt::vbYes);
        env.Click(Screen(), "cmdDelete");
        // Two boxes: one refusing the save, one refusing the deletion that was answered Yes.
        QCOMPARE(env.dialogs().Count(), 2);
        for (const QString& prompt : env.Prompts()) {
            QVERIFY(IsProblemReport(prompt, rt::errPathFileAccess));
            QVERIFY(prompt.contains(QStringLiteral("so the quiz is not written anew")));
        }
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), quiz);
        QCOMPARE(env.Rows(Screen(), "lvwList"), QStringList{"First|a|b|c|d|1"});
        QCOMPARE(env.Text(Screen(), "txtEAnsw0"), QStringLiteral("A"));

        // Adding still works, after every line already there.
        env.dialogs().Clear();
        Fill(env, kAddBoxes, kNewQuestion);
        env.Click(Screen(), "cmdAdd");
        QCOMPARE(env.dialogs().Count(), 0);
        // The new line goes after the broken line and the third line, which were never shown.
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), quiz + kNewLine);
        QCOMPARE(env.Rows(Screen(), "lvwList").size(), 2);
    }

    void nothingSelected_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("double-click in an empty list") << "double-click";
        QTest::newRow("delete in an empty list") << "delete";
    }
    // An empty quiz: a double-click below the rows and a click on Delete each bring one "object
    // not set" report, load nothing and leave the file empty.
    void nothingSelected() {
        QFETCH(QString, action);
        AuthoringEnv env;
        QVERIFY(OpenOn(env, QByteArray()));
        if (action == QLatin1String("delete")) env.Click(Screen(), "cmdDelete");
        else env.DoubleClickRow(Screen(), "lvwList", -1);
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errObjectNotSet));
        QVERIFY(!Screen().EditLoaded);
        QCOMPARE(env.ReadFile(QStringLiteral("QList/Planets")), QByteArray());
    }

    // With the quiz missing, opening brings a file-not-found report, unloads the screen and
    // activates the list editor with the list type "Quiz".
    void aQuizGoneBeforeTheScreenOpens() {
        AuthoringEnv env;
        Screen().QuizName = QStringLiteral("Not there");
        Screen().Show();
        QVERIFY(env.Until([] { return frmEdit::Exists() && rt::Form::ActiveForm() == &frmEdit::Instance(); }));
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errFileNotFound));
        QVERIFY(!Screen().IsLoaded());
        QCOMPARE(frmEdit::Instance().ListType, QStringLiteral("Quiz"));
    }

    // Help opens the screen's own topic; leaving the screen with Back closes all help windows
    // once.
    void help() {
        AuthoringEnv env;
        QVERIFY(OpenOn(env, kQuiz));
        env.Click(Screen(), "cmdHelp");
        QCOMPARE(env.help->topics, QStringList{"Edit a Quiz.htm"});
        env.Click(Screen(), "cmdBack");
        QCOMPARE(env.help->closeAlls, 1);
    }
};

QTEST_MAIN(TestEditQuiz)
#include "tst_editquiz.moc"
