// Creating a spelling list: adding words with their collected messages, deleting a row, saving
// the file byte for byte with the name and overwrite questions, failures that keep the list,
// leaving with and without "Save list?", Merlin's test buttons, and the column widths.
#include "AuthoringFixture.h"
#include "FileLimits.h"
#include "authoring/Authoring.h"
#include "authoring/TestPronunciation.h"
#include "authoring/frmList.h"
#include "authoring/frmSpelling1.h"
#include "game/frmChooseList1.h"
#include "lists/ListFiles.h"
#include "runtime/Dialogs.h"
#include "shell/frmMenu1.h"
#include <QDir>

namespace {

// Returns the screen's single instance, which the helpers and tests share with AuthoringEnv.
frmSpelling1& Screen() { return frmSpelling1::Instance(); }

// Types the spelling and the pronunciation, which may be empty, then clicks Command1, the button
// that adds the word to the list.
void AddWord(AuthoringEnv& env, const QString& word, const QString& pronunciation) {
    env.Type(Screen(), "txtNew", word);
    env.Type(Screen(), "txtPronounce", pronunciation);
    env.Click(Screen(), "Command1");
}

// The screen with a name and rows, none of them saved yet.
void Prepare(AuthoringEnv& env, const QString& name, const QList<QPair<QString, QString>>& words) {
    // A failed Open only warns, leaving the later comparisons to fail.
    if (!env.Open(Screen())) qWarning("the screen did not open");
    env.Type(Screen(), "txtName", name);
    for (const auto& w : words) AddWord(env, w.first, w.second);
}

// Three words: one with no pronunciation, one with a pronunciation, and one with blanks at both
// ends and doubled inside that must survive saving.
const QList<QPair<QString, QString>> kWords = {{"dog", ""}, {"colour", "culler"}, {" two  words ", " said so "}};
// A line holds just the word when the pronunciation is empty, and otherwise the word, an
// underscore and the pronunciation, with no trailing underscore; every line ends with CR LF.
const QByteArray kBytes("dog\r\ncolour_culler\r\n two  words _ said so \r\n");

}  // namespace

