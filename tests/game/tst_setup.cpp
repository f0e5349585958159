// The way into a game: the number of players, their names and the list to play.
#include "RecordingHelp.h"
#include "TestEnv.h"
#include "game/frmChooseList1.h"
#include "game/frmNumPlayers1.h"
#include "game/frmPlayerNames1.h"
#include "platform/FileControls.h"
#include "platform/Help.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using Common::GameListName;
using Common::GameListPath;
using Common::NumPlayers;
using Common::Players;

namespace {

// A test's world with a help service that records what the screens ask of it.
class SetupEnv : public TestEnv {
public:
    // The recorder is installed before any screen is shown, so every help request in the test
    // reaches it. The raw pointer is taken before the move because ownership then passes to the
    // platform.
    SetupEnv() {
        auto h = std::make_unique<RecordingHelp>();
        help = h.get();
        platform::SetHelp(std::move(h));
    }
    // Clearing the help service on teardown means the raw pointer must not be used once this
    // environment is gone.
    ~SetupEnv() { platform::SetHelp(nullptr); }
    RecordingHelp* help = nullptr;
};

// Shows the form and then waits until it is the active form. Returns false if it never becomes
// active within the wait.
bool ShowAndActivate(rt::Form& form) {
    form.Show();
    return TestEnv::Until([&] { return rt::Form::ActiveForm() == &form; });
}

// Waits, without showing anything, for a form that an earlier click should have brought to the
// front.
bool Active(rt::Form& form) {
    return TestEnv::Until([&] { return rt::Form::ActiveForm() == &form; });
}

// Clicks a named button with the mouse, as a user would, so its handler and any change of screen
// run. A missing button fails the check, which returns from this helper only.
void Click(rt::Form& form, const char* name) {
    auto* b = form.Control<QAbstractButton>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Looks up the list screen's file list box by its control name on each call, so a screen that was
// loaded again is found too.
platform::FileListBox* Files() { return frmChooseList1::Instance().Control<platform::FileListBox>(QStringLiteral("File2")); }

// A missing label gives a marker text instead of a null dereference, so a comparison fails and
// shows what went wrong.
QString Text(rt::Form& form, const char* name) {
    auto* l = form.Control<QLabel>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("(no such label)");
}

// Clicks the centre of the matching entry in the viewport, so the selection takes the same mouse
// path as a user's. The check fails if no entry has exactly this name.
void ChooseFile(const QString& name) {
    platform::FileListBox* files = Files();
    for (int i = 0; i < files->ListCount(); ++i) {
        if (files->List(i) != name) continue;
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(i)).center());
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no file ") + name));
}

}  // namespace

