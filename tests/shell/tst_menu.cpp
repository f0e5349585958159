// The main menu: its first activation with Set and Lintro, the introduction pick and timer, the
// buttons with their failures, the password gate, help and the resize behaviour.
#include "TestEnv.h"
#include "platform/HelpViewer.h"
#include "runtime/Form.h"
#include "runtime/VbTimer.h"
#include "shell/Common.h"
#include "shell/SettingsFiles.h"
#include "shell/frmMenu1.h"
#include "shell/frmSettings.h"
#include "game/frmNumPlayers1.h"
#include "authoring/frmList.h"
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Common;

namespace {

// Every test reaches the one menu form through its singleton, so what one activation leaves in the
// shared globals is what the next ShowMenu finds.
frmMenu1& Menu() { return frmMenu1::Instance(); }

// Show runs the form's load and activation; Settle then lets the queued events run, so the checks
// that follow see the finished activation and any timer it armed.
void ShowMenu() {
    Menu().Show();
    TestEnv::Settle();
}

// Shown again after another screen: a new load, a new activation.
void ReturnToMenu() {
    // Unloading and settling before Show lets the old window go first, so Show makes a new load
    // and the activation code runs again rather than the old window being brought back.
    Menu().Unload();
    TestEnv::Settle();
    ShowMenu();
}

// Looks the button up by object name on the current load and returns null when the menu has no
// such control, which Click then reports by that name.
QPushButton* Button(const char* name) { return Menu().Control<QPushButton>(QString::fromLatin1(name)); }

// Settling after the click lets the button's handler and any screen change it queues finish before
// the caller checks the dialogs, the agent log or which forms are loaded.
void Click(const char* name) {
    QPushButton* b = Button(name);
    QVERIFY2(b, name);
    b->click();
    TestEnv::Settle();
}

// A character whose every action fails with the given error.
class FailingCharacter : public agent::CharacterInstance {
public:
    // Keeps the error that each action raises; position, size and visibility return fixed values,
    // so only calls that make the character act fail.
    explicit FailingCharacter(int32_t error) : error_(error) {}
    // Reports Merlin whichever slot of Chars the instance is put in.
    QString Id() const override { return QStringLiteral("Merlin"); }
    agent::RequestPtr Show(bool) override { Fail(); }
    agent::RequestPtr Hide(bool) override { Fail(); }
    agent::RequestPtr Play(const QString&) override { Fail(); }
    agent::RequestPtr Speak(const QString&) override { Fail(); }
    agent::RequestPtr MoveTo(int, int, int) override { Fail(); }
    agent::RequestPtr GestureAt(int, int) override { Fail(); }
    void Stop(const agent::RequestPtr&) override { Fail(); }
    void StopAll(const QString&) override { Fail(); }
    int Left() const override { return 0; }
    int Top() const override { return 0; }
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    QSize NaturalSize() const override { return QSize(1, 1); }
    bool Visible() const override { return false; }
    bool BalloonVisible() const override { return false; }
    void SetBalloonVisible(bool) override {}

private:
    // Being noreturn, it lets the request-returning overrides above end without a return
    // statement; every action raises error_ through rt::Raise.
    [[noreturn]] void Fail() const { rt::Raise(error_); }
    int32_t error_;
};

// Wraps the failing instance in the agent::AgentCharacter and CharacterRef that Chars holds, so a
// test can drop it into any slot.
agent::CharacterRef Failing(int32_t error) {
    return agent::CharacterRef(std::make_shared<agent::AgentCharacter>(std::make_shared<FailingCharacter>(error), nullptr));
}

// The number is matched with a space on each side, so a report naming 53 is not mistaken for one
// naming 530 or 153.
bool IsProblemReport(const QString& text, int32_t number) {
    return text.startsWith(QStringLiteral("Glimmerword has detected a problem.")) &&
           text.contains(QStringLiteral(" %1 ").arg(number));
}

// The calls the authoring buttons make, in this order: all three characters stop, Merlin plays
// Pleased, then each is hidden. authoringButtons and passwordGate compare the whole agent log with
// it.
const QStringList kAuthoringSteps = {
    QStringLiteral("Merlin.StopAll()"), QStringLiteral("Genie.StopAll()"),   QStringLiteral("Peedy.StopAll()"),
    QStringLiteral("Merlin.Play(Pleased)"), QStringLiteral("Merlin.Hide()"), QStringLiteral("Genie.Hide()"),
    QStringLiteral("Peedy.Hide()")};

}  // namespace

