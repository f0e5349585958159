// The maintenance menu, the chooser of a list to edit and the delete screen: the way in from
// the main menu, the buttons and the order in which they set ListType, the folders listed, the
// messages, the deletion, the help topics and the release of the shared character references.
#include "AuthoringFixture.h"
#include "authoring/Authoring.h"
#include "authoring/frmDelete.h"
#include "authoring/frmEdit.h"
#include "authoring/frmEditQuiz.h"
#include "authoring/frmEditSpell.h"
#include "authoring/frmExpList.h"
#include "authoring/frmImpList.h"
#include "authoring/frmList.h"
#include "authoring/frmQuiz1.h"
#include "authoring/frmSpelling1.h"
#include "runtime/Dialogs.h"
#include "runtime/Paths.h"
#include "shell/frmMenu1.h"
#include <QDir>
#include <QToolButton>

namespace {

// FormNamed maps a screen name from the data tables to its singleton form. Any unmatched name,
// including "frmMenu1", falls through to the main menu, so a misspelt target row would quietly
// check the main menu instead.
rt::Form* FormNamed(const QString& name) {
    if (name == QLatin1String("frmList")) return &frmList::Instance();
    if (name == QLatin1String("frmEdit")) return &frmEdit::Instance();
    if (name == QLatin1String("frmDelete")) return &frmDelete::Instance();
    if (name == QLatin1String("frmSpelling1")) return &frmSpelling1::Instance();
    if (name == QLatin1String("frmQuiz1")) return &frmQuiz1::Instance();
    if (name == QLatin1String("frmEditSpell")) return &frmEditSpell::Instance();
    if (name == QLatin1String("frmEditQuiz")) return &frmEditQuiz::Instance();
    if (name == QLatin1String("frmExpList")) return &frmExpList::Instance();
    if (name == QLatin1String("frmImpList")) return &frmImpList::Instance();
    return &frmMenu1::Instance();
}

// The list kind a screen was told; "" for a screen that has none.
QString ListTypeOf(const QString& screen) {
    if (screen == QLatin1String("frmEdit")) return frmEdit::Instance().ListType;
    if (screen == QLatin1String("frmDelete")) return frmDelete::Instance().ListType;
    if (screen == QLatin1String("frmExpList")) return frmExpList::Instance().ListType;
    if (screen == QLatin1String("frmImpList")) return frmImpList::Instance().ListType;
    // Rows with a blank listType never call this for a comparison, so the empty result only
    // reaches the snapshot in menuButtons.
    return QString();
}

// The tests compare whole lists with QCOMPARE, so these names must match the fixture's Lists and
// QList folders name for name and in the order Listing returns them.
const QStringList kSpellingLists = {"Animals", "Colours and Shapes", "Days and Months", "Tricky Words"};
const QStringList kQuizzes = {"Animal Quiz", "Our World", "Science Quiz", "Space Quiz"};

// Opens a chooser for a kind of list, as the maintenance menu does.
rt::Form& OpenChooser(AuthoringEnv& env, const QString& screen, const QString& listType) {
    // Every screen other than frmEdit sets frmDelete's ListType. It is assigned before the form is
    // opened because the listing tests expect the folder of that kind to be shown as soon as the
    // chooser opens.
    if (screen == QLatin1String("frmEdit")) frmEdit::Instance().ListType = listType;
    else frmDelete::Instance().ListType = listType;
    rt::Form& form = *FormNamed(screen);
    // A failed activation only warns, so the test carries on and the later checks report what went
    // wrong.
    if (!env.Open(form)) qWarning("the chooser did not activate");
    return form;
}

}  // namespace