class TestSetup : public QObject {
    Q_OBJECT
private slots:
    // Each button entry is "control name=caption", where the ampersand marks the access key.
    // fixedBorder is true for screens whose size cannot change.
    void screensLookAsDesigned_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("fixedBorder");
        QTest::newRow("number") << "frmNumPlayers1" << "Number of Players"
                                << QStringList{"cmdNext=&Next", "cmdBack=&Back", "cmdHelp=&Help !"} << true;
        QTest::newRow("names") << "frmPlayerNames1" << "Players"
                               << QStringList{"cmdNext=&Next", "cmdBack=&Back", "cmdMenu=&Main Menu", "cmdHelp=&Help"}
                               << true;
        QTest::newRow("list") << "frmChooseList1" << "Choose a List"
                              << QStringList{"cmdNext=&Next", "cmdBack=&Back", "cmdMenu=&Main Menu", "cmdHelp=&Help !"}
                              << false;
    }
    void screensLookAsDesigned() {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(bool, fixedBorder);
        SetupEnv env;
        // The game type and player count are set before showing, so each screen loads with a known
        // game and count.
        Common::GameType = QStringLiteral("Spelling");
        NumPlayers = 5;
        // Picks the singleton form from the row's screen name. Any name other than the first two
        // falls through to the list screen.
        rt::Form& form = screen == QLatin1String("frmNumPlayers1")    ? static_cast<rt::Form&>(frmNumPlayers1::Instance())
                         : screen == QLatin1String("frmPlayerNames1") ? static_cast<rt::Form&>(frmPlayerNames1::Instance())
                                                                      : static_cast<rt::Form&>(frmChooseList1::Instance());
        QVERIFY(ShowAndActivate(form));
        QCOMPARE(form.Window()->windowTitle(), caption);
        // Every screen must have the same light blue-violet background.
        QCOMPARE(form.Window()->palette().color(QPalette::Window), QColor(192, 192, 255));
        // Shown maximized with a title bar; the number and names screens cannot be resized.
        QVERIFY(!(form.Window()->windowFlags() & Qt::FramelessWindowHint));
        // A fixed border shows as equal minimum and maximum sizes and as a missing maximize
        // button.
        QCOMPARE(form.Window()->minimumSize() == form.Window()->maximumSize(), fixedBorder);
        QCOMPARE(bool(form.Window()->windowFlags() & Qt::WindowMaximizeButtonHint), !fixedBorder);
        for (const QString& b : buttons) {
            // section splits at the first '=': the part before it names the control and everything
            // after it is the caption.
            auto* button = form.Control<QAbstractButton>(b.section(QLatin1Char('='), 0, 0));
            QVERIFY2(button, qPrintable(b));
            QCOMPARE(button->text(), b.section(QLatin1Char('='), 1));
            // Every listed button must carry an icon.
            QVERIFY(!button->icon().isNull());
        }
        // Every screen opens the game's help topic and closes the help windows when it unloads.
        Click(form, "cmdHelp");
        // One click gives exactly one topic and one help file, and the help file lies in the
        // test's folder.
        QCOMPARE(env.help->topics, QStringList{QStringLiteral("Playing the Game.htm")});
        QCOMPARE(env.help->files, QStringList{env.Path(QStringLiteral("GlimmerwordHelp.chm"))});
        form.Unload();
        QCOMPARE(env.help->closeAlls, 1);
        // Their end lets go of the characters.
        Common::AgentCtl = Common::NewAgentControl();
        rt::Form::DestroyAll();
        QVERIFY(Common::AgentCtl.IsNothing());
    }

    void numberScreenStartsAtOneEveryTime() {
        SetupEnv env;
        frmNumPlayers1& number = frmNumPlayers1::Instance();
        QVERIFY(ShowAndActivate(number));
        QCOMPARE(Text(number, "Label1"), QStringLiteral("How many players?"));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(number.Control<QRadioButton>(QStringLiteral("opt%1").arg(i))->text(), QString::number(i));
        QVERIFY(number.Control<QRadioButton>(QStringLiteral("opt1"))->isChecked());
        // The options are exclusive, so checking 3 clears 1.
        number.Control<QRadioButton>(QStringLiteral("opt3"))->click();
        QVERIFY(!number.Control<QRadioButton>(QStringLiteral("opt1"))->isChecked());
        Click(number, "cmdNext");
        // Next stores the chosen count, unloads this screen and brings up the names screen.
        QCOMPARE(NumPlayers, int16_t(3));
        QVERIFY(!number.IsLoaded());
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(Active(names));
        // Back again: "1" is chosen anew.
        Click(names, "cmdBack");
        QVERIFY(Active(number));
        QVERIFY(!names.IsLoaded());
        QVERIFY(number.Control<QRadioButton>(QStringLiteral("opt1"))->isChecked());
        // Back from the number screen returns to the main menu and unloads the screen.
        Click(number, "cmdBack");
        QVERIFY(Active(frmMenu1::Instance()));
        QVERIFY(!number.IsLoaded());
    }

    void rowsForTheNumberOfPlayers_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("headings");
        // A single player is asked for "your name"; with more players each row is headed by its
        // ordinal.
        QTest::newRow("one") << 1 << QStringList{"Enter your name"};
        QTest::newRow("three") << 3 << QStringList{"First player's name", "Second player's name", "Third player's name"};
        QTest::newRow("five") << 5
                              << QStringList{"First player's name", "Second player's name", "Third player's name",
                                             "Fourth player's name", "Fifth player's name"};
    }
    void rowsForTheNumberOfPlayers() {
        QFETCH(int, players);
        QFETCH(QStringList, headings);
        SetupEnv env;
        NumPlayers = static_cast<int16_t>(players);
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(ShowAndActivate(names));
        QStringList shown;
        // Only the first rows, as many as there are players, are visible; the rest stay hidden,
        // and every box starts empty.
        for (int i = 0; i < frmPlayerNames1::Rows; ++i) {
            QCOMPARE(names.lblPlayer(i)->isVisible(), i < players);
            QCOMPARE(names.txtPlayer(i)->isVisible(), i < players);
            QCOMPARE(names.txtPlayer(i)->text(), QString());
            if (i < players) shown.append(names.lblPlayer(i)->text());
        }
        QCOMPARE(shown, headings);
        // The first name box has the focus when the screen is shown.
        QCOMPARE(names.Window()->focusWidget(), static_cast<QWidget*>(names.txtPlayer(0)));
    }

    void emptyNameIsRefused() {
        SetupEnv env;
        // Players holds one earlier row, so the test can see that a refused Next leaves the table
        // as it was.
        Players.Allocate(1);
        Players(0, 0) = QStringLiteral("Previous");
        NumPlayers = 3;
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(ShowAndActivate(names));
        QTest::keyClicks(names.txtPlayer(0), QStringLiteral("Anna"));
        // The second of the three boxes is left empty.
        QTest::keyClicks(names.txtPlayer(2), QStringLiteral("Ben"));
        Click(names, "cmdNext");
        // The prompt states the current player count, here 3. It is an OK-only box without a
        // title.
        QCOMPARE(env.dialogs().Prompts(),
                 QStringList{QStringLiteral("You haven't entered names for all of the players. If you have less than 3 "
                                            "players, click Back and change the number of players. Otherwise enter a name "
                                            "for each player.")});
        QCOMPARE(env.dialogs().boxes[0].style, int(rt::vbOKOnly));
        QCOMPARE(env.dialogs().boxes[0].title, QString());
        // Nothing built, nothing left.
        QCOMPARE(Players.Rows(), 1);
        QCOMPARE(Players(0, 0), QStringLiteral("Previous"));
        // The screen stays loaded with the typed text, and the list screen is never loaded.
        QVERIFY(names.IsLoaded());
        QCOMPARE(names.txtPlayer(0)->text(), QStringLiteral("Anna"));
        QVERIFY(!frmChooseList1::Instance().IsLoaded());
    }

    void namesOfBlanksCountAndHiddenRowsDoNot() {
        SetupEnv env;
        NumPlayers = 2;
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(ShowAndActivate(names));
        // Two blanks are accepted as a name, since the check refuses empty text but not blank
        // text.
        QTest::keyClicks(names.txtPlayer(0), QStringLiteral("  "));
        QTest::keyClicks(names.txtPlayer(1), QStringLiteral("Ben"));
        // Only rows up to the player count are read, so this text in a hidden box has no effect.
        names.txtPlayer(2)->setText(QStringLiteral("Hidden"));  // a hidden row is never looked at
        Click(names, "cmdNext");
        // No prompt appears.
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(Players.Rows(), 2);
        // Each player row is the name as typed, followed by three "0" columns.
        const QStringList expected[] = {{"  ", "0", "0", "0"}, {"Ben", "0", "0", "0"}};
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 4; ++column) QCOMPARE(Players(row, column), expected[row][column]);
        QVERIFY(!names.IsLoaded());
        // Next unloads the names screen and brings up the list screen.
        QVERIFY(Active(frmChooseList1::Instance()));
    }

    void enterPressesNext() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Spelling");
        frmNumPlayers1& number = frmNumPlayers1::Instance();
        QVERIFY(ShowAndActivate(number));
        // Return on a radio button acts as Next.
        QTest::keyClick(number.Control<QRadioButton>(QStringLiteral("opt1")), Qt::Key_Return);
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(Active(names));
        QTest::keyClicks(names.txtPlayer(0), QStringLiteral("Anna"));
        // Enter in the name box also acts as Next.
        QTest::keyClick(names.txtPlayer(0), Qt::Key_Enter);
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(Active(list));
        // Return on the file list with nothing chosen presses Next, which refuses with the prompt.
        QTest::keyClick(Files(), Qt::Key_Return);
        QCOMPARE(env.dialogs().Prompts(), QStringList{QStringLiteral("Please choose a spelling list")});
        // A button that has the focus takes Enter for itself.
        list.Control<QAbstractButton>(QStringLiteral("cmdMenu"))->setFocus();
        // Return on the focused Main Menu button presses that button instead of Next.
        QTest::keyClick(list.Control<QAbstractButton>(QStringLiteral("cmdMenu")), Qt::Key_Return);
        QVERIFY(Active(frmMenu1::Instance()));
    }

    void quizGameListsTheQuizFolder() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Quiz");
        // A valid one-question quiz file, so the folder holds at least this list.
        env.WriteFile(QStringLiteral("QList/Space"), "Q_a_b_c_d_1_\r\n");
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(ShowAndActivate(list));
        QCOMPARE(Text(list, "Label1"), QStringLiteral("Select a Quiz"));
        // For the quiz, the box shows the QList folder with one entry for each file in it.
        QCOMPARE(Files()->Path(), env.Path(QStringLiteral("QList")));
        QStringList expected = QDir(env.Path(QStringLiteral("QList"))).entryList(QDir::Files);
        QCOMPARE(Files()->ListCount(), expected.size());
        QVERIFY(expected.contains(QStringLiteral("Space")));
        // Next with no list chosen shows this prompt with an empty title, sets no game list name
        // and keeps the screen loaded.
        Click(list, "cmdNext");
        QCOMPARE(env.dialogs().Prompts(), QStringList{QStringLiteral("Please choose a spelling list")});
        QCOMPARE(env.dialogs().boxes[0].title, QString());
        QVERIFY(GameListName.isEmpty());
        QVERIFY(list.IsLoaded());
        // "Back" leaves the screen loaded behind the names; the next game spells, and the same
        // screen shows the spelling lists under their own heading.
        Common::GameType = QStringLiteral("Spelling");
        // The names screen shows one row when it comes back.
        NumPlayers = 1;
        Click(list, "cmdBack");
        QVERIFY(Active(frmPlayerNames1::Instance()));
        QTest::keyClicks(frmPlayerNames1::Instance().txtPlayer(0), QStringLiteral("Anna"));
        Click(frmPlayerNames1::Instance(), "cmdNext");
        // On return, the list screen changes its heading and folder to the new game type.
        QVERIFY(Active(list));
        QCOMPARE(Text(list, "Label1"), QStringLiteral("Choose a spelling list"));
        QCOMPARE(Files()->Path(), env.Path(QStringLiteral("Lists")));
    }

    void choosingASpellingList() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Spelling");
        env.WriteFile(QStringLiteral("Lists/Animals"), "cat\r\ndog\r\n");
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(ShowAndActivate(list));
        QCOMPARE(Text(list, "Label1"), QStringLiteral("Choose a spelling list"));
        // The message label stays empty until a file is chosen.
        QCOMPARE(Text(list, "lblmsg"), QString());
        ChooseFile(QStringLiteral("Animals"));
        // Choosing a file names it in the message.
        QCOMPARE(Text(list, "lblmsg"), QStringLiteral("You have selected Animals. Click Next to play."));
        Click(list, "cmdNext");
        QCOMPARE(env.dialogs().Count(), 0);
        // Next stores the list's name and its full path inside the list folder.
        QCOMPARE(GameListName, QStringLiteral("Animals"));
        QCOMPARE(GameListPath, env.Path(QStringLiteral("Lists/Animals")));
    }

    void listFolderFoundWithoutRegardToCase() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Spelling");
        // After the folder is renamed in lower case, the screen still finds it without an error
        // dialog, and the stored path keeps the folder's case on disk.
        QDir(env.Folder()).rename(QStringLiteral("Lists"), QStringLiteral("lists"));
        env.WriteFile(QStringLiteral("lists/Birds"), "owl\r\n");
        QVERIFY(ShowAndActivate(frmChooseList1::Instance()));
        QCOMPARE(env.dialogs().Count(), 0);
        ChooseFile(QStringLiteral("Birds"));
        Click(frmChooseList1::Instance(), "cmdNext");
        QCOMPARE(GameListPath, env.Path(QStringLiteral("lists/Birds")));
    }

    void missingListFolderGivesTheProblemReport() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Quiz");
        // With the quiz folder gone, showing the screen reports a path-not-found problem, lists
        // nothing and stays loaded.
        QVERIFY(QDir(env.Path(QStringLiteral("QList"))).removeRecursively());
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(ShowAndActivate(list));
        QCOMPARE(env.dialogs().Prompts(), QStringList{Common::ProblemReportText(rt::RuntimeError(rt::errPathNotFound))});
        QCOMPARE(Files()->ListCount(), 0);
        QVERIFY(list.IsLoaded());
    }

    void backLeavesTheListScreenOpenBehindTheNames() {
        SetupEnv env;
        Common::GameType = QStringLiteral("Spelling");
        env.WriteFile(QStringLiteral("Lists/Animals"), "cat\r\n");
        NumPlayers = 1;
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(ShowAndActivate(list));
        ChooseFile(QStringLiteral("Animals"));
        // Back brings up the names screen and leaves the list screen loaded and visible behind it.
        Click(list, "cmdBack");
        frmPlayerNames1& names = frmPlayerNames1::Instance();
        QVERIFY(Active(names));
        // Two screens open: the empty names screen in front, the list screen behind it.
        QVERIFY(list.IsLoaded() && list.Window()->isVisible());
        QVERIFY(names.IsLoaded() && names.Window()->isVisible());
        // The names screen comes back empty.
        QCOMPARE(names.txtPlayer(0)->text(), QString());
        // Coming back, the list screen starts over.
        QTest::keyClicks(names.txtPlayer(0), QStringLiteral("Anna"));
        Click(names, "cmdNext");
        QVERIFY(Active(list));
        // Coming back clears both the message and the chosen file.
        QCOMPARE(Text(list, "lblmsg"), QString());
        QCOMPARE(Files()->FileName(), QString());
        QVERIFY(!names.IsLoaded());
        // Main Menu unloads the list screen.
        Click(list, "cmdMenu");
        QVERIFY(Active(frmMenu1::Instance()));
        QVERIFY(!list.IsLoaded());
    }

    void listScreenScalesTheListButNotItsButtons() {
        SetupEnv env;
        frmChooseList1& list = frmChooseList1::Instance();
        QVERIFY(ShowAndActivate(list));
        QWidget* w = list.Window();
        // The window leaves the maximized state so that the resize takes effect.
        w->showNormal();
        w->resize(1600, 1200);
        TestEnv::Settle();
        auto* next = list.Control<QAbstractButton>(QStringLiteral("cmdNext"));
        // The buttons and the heading keep their designed sizes, while the file list is laid out
        // for the window's size.
        QCOMPARE(next->size(), QSize(130, 80));
        QCOMPARE(next->y(), 210);
        QCOMPARE(list.Control<QLabel>(QStringLiteral("Label1"))->size(), QSize(450, 50));
        QCOMPARE(Files()->geometry(), QRect(120, 200, 860, 900));
    }
};

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