class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    // Checks the maximized window, the title and headings, that the seven step controls sit inside
    // Frame1, the starting focus, and the full tab order.
    void screenAsDesigned() {
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        QWidget* w = Screen().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Create a Spell List"));
        QVERIFY(w->isMaximized());
        QCOMPARE(env.Text(Screen(), "lblHead"), QStringLiteral("Create a New Spelling List"));
        auto* list = Screen().Control<QTreeWidget>(QStringLiteral("List1"));
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("Spell this way"));
        QCOMPARE(list->headerItem()->text(1), QStringLiteral("Say it this way"));
        // The steps lie in Frame1, where Merlin's place is measured from.
        for (const char* name : {"txtName", "txtNew", "cmdTestit", "txtPronounce", "cmdTest", "Command1", "Command3"})
            QCOMPARE(Screen().Control<QWidget>(QLatin1String(name))->parentWidget()->objectName(), QStringLiteral("Frame1"));
        // The focus starts in the name box and the tab order follows the steps.
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtName")); }));
        QStringList order;
        QWidget* at = Screen().Control<QWidget>(QStringLiteral("txtName"));
        // Walks the focus chain from the name box, skipping widgets that take no tab focus and
        // Qt's internal widgets named with "qt_", and records 13 stops; the for step moves past
        // each recorded widget before the next search.
        for (int i = 0; i < 13; ++i, at = at->nextInFocusChain()) {
            while (!(at->focusPolicy() & Qt::TabFocus) || at->objectName().startsWith(QLatin1String("qt_")))
                at = at->nextInFocusChain();
            order << at->objectName();
        }
        QCOMPARE(order, (QStringList{"txtName", "txtNew", "cmdTestit", "txtPronounce", "cmdTest", "Command1", "Command3",
                                     "Command2", "Command4", "List1", "cmdBack", "cmdHelp", "Command5"}));
    }

    void addToList_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("pronunciation");
        QTest::addColumn<QString>("message");  // "" when the word is added
        // When both boxes are empty only the spelling is reported, because an empty pronunciation
        // is allowed.
        QTest::newRow("both empty") << "" << "" << "Please enter the spelling for the word. ";
        // Both boxes are checked in one pass, so an empty word and an underscore in the
        // pronunciation give two messages joined into one prompt.
        QTest::newRow("empty word, underscore in the pronunciation")
            << "" << "cul_ler"
            << "Please enter the spelling for the word. The pronunciation for the word cannot contain an underscore. ";
        QTest::newRow("underscore in the word") << "col_our" << "culler"
                                                << "The spelling for the word cannot contain an underscore. ";
        // Only one character is named in the message: ł, the first in the word.
        QTest::newRow("a character the file cannot hold")
            << QString::fromUtf8("łódź") << "wootch"
            << QString::fromUtf8("The character \"ł\" cannot be stored in a list. Please use another character. ");
        QTest::newRow("in the pronunciation too") << "sushi" << QString::fromUtf8("すし")
                                                  << QString::fromUtf8("The character \"す\" cannot be stored in a list. "
                                                                       "Please use another character. ");
        // Any line break, whether LF alone or CR LF, is refused here, whereas the quiz screen
        // turns line breaks into blanks.
        QTest::newRow("pasted lines") << "apple\nbanana\ncherry" << ""
                                      << "A list entry cannot contain a line break. ";
        QTest::newRow("a line break in the pronunciation") << "apple" << "ap\r\npull"
                                                           << "A list entry cannot contain a line break. ";
        // The rows below are accepted: no pronunciation, a word made only of blanks, and letters
        // such as é and €.
        QTest::newRow("no pronunciation") << "dog" << "" << "";
        QTest::newRow("blanks are a word") << "   " << "" << "";
        QTest::newRow("Windows-1252 letters") << QString::fromUtf8("café") << QString::fromUtf8("kaffay €") << "";
    }
    void addToList() {
        QFETCH(QString, word);
        QFETCH(QString, pronunciation);
        QFETCH(QString, message);
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Pets"), {{"cat", "kat"}});
        // ListChanged is reset after the first word so that the test shows whether this add, and
        // only this add, sets it.
        Screen().ListChanged = false;
        AddWord(env, word, pronunciation);
        // A refusal shows one OK-only prompt, keeps only the first row, leaves both boxes as
        // typed, and does not set ListChanged.
        if (!message.isEmpty()) {
            QCOMPARE(env.Prompts(), QStringList{message});
            QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
            QCOMPARE(env.Rows(Screen(), "List1"), QStringList{"cat|kat"});
            QCOMPARE(env.Text(Screen(), "txtNew"), word);
            QCOMPARE(env.Text(Screen(), "txtPronounce"), pronunciation);
            QVERIFY(!Screen().ListChanged);
            return;
        }
        QCOMPARE(env.dialogs().Count(), 0);
        // An accepted word becomes a row of spelling and pronunciation joined with '|', even when
        // the pronunciation is empty.
        QCOMPARE(env.Rows(Screen(), "List1"), (QStringList{"cat|kat", word + QLatin1Char('|') + pronunciation}));
        QCOMPARE(Screen().NewItem->text(0), word);
        QVERIFY(Screen().ListChanged);
        QCOMPARE(env.Text(Screen(), "txtNew"), QString());
        QCOMPARE(env.Text(Screen(), "txtPronounce"), QString());
        QCOMPARE(env.Text(Screen(), "txtName"), QStringLiteral("Pets"));
        // After an add, focus goes back to the spelling box for the next word, while the name is
        // kept.
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtNew")); }));
    }

    // Saving writes kBytes, clears ListChanged and keeps the rows and the name, so the same list
    // can grow and be saved again.
    void saveWritesTheListAndKeepsTheRows() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Pets"), kWords);
        env.Click(Screen(), "Command3");
        QCOMPARE(env.Prompts(), QStringList{"Your list has been saved."});
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kBytes);
        QVERIFY(!Screen().ListChanged);
        QCOMPARE(env.Rows(Screen(), "List1").size(), 3);
        QCOMPARE(env.Text(Screen(), "txtName"), QStringLiteral("Pets"));

        // The list can grow and be saved again, after the overwrite question.
        AddWord(env, QStringLiteral("cat"), QString());
        // Clearing the log makes the second save's overwrite question the first prompt recorded.
        env.dialogs().Clear();
        env.Click(Screen(), "Command3");
        QCOMPARE(env.Prompts(), (QStringList{"There is already a list called Pets. Do you want to overwrite it with this list?",
                                             "Your list has been saved."}));
        // The second save rewrites the whole file: the three earlier lines followed by the new
        // "cat" line.
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kBytes + "cat\r\n");

        // The game's chooser lists it, and the game reads the words back as they were added.
        Common::GameType = QStringLiteral("Spelling");
        QVERIFY(env.Open(frmChooseList1::Instance()));
        auto* files = frmChooseList1::Instance().Control<platform::FileListBox>(QStringLiteral("File2"));
        QStringList names;
        for (int i = 0; i < files->ListCount(); ++i) names << files->List(i);
        QVERIFY(names.contains(QStringLiteral("Pets")));
        const QStringList lines = lists::ReadListFile(lists::ListPath(lists::ListKind::Spelling, QStringLiteral("Pets")));
        QCOMPARE(lists::SplitSpellingLine(lines.at(2)).word, QStringLiteral(" two  words "));
        QCOMPARE(lists::SplitSpellingLine(lines.at(2)).pronunciation, QStringLiteral(" said so "));
    }

    // An empty spelling list still creates its file, and the file holds zero bytes.
    void anEmptyListIsAnEmptyFile() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Nothing yet"), {});
        env.Click(Screen(), "Command3");
        QCOMPARE(env.Prompts(), QStringList{"Your list has been saved."});
        QVERIFY(QFileInfo::exists(env.Path(QStringLiteral("Lists/Nothing yet"))));
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Nothing yet")), QByteArray());
    }

    // A name made only of blanks counts as empty; names with file-name characters, the dot names,
    // and a path climbing out of Lists get the shared file-name message.
    void namesThatCannotBeSaved_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("Please enter a name for this Quiz list");
        const QString refused = QString::fromLatin1(authoring::FileNameMessage);
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("blanks") << "   " << empty;
        for (const char* name : {"a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", ".", "..", "../Set"})
            QTest::newRow(name) << name << refused;
    }
    void namesThatCannotBeSaved() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        AuthoringEnv env;
        // The Lists folder and the Set file beside it are recorded first, so a refused name,
        // "../Set" included, is shown to write nowhere.
        const QStringList before = QDir(env.Path(QStringLiteral("Lists"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray set = env.ReadFile(QStringLiteral("Set"));
        Prepare(env, name, kWords);
        env.Click(Screen(), "Command3");
        QCOMPARE(env.Prompts(), QStringList{message});
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(env.ReadFile(QStringLiteral("Set")), set);
        // After a refusal the rows stay unsaved, ListChanged stays set, and focus returns to the
        // name box.
        QVERIFY(Screen().ListChanged);
        QVERIFY(env.Until([] { return QApplication::focusWidget() == Screen().Control<QWidget>(QStringLiteral("txtName")); }));
        QCOMPARE(env.Text(Screen(), "txtName"), name);  // the name is not changed for the user
    }

    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(rt::vbYes);
        QTest::newRow("No") << int(rt::vbNo);
    }
    // The fixture holds Lists/Animals; the name "animals" matches it regardless of letter case,
    // the question quotes the name as typed, and Yes rewrites the existing file without creating a
    // lower-case one.
    void overwriteQuestion() {
        QFETCH(int, answer);
        AuthoringEnv env;
        const QByteArray old = env.ReadFile(QStringLiteral("Lists/Animals"));
        // Names that differ only in letter case are the same list.
        Prepare(env, QStringLiteral("animals"), kWords);
        env.dialogs().QueueAnswer(answer);
        env.Click(Screen(), "Command3");
        const ScriptedDialogs::Box question = env.dialogs().boxes.first();
        QCOMPARE(question.prompt,
                 QStringLiteral("There is already a list called animals. Do you want to overwrite it with this list?"));
        QCOMPARE(question.title, QStringLiteral("List Already Exists"));
        // Masking with 7 keeps only the low bits of the style, so the check is that the buttons
        // are Yes and No, whatever other style bits are set.
        QCOMPARE(question.style & 7, int(rt::vbYesNo));
        const bool yes = answer == rt::vbYes;
        // Yes is followed by the saved message, giving two boxes; No stops at the question.
        QCOMPARE(env.dialogs().Count(), yes ? 2 : 1);
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Animals")), yes ? kBytes : old);
        QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Lists/animals"))));
        QCOMPARE(Screen().ListChanged, !yes);
    }

    void failedSavesKeepTheRows_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("error");
        QTest::newRow("no Lists folder") << "folder" << int(rt::errPathNotFound);
        QTest::newRow("the disk fills up part way") << "disk" << int(rt::errPathFileAccess);
    }
    void failedSavesKeepTheRows() {
        QFETCH(QString, failure);
        QFETCH(int, error);
        AuthoringEnv env;
        const QByteArray old = env.ReadFile(QStringLiteral("Lists/Animals"));
        QList<QPair<QString, QString>> words;
        // Each line such as "elephant0_ellefant" plus CR LF takes at least 20 bytes, so 40 rows
        // make at least 800 bytes, well above the 256-byte limit used below.
        for (int i = 0; i < 40; ++i) words << qMakePair(QStringLiteral("elephant%1").arg(i), QStringLiteral("ellefant"));
        Prepare(env, QStringLiteral("Animals"), words);
        if (failure == QLatin1String("folder")) {
            QVERIFY(QDir(env.Path(QStringLiteral("Lists"))).removeRecursively());
            env.Click(Screen(), "Command3");
        } else {
            const FileSizeLimit full(256);  // the new list is longer than this
            QVERIFY(full.Set());
            env.Click(Screen(), "Command3");
        }
        const QStringList prompts = env.Prompts();
        // With the folder removed there is no existing file to ask about, so the problem report is
        // the only prompt.
        QCOMPARE(prompts.size(), failure == QLatin1String("folder") ? 1 : 2);  // the overwrite question first
        QVERIFY(IsProblemReport(prompts.last(), error));
        if (failure == QLatin1String("folder")) {
            QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Lists"))));  // not created
        } else {
            // The old file is unchanged, and the folder still holds four files counting hidden
            // ones, so a failed write leaves no extra file.
            QCOMPARE(env.ReadFile(QStringLiteral("Lists/Animals")), old);
            QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList(QDir::Files | QDir::Hidden).size(), 4);
        }
        // Both failures keep all 40 rows and the changed flag, so nothing typed is lost.
        QCOMPARE(env.Rows(Screen(), "List1").size(), 40);
        QVERIFY(Screen().ListChanged);

        // So Back asks, and stays when the save fails again.
        env.dialogs().Clear();
        // Yes to "Save list?" retries the save; in the disk case No to the overwrite question
        // keeps the old list, and either way the screen stays loaded.
        env.dialogs().QueueAnswer(rt::vbYes);
        if (failure == QLatin1String("disk")) env.dialogs().QueueAnswer(rt::vbNo);  // keep the old list
        env.Click(Screen(), "cmdBack");
        QCOMPARE(env.Prompts().first(), QStringLiteral("Save list?"));
        QVERIFY(Screen().IsLoaded());
    }

    // When changed is false, ListChanged is cleared after the words are added; Yes saves and then
    // leaves, No leaves without a file, and Cancel stays, and so does Yes when the name is empty.
    void leaving_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<bool>("saved");
        const QString saved = QStringLiteral("Your list has been saved.");
        for (const char* b : {"cmdBack", "Command4"}) {
            QTest::addRow("%s unchanged", b) << b << "Pets" << false << QList<int>() << QStringList() << true << false;
            QTest::addRow("%s Yes", b) << b << "Pets" << true << QList<int>{rt::vbYes} << QStringList{"Save list?", saved} << true << true;
            QTest::addRow("%s No", b) << b << "Pets" << true << QList<int>{rt::vbNo} << QStringList{"Save list?"} << true << false;
            QTest::addRow("%s Cancel", b) << b << "Pets" << true << QList<int>{rt::vbCancel} << QStringList{"Save list?"} << false
                                          << false;
        }
        QTest::newRow("Yes with an empty name stays")
            << "cmdBack" << "" << true << QList<int>{rt::vbYes} << QStringList{"Save list?", "Please enter a name for this Quiz list"}
            << false << false;
    }
    void leaving() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(bool, changed);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, prompts);
        QFETCH(bool, leaves);
        QFETCH(bool, saved);
        AuthoringEnv env;
        Prepare(env, name, kWords);
        // Clearing the flag stands for a list with nothing new since its last save, so no question
        // is asked.
        if (!changed) Screen().ListChanged = false;
        for (int a : answers) env.dialogs().QueueAnswer(a);
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.Prompts(), prompts);
        for (const ScriptedDialogs::Box& b : env.dialogs().boxes)
            if (b.prompt == QLatin1String("Save list?")) {
                // "Save list?" is asked with Yes, No and Cancel buttons and no title.
                QCOMPARE(b.style & 7, int(rt::vbYesNoCancel));
                QCOMPARE(b.title, QString());
            }
        QCOMPARE(frmSpelling1::Exists(), !leaves);
        rt::Form& target = button == QLatin1String("cmdBack") ? static_cast<rt::Form&>(frmList::Instance())
                                                               : static_cast<rt::Form&>(frmMenu1::Instance());
        QCOMPARE(target.IsLoaded(), leaves);
        // Lists/Pets exists only in the Yes rows, which saved before leaving.
        QCOMPARE(QFileInfo::exists(env.Path(QStringLiteral("Lists/Pets"))), saved);
    }

    void deleteWord_data() {
        QTest::addColumn<int>("select");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("rows");
        // Row 1 is "colour"; the empty pronunciation of "dog" shows as nothing after the '|'.
        QTest::newRow("Yes") << 1 << int(rt::vbYes) << QStringList{"dog|", " two  words | said so "};
        QTest::newRow("No") << 1 << int(rt::vbNo) << QStringList{"dog|", "colour|culler", " two  words | said so "};
    }
    // The list is saved before the delete, so removing a row leaves ListChanged clear and Back
    // leaves without asking, while the file still holds all three words.
    void deleteWord() {
        QFETCH(int, select);
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Pets"), kWords);
        env.Click(Screen(), "Command3");  // saved: a deletion does not count as a change
        env.dialogs().Clear();
        env.SelectRow(Screen(), "List1", select);
        env.dialogs().QueueAnswer(answer);
        env.Click(Screen(), "Command2");
        QCOMPARE(env.Prompts(), QStringList{"Are you sure you want to delete colour from the list?"});
        QCOMPARE(env.dialogs().boxes.first().style & 7, int(rt::vbYesNo));
        QCOMPARE(env.dialogs().boxes.first().title, QString());
        QCOMPARE(env.Rows(Screen(), "List1"), rows);
        QVERIFY(!Screen().ListChanged);
        // Back leaves without a question; the saved file still holds the word.
        env.Click(Screen(), "cmdBack");
        QVERIFY(!frmSpelling1::Exists());
        QCOMPARE(env.ReadFile(QStringLiteral("Lists/Pets")), kBytes);
    }

    // With no row selected, Command2 shows an object-not-set problem report as the only dialog and
    // keeps all three rows.
    void deleteWordWithoutASelection() {
        AuthoringEnv env;
        Prepare(env, QStringLiteral("Pets"), kWords);
        env.SelectRow(Screen(), "List1", -1);
        env.Click(Screen(), "Command2");
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errObjectNotSet));
        QCOMPARE(env.Rows(Screen(), "List1").size(), 3);
    }

    // The first cmdTest shows Merlin, moves him to the create-screen placement, speaks the long
    // hint, then speaks using the agent's Map tag with the pronunciation box's text as the first
    // value and the spelling as the second.
    void firstTestBringsMerlinToTheWordBox() {
        AuthoringEnv env;
        // Arriving from the maintenance menu, whose end let go of the shared references.
        Prepare(env, QStringLiteral("Pets"), {});
        env.Type(Screen(), "txtNew", QStringLiteral("colour"));
        env.Type(Screen(), "txtPronounce", QStringLiteral("culler"));
        env.Click(Screen(), "cmdTest");
        const QPoint place = authoring::PlacementOf(authoring::Placement::CreateScreen, Screen());
        QCOMPARE(env.MerlinActions(),
                 (QStringList{"Merlin.Show()", QStringLiteral("Merlin.MoveTo(%1,%2)").arg(place.x()).arg(place.y()),
                              QStringLiteral("Merlin.Speak(") + authoring::LongHint + QLatin1Char(')'),
                              "Merlin.Speak(\\Map=\"culler\"=\"colour\"\\)"}));
        // The first test also makes Common::AgentCtl the screen's Agent1.
        QCOMPARE(Common::AgentCtl, Screen().Agent1());
        env.agents().ClearLog();
        env.Click(Screen(), "cmdTestit");
        // The second test logs a single Speak, so showing, moving and the hint come only with the
        // first; cmdTestit puts the spelling in both Map values, and the bubble text ends with a
        // full stop.
        QCOMPARE(env.MerlinActions(), QStringList{"Merlin.Speak(\\Map=\"colour\"=\"colour\"\\.)"});
        // Testing touches neither the boxes nor the list.
        QCOMPARE(env.Text(Screen(), "txtNew"), QStringLiteral("colour"));
        QVERIFY(env.Rows(Screen(), "List1").isEmpty());
    }

    // When Merlin.Speak fails, the soundcard report is the only prompt, and the screen unloads to
    // the main menu without asking "Save list?", so the unsaved words are not written.
    void failedSpeechLeavesWithoutTheSaveQuestion() {
        AuthoringEnv env;
        env.agents().FailAutomatically(QStringLiteral("Merlin.Speak"));
        Prepare(env, QStringLiteral("Pets"), kWords);
        env.Type(Screen(), "txtNew", QStringLiteral("colour"));
        env.Click(Screen(), "cmdTestit");
        QCOMPARE(env.Prompts(), QStringList{QString::fromLatin1(Common::SoundcardReportText)});
        QVERIFY(!frmSpelling1::Exists());
        QVERIFY(frmMenu1::Instance().IsLoaded());
        QVERIFY(!QFileInfo::exists(env.Path(QStringLiteral("Lists/Pets"))));
    }

    void helpTopics_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("topic");
        QTest::newRow("Help") << "cmdHelp" << "Add a New Spelling List.htm";
        QTest::newRow("Tips") << "Command5" << "Tips on Pronunciation.htm";
    }
    // Each button opens its own topic, and unloading the screen closes all help windows exactly
    // once.
    void helpTopics() {
        QFETCH(QString, button);
        QFETCH(QString, topic);
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.help->topics, QStringList{topic});
        Screen().Unload();
        QCOMPARE(env.help->closeAlls, 1);
    }

    // At both window sizes each of the two columns is half the list's width, rounded down; for
    // example, a list 1001 pixels wide gives 500 for each column.
    void columnsShareTheListsWidth() {
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        QWidget* w = Screen().Window();
        auto* list = Screen().Control<QTreeWidget>(QStringLiteral("List1"));
        for (const QSize& size : {QSize(1024, 768), QSize(1280, 700)}) {
            w->resize(size);
            // Settle lets the resize reach the list before its widths are read.
            env.Settle();
            QCOMPARE(list->columnWidth(0), list->width() / 2);
            QCOMPARE(list->columnWidth(1), list->width() / 2);
        }
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