// Each slot makes its own TestEnv and reads files, boxes, random draws and agent calls through it.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void controls() {
        TestEnv env;
        ShowMenu();
        QWidget* w = Menu().Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Menu"));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->isMaximized());
        // Each pair is an object name and its caption; the & marks the mnemonic letter, so the
        // text must match with it in place.
        const QList<QPair<const char*, const char*>> captions = {
            {"cmdPlay", "Play &Spelling"}, {"Command3", "Play a &Quiz"}, {"cmdCreate", "&Add or Edit List"},
            {"cmdSettings", "&Settings"},  {"cmdHelp", "&Help !"},       {"cmdAbout", "About Glimmerword"},
            {"Command1", "Q&uit"}};
        for (const auto& c : captions) {
            QVERIFY2(Button(c.first), c.first);
            QCOMPARE(Button(c.first)->text(), QString::fromLatin1(c.second));
            QVERIFY(!Button(c.first)->icon().isNull());
        }
        auto* title = Menu().Control<QLabel>(QStringLiteral("Label1"));
        QCOMPARE(title->text(), QStringLiteral(" Glimmerword"));
        QCOMPARE(title->font().family(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(title->font().pointSize(), 48);
        QVERIFY(title->font().bold());
        QVERIFY(Menu().Control<QWidget>(QStringLiteral("Shape1")));
        QVERIFY(Menu().Control<QObject>(QStringLiteral("ReSize1")));
        QVERIFY(Menu().Agent1()->Connected());
        // The picture comes from the program folder at every activation.
        QVERIFY(!Menu().Control<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());
        // IntroY follows the title's position: with the title at y 150 it would be 50.
        QCOMPARE(Menu().IntroY, int16_t(title->y() - 100));
    }

    // Only the first line of Set decides the introduction, and only the exact text Intro turns it
    // on; the lower-case and empty rows show the match is case sensitive. The second line becomes
    // Password.
    void firstActivationReadsSet_data() {
        QTest::addColumn<QByteArray>("set");
        QTest::addColumn<bool>("introOn");
        QTest::newRow("Intro") << QByteArray("Intro\r\nTiger\r\n") << true;
        QTest::newRow("No Intro") << QByteArray("No Intro\r\nTiger\r\n") << false;
        QTest::newRow("intro") << QByteArray("intro\r\nTiger\r\n") << false;
        QTest::newRow("empty") << QByteArray("\r\nTiger\r\n") << false;
    }
    void firstActivationReadsSet() {
        QFETCH(QByteArray, set);
        QFETCH(bool, introOn);
        TestEnv env;
        env.WriteFile(QStringLiteral("Set"), set);
        // A draw that repeats the stored pick is thrown away: Lintro holds 1 at the start, so 0.7
        // gives 1 and is drawn again, and 0.2 gives 0, which is kept and written back.
        SequenceRandom& random = env.UseRandom({0.7, 0.2});  // 1 (as Lintro holds), then 0
        ShowMenu();
        QCOMPARE(env.dialogs().Count(), 0);
        QVERIFY(MenuInitialised);
        QCOMPARE(IntroOn, introOn);
        QCOMPARE(Password, QStringLiteral("Tiger"));
        QCOMPARE(AgentCtl, Menu().Agent1());
        QCOMPARE(Chars[0]->Name(), QStringLiteral("Merlin"));
        QCOMPARE(Chars[2]->Name(), QStringLiteral("Peedy"));
        QCOMPARE(Chars[1]->Height(), int16_t(256));
        QCOMPARE(Menu().SkipIntro, !introOn);
        if (introOn) {
            // Pick 0 names IntroTwo, and the timer holds the scene back 4000 ms.
            QCOMPARE(Menu().IntroPick, int16_t(0));
            QCOMPARE(Menu().IntroName, QStringLiteral("IntroTwo"));
            QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("0"));
            QCOMPARE(Menu().Timer1()->Interval(), 4000);
            QVERIFY(Menu().Timer1()->Running());
            QCOMPARE(random.reseeds, 2);  // reseeded before every draw
        } else {
            // With the introduction off no draw is made and Lintro keeps the 1 it started with.
            QCOMPARE(Menu().IntroName, QString());
            QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("1"));
            QVERIFY(!Menu().Timer1()->Running());
            QCOMPARE(random.reseeds, 0);
            // Later activations leave Lintro alone too.
            ReturnToMenu();
            QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("1"));
        }
    }

    // With 0 stored, 0.1 and 0.4 both give 0 and are drawn again, 0.9 gives 1, so the pick is 1,
    // named IntroOne, and Lintro becomes 1.
    void pickAlternatesAgainstLintro() {
        TestEnv env;
        env.WriteFile(QStringLiteral("Lintro"), "0");
        env.UseRandom({0.1, 0.4, 0.9});  // 0, 0 (as stored), then 1
        ShowMenu();
        QCOMPARE(Menu().IntroName, QStringLiteral("IntroOne"));
        QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), QByteArray("1"));
    }

    // Each return still draws a pick unlike the stored one and writes it, but names no scene and
    // arms no timer. From the 0 stored by the first show the loop expects 1, 0, 1, pushing for
    // each round one draw that repeats the stored pick and then one that differs.
    void laterActivationsToggleLintroWithoutAScene() {
        TestEnv env;
        SequenceRandom& random = env.UseRandom({0.2});
        ShowMenu();
        QCOMPARE(Menu().IntroName, QStringLiteral("IntroTwo"));
        // The scene is started here, so the returns below follow an activation whose introduction
        // has already run.
        Menu().Timer1()->Fire();
        const int loads = env.agents().CreatedInstances();
        for (const QByteArray& expected : {QByteArray("1"), QByteArray("0"), QByteArray("1")}) {
            random.Push(expected == "1" ? 0.3 : 0.8);  // the stored pick again first
            random.Push(expected == "1" ? 0.6 : 0.1);
            ReturnToMenu();
            QCOMPARE(env.ReadFile(QStringLiteral("Lintro")), expected);
            QCOMPARE(Menu().IntroName, QString());
            QVERIFY(!Menu().Timer1()->Running());
        }
        // The count is taken after the first activation; the returns create no further character
        // instances.
        QCOMPARE(env.agents().CreatedInstances(), loads);  // the characters are not loaded again
        QCOMPARE(env.dialogs().Count(), 0);
    }

    // One firing clears IntroName and drops the interval to 0, which stops the timer, so the scene
    // cannot start a second time.
    void timerStartsTheSceneOnceThenStops() {
        TestEnv env;
        env.UseRandom({0.2});
        ShowMenu();
        rt::VbTimer* timer = Menu().Timer1();
        QCOMPARE(timer->Interval(), 4000);
        timer->Fire();
        QCOMPARE(Menu().IntroName, QString());
        QCOMPARE(timer->Interval(), 0);
        QVERIFY(!timer->Running());
    }

    // Clicking a play button within the 4000 ms sets SkipIntro; the menu unloads, and Timer1
    // returns null once it has.
    void leavingBeforeTheTimerSkipsTheScene() {
        TestEnv env;
        env.UseRandom({0.2});
        ShowMenu();
        Click("cmdPlay");
        QVERIFY(Menu().SkipIntro);
        // The menu has gone on to the number of players; its armed timer went with it.
        QVERIFY(!Menu().IsLoaded());
        QVERIFY(!Menu().Timer1());
    }

    // A QPointer lets the test see the timer deleted: right after Unload it may still exist but
    // must not run, and after Settle has run the deferred deletion it is gone.
    void armedTimerDiesWithTheMenu() {
        TestEnv env;
        env.UseRandom({0.2});
        ShowMenu();
        QPointer<rt::VbTimer> armed = Menu().Timer1();
        QVERIFY(armed->Running());
        Menu().Unload();
        QVERIFY(!armed || !armed->Running());
        TestEnv::Settle();
        QVERIFY(!armed);
    }

    // The rows follow the order of the first activation's steps: picture, Set, characters, Lintro.
    // setRead and charactersLoaded show how far each fault lets it get; a bad Genie file stops it
    // after Password is Tiger but before Chars[2] is set.
    void failedActivation_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("setRead");
        QTest::addColumn<bool>("charactersLoaded");
        QTest::newRow("missing picture") << "picture" << int(rt::errFileNotFound) << false << false;
        QTest::newRow("missing Set") << "noSet" << int(rt::errFileNotFound) << false << false;
        QTest::newRow("Set of one line") << "shortSet" << int(SettingsFiles::errInputPastEnd) << false << false;
        QTest::newRow("character file") << "character" << int(agent::errAgentLoadFailed) << true << false;
        QTest::newRow("missing Lintro") << "noLintro" << int(SettingsFiles::errInputPastEnd) << true << true;
        QTest::newRow("empty Lintro") << "emptyLintro" << int(SettingsFiles::errInputPastEnd) << true << true;
        QTest::newRow("non-numeric Lintro") << "wordLintro" << int(rt::errTypeMismatch) << true << true;
    }
    void failedActivation() {
        QFETCH(QString, fault);
        QFETCH(int, error);
        QFETCH(bool, setRead);
        QFETCH(bool, charactersLoaded);
        TestEnv env;
        env.UseRandom({0.2, 0.2});
        env.WriteFile(QStringLiteral("Set"), "Intro\r\nTiger\r\n");
        // Each fault is applied after the good Set is written, so each row breaks just one step of
        // the activation.
        if (fault == QLatin1String("picture")) QFile::remove(env.Path(QStringLiteral("GWicon4.bmp")));
        if (fault == QLatin1String("noSet")) QFile::remove(env.Path(QStringLiteral("Set")));
        if (fault == QLatin1String("shortSet")) env.WriteFile(QStringLiteral("Set"), "Intro\r\n");
        if (fault == QLatin1String("character")) env.agents().FailLoad(QStringLiteral("Genie"));
        if (fault == QLatin1String("noLintro")) QFile::remove(env.Path(QStringLiteral("Lintro")));
        if (fault == QLatin1String("emptyLintro")) env.WriteFile(QStringLiteral("Lintro"), "");
        if (fault == QLatin1String("wordLintro")) env.WriteFile(QStringLiteral("Lintro"), "one");
        ShowMenu();
        // The problem report, once, and the first-activation steps stay to be done.
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY2(IsProblemReport(env.dialogs().boxes.first().prompt, error), qPrintable(env.dialogs().boxes.first().prompt));
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        // MenuInitialised stays false, so the next activation runs every first-activation step
        // again.
        QVERIFY(!MenuInitialised);
        QCOMPARE(Password == QStringLiteral("Tiger"), setRead);
        QCOMPARE(!Chars[2].IsNothing(), charactersLoaded);
        // After any of these failures the introduction timer is not running.
        QCOMPARE(Menu().Timer1()->Running(), false);
        // Even when reading a missing Lintro fails, the file exists afterwards.
        if (fault == QLatin1String("noLintro")) QVERIFY(QFile::exists(env.Path(QStringLiteral("Lintro"))));
    }

    // The missing Set stops the first activation before any draw, so the single 0.2 is used by the
    // second: against the starting Lintro of 1 it gives 0, IntroTwo. The box count stays at 1, so
    // the repeat raises no second report.
    void failedActivationIsRepeatedNextTime() {
        TestEnv env;
        env.UseRandom({0.2});
        QFile::remove(env.Path(QStringLiteral("Set")));
        ShowMenu();
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(!MenuInitialised);
        env.WriteFile(QStringLiteral("Set"), "Intro\r\n\r\n");
        ReturnToMenu();
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(MenuInitialised);
        QVERIFY(IntroOn);
        QCOMPARE(Menu().IntroName, QStringLiteral("IntroTwo"));
        QCOMPARE(Chars[0]->Name(), QStringLiteral("Merlin"));
    }

    // For each play button a connected agent control hides Genie, Peedy and Merlin in that order;
    // with AgentCtl released or its control disposed no agent call is made, and the menu still
    // goes on with no report.
    void playButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("gameType");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QStringList>("calls");
        const QStringList hides = {QStringLiteral("Genie.Hide()"), QStringLiteral("Peedy.Hide()"), QStringLiteral("Merlin.Hide()")};
        const QList<QPair<QString, QString>> buttons = {{QStringLiteral("cmdPlay"), QStringLiteral("Spelling")},
                                                        {QStringLiteral("Command3"), QStringLiteral("Quiz")}};
        for (const auto& [b, type] : buttons) {
            QTest::addRow("%s connected", qPrintable(b)) << b << type << "connected" << hides;
            QTest::addRow("%s AgentCtl unset", qPrintable(b)) << b << type << "unset" << QStringList();
            QTest::addRow("%s control gone", qPrintable(b)) << b << type << "disconnected" << QStringList();
        }
    }
    void playButtons() {
        QFETCH(QString, button);
        QFETCH(QString, gameType);
        QFETCH(QString, agent);
        QFETCH(QStringList, calls);
        TestEnv env;
        env.WriteFile(QStringLiteral("Set"), "No Intro\r\n\r\n");
        ShowMenu();
        if (agent == QLatin1String("unset")) ReleaseAgent();
        if (agent == QLatin1String("disconnected")) AgentCtl->Dispose();
        // Clearing the log leaves only the calls made by the click to compare.
        env.agents().ClearLog();
        Click(button.toLatin1().constData());
        QCOMPARE(env.agents().Log(), calls);
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(GameType, gameType);
        QVERIFY(Menu().SkipIntro);
        // On to the number of players; the menu unloads.
        QVERIFY(frmNumPlayers1::Exists() && frmNumPlayers1::Instance().IsLoaded());
        QVERIFY(!Menu().IsLoaded());
    }

    // Unlike a released or disposed control, a character that itself raises errAgentObjectGone
    // brings a problem report; GameType is already Quiz when the hides fail, and the menu stays
    // loaded.
    void playButtonOtherFailureGivesProblemReport() {
        TestEnv env;
        ShowMenu();
        Chars[2] = Failing(rt::errAgentObjectGone);
        Click("Command3");
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(IsProblemReport(env.dialogs().boxes.first().prompt, rt::errAgentObjectGone));
        QCOMPARE(GameType, QStringLiteral("Quiz"));
        QVERIFY(Menu().IsLoaded());
    }

    // The first three errors let the button go on. Any other, errOverflow here, stops it with a
    // box of number and description, 6 Overflow.
    void authoringButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("goesOn");
        for (const QString& b : {QStringLiteral("cmdCreate"), QStringLiteral("cmdSettings")}) {
            const QByteArray n = b.toLatin1();
            QTest::addRow("%s", n.constData()) << b << 0 << true;
            QTest::addRow("%s character not loaded", n.constData()) << b << int(rt::errAgentNotLoaded) << true;
            QTest::addRow("%s character gone", n.constData()) << b << int(rt::errAgentObjectGone) << true;
            QTest::addRow("%s no characters", n.constData()) << b << int(rt::errObjectNotSet) << true;
            QTest::addRow("%s other failure", n.constData()) << b << int(rt::errOverflow) << false;
        }
    }
    void authoringButtons() {
        QFETCH(QString, button);
        QFETCH(int, error);
        QFETCH(bool, goesOn);
        TestEnv env;
        // A password, so that reaching the gate shows.
        env.WriteFile(QStringLiteral("Set"), "No Intro\r\nTiger\r\n");
        ShowMenu();
        // Clearing SkipIntro lets the checks below tell whether the button set it.
        Menu().SkipIntro = false;
        // errObjectNotSet comes from emptying every slot; the others from a Chars[0] that raises
        // them, so the failure comes at the first call, Merlin.StopAll.
        if (error == rt::errObjectNotSet)
            for (auto& c : Chars) c.SetNothing();  // a run whose first activation loaded none
        else if (error)
            Chars[0] = Failing(error);
        env.agents().ClearLog();
        Click(button.toLatin1().constData());
        // Only with working characters is the exact call list checked.
        if (!error) QCOMPARE(env.agents().Log(), kAuthoringSteps);
        // cmdCreate reaches the password gate; with Tiger stored and no answer queued, the prompt
        // is the one box and the menu stays loaded.
        const bool list = button == QLatin1String("cmdCreate");
        if (goesOn) {
            QVERIFY(Menu().SkipIntro);
            QCOMPARE(env.dialogs().Count(), list ? 1 : 0);
            if (list) QCOMPARE(env.dialogs().boxes.first().prompt, QStringLiteral("Enter Password"));
        } else {
            QCOMPARE(env.dialogs().Count(), 1);
            QCOMPARE(env.dialogs().boxes.first().prompt, QStringLiteral("6 Overflow"));
            QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
            QVERIFY(!Menu().SkipIntro);  // it failed at its first step
        }
        // The settings open in place of the menu; the password prompt (left unanswered) keeps it.
        const bool settings = goesOn && !list;
        QCOMPARE(Menu().IsLoaded(), !settings);
        QCOMPARE(frmSettings::Exists() && frmSettings::Instance().IsLoaded(), settings);
    }

    // Set holds the password as typed or as SettingsFiles::StorePassword made it; typing Tiger
    // passes either way. The match is case sensitive, so tiger brings the Incorrect password box.
    void passwordGate_data() {
        QTest::addColumn<QString>("stored");  // "none", "plain" or "hashed"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("incorrect");
        QTest::newRow("no password") << "none" << "" << false;
        for (const QString& kind : {QStringLiteral("plain"), QStringLiteral("hashed")}) {
            const QByteArray n = kind.toLatin1();
            QTest::addRow("%s right", n.constData()) << kind << "Tiger" << false;
            QTest::addRow("%s wrong", n.constData()) << kind << "tiger" << true;
            QTest::addRow("%s empty or Cancel", n.constData()) << kind << "" << false;
        }
    }
    void passwordGate() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, incorrect);
        TestEnv env;
        QString line2;
        if (stored == QLatin1String("plain")) line2 = QStringLiteral("Tiger");
        if (stored == QLatin1String("hashed")) line2 = SettingsFiles::StorePassword(QStringLiteral("Tiger"));
        env.WriteFile(QStringLiteral("Set"), "No Intro\r\n" + line2.toLatin1() + "\r\n");
        ShowMenu();
        // Password holds the second line exactly as read, hashed or not.
        QCOMPARE(Password, line2);
        env.agents().ClearLog();
        // The queued text answers the masked prompt; an empty answer stands for both an empty
        // entry and Cancel.
        env.dialogs().QueueInput(typed);
        Click("cmdCreate");
        // The characters have gone in every case.
        QCOMPARE(env.agents().Log(), kAuthoringSteps);
        QVERIFY(Menu().SkipIntro);
        // The maintenance menu opens in place of the menu when the gate lets the user through.
        const bool through = stored == QLatin1String("none") || (!incorrect && !typed.isEmpty());
        QCOMPARE(Menu().IsLoaded(), !through);
        QCOMPARE(frmList::Exists() && frmList::Instance().IsLoaded(), through);
        if (stored == QLatin1String("none")) {
            QCOMPARE(env.dialogs().Count(), 0);  // straight on, no prompt
            return;
        }
        const ScriptedDialogs::Box prompt = env.dialogs().boxes.first();
        QVERIFY(prompt.input);
        QVERIFY(prompt.masked);
        QCOMPARE(prompt.prompt, QStringLiteral("Enter Password"));
        QCOMPARE(prompt.title, QString());
        // An empty answer or Cancel leaves the user at the menu with no second box; only wrong
        // text adds the Incorrect password box.
        QCOMPARE(env.dialogs().Count(), incorrect ? 2 : 1);
        if (incorrect) {
            QCOMPARE(env.dialogs().boxes.at(1).prompt, QStringLiteral("Incorrect password"));
            QCOMPARE(env.dialogs().boxes.at(1).style, int(rt::vbOKOnly));
        }
    }

    // A real HelpViewer takes the place of the platform help so its windows can be counted; the
    // static_cast holds only because that viewer was just installed, and help is set back to null
    // at the end.
    void helpOpensAndClosesWithTheMenu() {
        TestEnv env;
        platform::SetHelp(std::make_unique<platform::HelpViewer>());
        auto& help = static_cast<platform::HelpViewer&>(platform::Help());
        ShowMenu();
        Click("cmdHelp");
        QCOMPARE(help.OpenWindowCount(), 1);
        QCOMPARE(help.Windows().first()->Browser()->source().path(), QStringLiteral("/Introduction.htm"));
        QVERIFY(Menu().IsLoaded());
        // Unloading the menu closes the help window it opened.
        Menu().Unload();
        QCOMPARE(help.OpenWindowCount(), 0);

        // Quit closes the help windows and ends the program at once.
        ShowMenu();
        Click("cmdHelp");
        QCOMPARE(help.OpenWindowCount(), 1);
        Click("Command1");
        QVERIFY(env.Ended());
        QCOMPARE(help.OpenWindowCount(), 0);
        platform::SetHelp(nullptr);
    }

    // DestroyAll tears down every form; it must release AgentCtl and both speech requests, while
    // Chars keeps its characters.
    void terminateReleasesTheAgentReferences() {
        TestEnv env;
        ShowMenu();
        SpeechRequest = Chars[0]->Speak(QStringLiteral("One"));
        SpeechRequest2 = Chars[1]->Speak(QStringLiteral("Two"));
        // IntroRequest belongs to the menu and goes with it; the check on frmMenu1::Exists covers
        // it.
        Menu().IntroRequest = Chars[2]->Speak(QStringLiteral("Three"));
        rt::Form::DestroyAll();
        QVERIFY(AgentCtl.IsNothing());
        QVERIFY(SpeechRequest.IsNothing());
        QVERIFY(SpeechRequest2.IsNothing());
        QVERIFY(!frmMenu1::Exists());
        QVERIFY(!Chars[0].IsNothing());  // the characters stay with Chars
    }

    // Halving the width moves each button's left edge by half, so a button at x 400 ends at 200,
    // within 1 pixel for rounding, with its y, size and font kept; the title's width and font
    // scale down.
    void resizeToHalfWidthKeepsTheButtons() {
        TestEnv env;
        ShowMenu();
        QWidget* w = Menu().Window();
        const QSize full = w->size();
        const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
        // The seven buttons are the ones checked by caption in controls.
        QCOMPARE(buttons.size(), 7);
        QHash<QPushButton*, QRect> before;
        QHash<QPushButton*, double> fonts;
        for (QPushButton* b : buttons) {
            before.insert(b, b->geometry());
            fonts.insert(b, b->font().pointSizeF());
        }
        auto* title = Menu().Control<QLabel>(QStringLiteral("Label1"));
        const QRect titleBefore = title->geometry();
        const double titleFont = title->font().pointSizeF();

        // The height is kept so that only the horizontal change is tested.
        w->resize(full.width() / 2, full.height());
        TestEnv::Settle();
        QCOMPARE(w->width(), full.width() / 2);
        for (QPushButton* b : buttons) {
            const QRect was = before.value(b);
            QCOMPARE(b->y(), was.y());
            QCOMPARE(b->size(), was.size());
            QCOMPARE(b->font().pointSizeF(), fonts.value(b));
            // Only the left position follows the form.
            QVERIFY(qAbs(b->x() - was.x() / 2) <= 1);
        }
        // Everything else scales.
        QVERIFY(qAbs(title->width() - titleBefore.width() / 2) <= 1);
        QVERIFY(title->font().pointSizeF() < titleFont);
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, every _data slot feeding
// rows to the slot of the same name.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