// Each slot builds its own AuthoringEnv, so every test starts from the fixture's fresh folders and
// dialogs. Each _data slot feeds rows through QFETCH to the slot of the same name.
class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    // Create on the main menu must unload the main menu and leave Maintenance active before the
    // window is inspected.
    void addOrEditListOpensTheMenu() {
        AuthoringEnv env;
        frmMenu1::Instance().Show();
        env.Settle();
        env.Click(frmMenu1::Instance(), "cmdCreate");
        QVERIFY(env.Until([] { return rt::Form::ActiveForm() == &frmList::Instance(); }));
        QVERIFY(!frmMenu1::Instance().IsLoaded());
        QWidget* w = frmList::Instance().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Maintenance"));
        QCOMPARE(env.Text(frmList::Instance(), "Label1"), QStringLiteral("Edit, Create Lists Menu"));
        const QList<QToolButton*> buttons = w->findChildren<QToolButton*>();
        // The count covers every QToolButton child. That is the 11 buttons in menuButtons_data
        // plus cmdHelp, which helpTopicsAndTheirClosing tests: 11 + 1 = 12.
        QCOMPARE(buttons.size(), 12);
        for (QToolButton* b : buttons) {
            QVERIFY(!b->icon().isNull());
            QVERIFY(b->font().bold());
            QVERIFY(b->isEnabled());
        }
        // The grid: spelling lists down the first column, quizzes down the second, help and
        // the main menu at the bottom of the third.
        const auto at = [&](const char* name) { return frmList::Instance().Control<QToolButton>(QLatin1String(name))->geometry(); };
        QCOMPARE(at("cmdNewSpell").x(), at("cmdImportSpell").x());
        QVERIFY(at("cmdNewSpell").x() < at("cmdAddQuiz").x() && at("cmdAddQuiz").x() < at("cmdHelp").x());
        QCOMPARE(at("cmdHelp").y(), at("cmdExportQuiz").y());
        // The row step is cmdEditSpell's y minus cmdNewSpell's y, and cmdMenu must sit two steps
        // below cdmDeleteSpell. For example, with a step of 50 and the delete button at y 110, the
        // main-menu button must be at 210.
        QCOMPARE(at("cmdMenu").y(), at("cdmDeleteSpell").y() + 2 * (at("cmdEditSpell").y() - at("cmdNewSpell").y()));
    }

    // Each row gives the button to click, the form that must become active, the ListType that form
    // must hold, and whether that ListType must already be set when the menu fires Unloaded.
    void menuButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("setBeforeUnload");
        QTest::newRow("Add Spelling List") << "cmdNewSpell" << "frmSpelling1" << "" << false;
        QTest::newRow("Edit Spelling List") << "cmdEditSpell" << "frmEdit" << "Spell" << false;
        QTest::newRow("Delete Spelling List") << "cdmDeleteSpell" << "frmDelete" << "Spell" << true;
        QTest::newRow("Add Quiz") << "cmdAddQuiz" << "frmQuiz1" << "" << false;
        QTest::newRow("Edit Quiz") << "cmdEditQuiz" << "frmEdit" << "Quiz" << false;
        QTest::newRow("Delete Quiz") << "cmdDeleteQuiz" << "frmDelete" << "Quiz" << true;
        QTest::newRow("Export Spelling List") << "cmdExportSpell" << "frmExpList" << "Spell" << true;
        QTest::newRow("Import Spelling List") << "cmdImportSpell" << "frmImpList" << "Spell" << true;
        QTest::newRow("Export Quiz") << "cmdExportQuiz" << "frmExpList" << "Quiz" << true;
        QTest::newRow("Import Quiz") << "cmdImportQuiz" << "frmImpList" << "Quiz" << true;
        QTest::newRow("Main Menu") << "cmdMenu" << "frmMenu1" << "" << false;
    }
    void menuButtons() {
        QFETCH(QString, button);
        QFETCH(QString, target);
        QFETCH(QString, listType);
        QFETCH(bool, setBeforeUnload);
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        // The speech request is planted so the test can see the menu's unload release it together
        // with AgentCtl, while Chars[0] is kept.
        Common::MenuInitialised = true;  // the menu's first activation is long past
        Common::SpeechRequest = Common::Chars[0]->Speak(QStringLiteral("Hello"));
        // All four kinds are preset to "Old" so that a stale value can be told apart from one the
        // button has just set.
        frmEdit::Instance().ListType = QStringLiteral("Old");
        frmDelete::Instance().ListType = QStringLiteral("Old");
        frmExpList::Instance().ListType = QStringLiteral("Old");
        frmImpList::Instance().ListType = QStringLiteral("Old");
        QVERIFY(env.Open(frmList::Instance()));
        QString typeWhenMenuWent;
        // The handler snapshots the target's ListType at the moment the menu unloads. Rows with
        // setBeforeUnload true prove the button assigns ListType before unloading. In the other
        // rows the snapshot must still read "Old", so the assignment comes after.
        connect(&frmList::Instance(), &rt::Form::Unloaded, [&] { typeWhenMenuWent = ListTypeOf(target); });
        // Click takes a const char* control name, hence the Latin-1 conversion of the row's
        // QString.
        env.Click(frmList::Instance(), button.toLatin1().constData());
        rt::Form* shown = FormNamed(target);
        QVERIFY(shown->IsLoaded());
        QVERIFY(env.Until([&] { return rt::Form::ActiveForm() == shown; }));
        // The menu went, and with it its object and the shared character references.
        QVERIFY(!frmList::Exists());
        QVERIFY(Common::AgentCtl.IsNothing());
        QVERIFY(Common::SpeechRequest.IsNothing());
        QVERIFY(!Common::Chars[0].IsNothing());
        // Add screens and the main menu have no list kind, so their rows skip both ListType
        // checks.
        if (!listType.isEmpty()) {
            QCOMPARE(ListTypeOf(target), listType);
            QCOMPARE(typeWhenMenuWent, setBeforeUnload ? listType : QStringLiteral("Old"));
        }
        // None of these transitions may raise a dialog.
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void helpTopicsAndTheirClosing_data() {
        QTest::addColumn<QString>("screen");
        // All three screens name their help button cmdHelp, so one row per screen suffices.
        for (const char* s : {"frmList", "frmEdit", "frmDelete"}) QTest::newRow(s) << s;
    }
    void helpTopicsAndTheirClosing() {
        QFETCH(QString, screen);
        AuthoringEnv env;
        // frmEdit gets a valid kind before opening, so its row opens a real listing rather than an
        // empty one.
        frmEdit::Instance().ListType = QStringLiteral("Spell");
        rt::Form* form = FormNamed(screen);
        QVERIFY(env.Open(*form));
        env.Click(*form, "cmdHelp");
        QCOMPARE(env.help->topics, QStringList{QStringLiteral("Adding, Editing and Deleting Lists.htm")});
        QCOMPARE(env.help->files.first(), rt::ProgramPath(QStringLiteral("GlimmerwordHelp.chm")));
        QVERIFY(form->IsLoaded());
        // The counter is read just before the unload, so the check proves exactly one close-all
        // per unload whatever earlier tests left behind.
        const int closes = env.help->closeAlls;
        form->Unload();
        QCOMPARE(env.help->closeAlls, closes + 1);
    }

    // In the two "other" rows, "spell" in lower case is not taken as Spell and lists nothing on
    // the edit screen. The delete screen with a blank kind lists the quizzes.
    void choosersListTheFolderOfTheirKind_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QStringList>("listing");
        QTest::newRow("edit Spell") << "frmEdit" << "Spell" << kSpellingLists;
        QTest::newRow("edit Quiz") << "frmEdit" << "Quiz" << kQuizzes;
        QTest::newRow("edit other") << "frmEdit" << "spell" << QStringList();
        QTest::newRow("delete Spell") << "frmDelete" << "Spell" << kSpellingLists;
        QTest::newRow("delete Quiz") << "frmDelete" << "Quiz" << kQuizzes;
        QTest::newRow("delete other") << "frmDelete" << "" << kQuizzes;
    }
    void choosersListTheFolderOfTheirKind() {
        QFETCH(QString, screen);
        QFETCH(QString, listType);
        QFETCH(QStringList, listing);
        AuthoringEnv env;
        // The folders are found whatever their letter case; every file in them is a list.
        QVERIFY(QDir(env.Folder()).rename(QStringLiteral("QList"), QStringLiteral("qlist")));
        rt::Form& form = OpenChooser(env, screen, listType);
        QCOMPARE(env.Listing(form), listing);
        QCOMPARE(env.dialogs().Count(), 0);
        const bool edit = screen == QLatin1String("frmEdit");
        // Title and heading depend only on the screen, never on the list kind.
        QCOMPARE(form.Window()->windowTitle(), edit ? QStringLiteral("Select a List") : QStringLiteral("Delete a List"));
        QCOMPARE(env.Text(form, "lblHead"), edit ? QStringLiteral("Select a List to Edit") : QStringLiteral("Select a List to Delete"));
    }

    void missingFolderGivesTheProblemReport_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("folder");
        // Spell reads the Lists folder and Quiz reads QList; each row removes the folder its kind
        // reads.
        QTest::newRow("edit Lists") << "frmEdit" << "Spell" << "Lists";
        QTest::newRow("edit QList") << "frmEdit" << "Quiz" << "QList";
        QTest::newRow("delete QList") << "frmDelete" << "Quiz" << "QList";
    }
    void missingFolderGivesTheProblemReport() {
        QFETCH(QString, screen);
        QFETCH(QString, listType);
        QFETCH(QString, folder);
        AuthoringEnv env;
        // With the whole folder gone, the chooser must raise exactly one report carrying
        // errPathNotFound, show an empty listing, and leave the folder absent.
        QVERIFY(QDir(env.Path(folder)).removeRecursively());
        rt::Form& form = OpenChooser(env, screen, listType);
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errPathNotFound));
        QVERIFY(env.Listing(form).isEmpty());
        QVERIFY(!QFileInfo::exists(env.Path(folder)));  // not created
    }

    void chooserHandsTheNameToTheEditor_data() {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("editor");
        QTest::newRow("Spell") << "Spell" << "Days and Months" << "frmEditSpell";
        QTest::newRow("Quiz") << "Quiz" << "Space Quiz" << "frmEditQuiz";
    }
    void chooserHandsTheNameToTheEditor() {
        QFETCH(QString, listType);
        QFETCH(QString, name);
        QFETCH(QString, editor);
        AuthoringEnv env;
        rt::Form& chooser = OpenChooser(env, QStringLiteral("frmEdit"), listType);
        // The message starts blank. After a choice it reads, for example, "You have selected Space
        // Quiz. Click OK to continue."
        QCOMPARE(env.Text(chooser, "lblmsg"), QString());
        env.ChooseFile(chooser, name);
        QCOMPARE(env.Text(chooser, "lblmsg"), QStringLiteral("You have selected ") + name + QStringLiteral(". Click OK to continue."));
        // OK loads the matching editor and unloads the chooser. It hands over the chosen name
        // through ListName for spelling lists or QuizName for quizzes.
        env.Click(chooser, "cmdOK");
        rt::Form* opened = FormNamed(editor);
        QVERIFY(opened->IsLoaded());
        QVERIFY(!chooser.IsLoaded());
        QCOMPARE(editor == QLatin1String("frmEditSpell") ? frmEditSpell::Instance().ListName : frmEditQuiz::Instance().QuizName,
                 name);
        QVERIFY(env.Until([&] { return rt::Form::ActiveForm() == opened; }));

        // The editor's Back returns to the same folder's listing, the message empty again.
        env.Click(*opened, "cmdBack");
        QVERIFY(env.Until([&] { return rt::Form::ActiveForm() == &chooser; }));
        // frmEdit's object survives its unload, so the kind set by OpenChooser is still there when
        // Back reopens the chooser on the same folder.
        QCOMPARE(frmEdit::Instance().ListType, listType);
        QCOMPARE(env.Listing(chooser), listType == QLatin1String("Spell") ? kSpellingLists : kQuizzes);
        QCOMPARE(env.Text(chooser, "lblmsg"), QString());
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void okWithoutAChoice_data() {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QStringList>("prompts");
        // OK with nothing chosen prompts with a message for the kind. A kind that is neither Spell
        // nor Quiz prompts nothing, and in every row the chooser stays open.
        QTest::newRow("Spell") << "Spell" << QStringList{"Select a spelling list by clicking on the name of the list."};
        QTest::newRow("Quiz") << "Quiz" << QStringList{"Select a quiz by clicking on the name of the list."};
        QTest::newRow("other") << "Other" << QStringList();
    }
    void okWithoutAChoice() {
        QFETCH(QString, listType);
        QFETCH(QStringList, prompts);
        AuthoringEnv env;
        rt::Form& chooser = OpenChooser(env, QStringLiteral("frmEdit"), listType);
        env.Click(chooser, "cmdOK");
        QCOMPARE(env.Prompts(), prompts);
        QVERIFY(chooser.IsLoaded());
        // Exists checks for the object itself, so this proves OK built neither editor, not merely
        // that none is showing.
        QVERIFY(!frmEditSpell::Exists() && !frmEditQuiz::Exists());
    }

    void navigation_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        // The button names differ between screens: cmdBack and cmdMenu on the edit screen, cmdback
        // and cmdExit on the delete screen.
        QTest::newRow("edit Back") << "frmEdit" << "cmdBack" << "frmList";
        QTest::newRow("edit Main Menu") << "frmEdit" << "cmdMenu" << "frmMenu1";
        QTest::newRow("delete Back") << "frmDelete" << "cmdback" << "frmList";
        QTest::newRow("delete Main Menu") << "frmDelete" << "cmdExit" << "frmMenu1";
    }
    void navigation() {
        QFETCH(QString, screen);
        QFETCH(QString, button);
        QFETCH(QString, target);
        AuthoringEnv env;
        // "Quiz" differs from any default, so the final check can tell that ListType outlived the
        // unload.
        rt::Form& form = OpenChooser(env, screen, QStringLiteral("Quiz"));
        env.Click(form, button.toLatin1().constData());
        QVERIFY(FormNamed(target)->IsLoaded());
        QVERIFY(!form.IsLoaded());
        // The chooser's object stays, with its list kind.
        QCOMPARE(screen == QLatin1String("frmEdit") ? frmEdit::Instance().ListType : frmDelete::Instance().ListType,
                 QStringLiteral("Quiz"));
    }

    void deleteAsks_data() {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        QTest::newRow("spelling list, Yes") << "Spell" << "Tricky Words" << "Lists/Tricky Words" << int(rt::vbYes);
        QTest::newRow("spelling list, No") << "Spell" << "Tricky Words" << "Lists/Tricky Words" << int(rt::vbNo);
        QTest::newRow("quiz, Yes") << "Quiz" << "Our World" << "QList/Our World" << int(rt::vbYes);
        QTest::newRow("quiz, No") << "Quiz" << "Our World" << "QList/Our World" << int(rt::vbNo);
    }
    void deleteAsks() {
        QFETCH(QString, listType);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(int, answer);
        AuthoringEnv env;
        rt::Form& form = OpenChooser(env, QStringLiteral("frmDelete"), listType);
        const QStringList before = env.Listing(form);
        env.ChooseFile(form, name);
        // The answer must be queued before cmdDel, because the confirmation box is shown during
        // the click.
        env.dialogs().QueueAnswer(answer);
        env.Click(form, "cmdDel");
        QCOMPARE(env.dialogs().Count(), 1);
        const ScriptedDialogs::Box question = env.dialogs().boxes.first();
        QCOMPARE(question.prompt, QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"));
        QCOMPARE(question.title, QStringLiteral("Confirm Delete"));
        // The low three bits of the style select the button set. Masking with 7 ignores other
        // flags, such as an icon.
        QCOMPARE(question.style & 7, int(rt::vbYesNo));
        QStringList expected = before;
        // Yes removes the name from the listing and the file from disk, while No keeps both. For
        // example, Tricky Words with Yes leaves three spelling lists.
        if (answer == rt::vbYes) expected.removeAll(name);
        QCOMPARE(env.Listing(form), expected);
        QCOMPARE(QFileInfo::exists(env.Path(file)), answer == rt::vbNo);
        QVERIFY(form.IsLoaded());  // further lists can go one after another
    }

    void deletionThatCannotBeDone_data() {
        QTest::addColumn<QString>("choose");  // "" when nothing is chosen
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("error");
        // With nothing chosen the question is still asked with a blank name, then errBadFileName
        // is reported. A file removed after being chosen is asked about by name, then
        // errFileNotFound is reported.
        QTest::newRow("nothing chosen") << "" << "Are you sure you want to delete ?" << int(rt::errBadFileName);
        QTest::newRow("already gone") << "Animals" << "Are you sure you want to delete Animals?" << int(rt::errFileNotFound);
    }
    void deletionThatCannotBeDone() {
        QFETCH(QString, choose);
        QFETCH(QString, question);
        QFETCH(int, error);
        AuthoringEnv env;
        rt::Form& form = OpenChooser(env, QStringLiteral("frmDelete"), QStringLiteral("Spell"));
        if (!choose.isEmpty()) {
            env.ChooseFile(form, choose);
            // The file is removed after the choice but before cmdDel, so the listing still shows
            // it when deletion is tried.
            QVERIFY(QFile::remove(env.Path(QStringLiteral("Lists/") + choose)));
        }
        env.Click(form, "cmdDel");
        // Two dialogs appear: the question first, then the problem report.
        QCOMPARE(env.dialogs().Count(), 2);
        QCOMPARE(env.Prompts().first(), question);
        QVERIFY(IsProblemReport(env.Prompts().at(1), error));
        QCOMPARE(env.Listing(form), kSpellingLists);  // as it was
        // Worked: the "already gone" row expects 4 − 1 = 3 files, since the test itself removed
        // one, and "nothing chosen" expects all 4. The failed deletion must remove nothing more.
        QCOMPARE(QDir(env.Path(QStringLiteral("Lists"))).entryList(QDir::Files).size(), kSpellingLists.size() - (choose.isEmpty() ? 0 : 1));
    }

    void maintenanceMenuButtonsKeepTheirSize() {
        AuthoringEnv env;
        QVERIFY(env.Open(frmList::Instance()));
        QWidget* w = frmList::Instance().Window();
        QHash<QToolButton*, QRect> before;
        for (QToolButton* b : w->findChildren<QToolButton*>()) before.insert(b, b->geometry());
        auto* title = frmList::Instance().Control<QLabel>(QStringLiteral("Label1"));
        const int titleWidth = title->width();
        // Integer arithmetic grows each side by half; for example, 640×480 becomes 960×720.
        w->resize(w->width() * 3 / 2, w->height() * 3 / 2);
        env.Settle();
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QCOMPARE(it.key()->size(), it.value().size());
            QCOMPARE(it.key()->y(), it.value().y());
            // Buttons may only move right, letting the columns spread across the wider window,
            // while their size and row stay fixed.
            QVERIFY(it.key()->x() >= it.value().x());
        }
        QVERIFY(title->width() > titleWidth);  // the title scales
    }
};

// QTEST_MAIN supplies main() and runs each private slot with its _data rows. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
