// The menu's two introduction scenes on the scripted character server: every call, holder and
// wait against the expected tables, the first wait's soundcard end, SkipIntro in the three kinds
// of wait, the cancel steps, Genie's move by the screen, and how a scene ends.
#include "FakeDisplay.h"
#include "IntroExpected.h"
#include "TestEnv.h"
#include "game/frmNumPlayers1.h"
#include "runtime/VbTimer.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include <QElapsedTimer>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iterator>

using namespace Common;

namespace {

frmMenu1& Menu() { return frmMenu1::Instance(); }

struct Scene {
    const char* name;  // as the menu's IntroName holds it
    const ExpectedStep* steps;
    int count;
};
const Scene kOne{"IntroOne", kIntroOne, int(std::size(kIntroOne))};
const Scene kTwo{"IntroTwo", kIntroTwo, int(std::size(kIntroTwo))};
const Scene& SceneNamed(const QString& name) { return name == QLatin1String("IntroOne") ? kOne : kTwo; }

// The queues are cleared before Merlin's goodbye, so that it is heard, and the three leave.
const QStringList kCancelCalls = {
    QStringLiteral("Merlin.Stop()"),
    QStringLiteral("Genie.Stop()"),
    QStringLiteral("Peedy.Stop()"),
    QStringLiteral("Merlin.StopAll(Move,Speak,Play,Get)"),
    QStringLiteral("Genie.StopAll(Move,Speak,Play,Get)"),
    QStringLiteral("Peedy.StopAll(Move,Speak,Play,Get)"),
    QStringLiteral("Merlin.Speak(We'll be back with you after you set up for the next game. I can hardly wait)"),
    QStringLiteral("Merlin.Play(Pleased)"),
    QStringLiteral("Merlin.Hide()"),
    QStringLiteral("Genie.Hide()"),
    QStringLiteral("Peedy.Hide()"),
};

// What the menu's buttons give the characters before they leave.
const QStringList kPlayButtonCalls = {QStringLiteral("Genie.Hide()"), QStringLiteral("Peedy.Hide()"),
                                      QStringLiteral("Merlin.Hide()")};
const QStringList kSettingsButtonCalls = {QStringLiteral("Merlin.StopAll()"), QStringLiteral("Genie.StopAll()"),
                                          QStringLiteral("Peedy.StopAll()"),  QStringLiteral("Merlin.Play(Pleased)"),
                                          QStringLiteral("Merlin.Hide()"),    QStringLiteral("Genie.Hide()"),
                                          QStringLiteral("Peedy.Hide()")};

const QStringList kHolders = {QStringLiteral("IntroRequest"), QStringLiteral("IntroRequest2"),
                              QStringLiteral("SpeechRequest"), QStringLiteral("SpeechRequest2")};

agent::RequestRef& Holder(const QString& name) {
    if (name == QLatin1String("IntroRequest")) return Menu().IntroRequest;
    if (name == QLatin1String("IntroRequest2")) return Menu().IntroRequest2;
    if (name == QLatin1String("SpeechRequest")) return SpeechRequest;
    return SpeechRequest2;
}

// The menu with the introductions on and the characters loaded, its timer armed.
void ShowMenu(TestEnv& env) {
    env.UseRandom({0.2, 0.7, 0.2, 0.7});
    Menu().Show();
    TestEnv::Settle();
}

// Plays a scene step by step. At every wait it checks the calls made since the last wait and the
// four holders against the table, then shows that the scene waits on the holders the table
// names: it completes every other open request, sees that the scene stays, and only then
// completes the waited ones.
class SceneDriver {
public:
    SceneDriver(TestEnv& env, const Scene& scene, QString corner = QStringLiteral("150,200"))
        : env_(env), scene_(scene), corner_(std::move(corner)) {}

    // Runs at each wait the scene reaches, with its step number; false leaves the scene to the
    // test from there on.
    std::function<bool(int step)> atWait;
    QStringList errors;

    QString Call(int step) const {
        QString call = QString::fromLatin1(scene_.steps[step - 1].call);
        call.replace(QStringLiteral(",Y)"), QStringLiteral(",%1)").arg(Menu().IntroY));
        call.replace(QStringLiteral("CORNER"), corner_);
        return call;
    }
    QStringList Calls(int first, int last) const {
        QStringList out;
        for (int s = first; s <= last; ++s) out << Call(s);
        return out;
    }
    // The request a step's call returned.
    agent::RequestPtr RequestOf(int step) const { return env_.agents().calls.at(step - 1).request; }

    void Play() {
        env_.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        env_.agents().ClearLog();
        for (const QString& h : kHolders) kept_[h] = Holder(h).shared();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [this] { Tick(); });
        ticker.start(0);
        sinceProgress_.start();
        Menu().IntroName = QString::fromLatin1(scene_.name);
        Menu().Timer1()->Fire();
    }

private:
    void Tick() {
        // A scene that stops going anywhere is let go, so that a fault cannot hang the test.
        if (sinceProgress_.elapsed() > 10000) {
            if (driving_) errors << QStringLiteral("the scene stopped after step %1").arg(seen_);
            driving_ = false;
            Menu().SkipIntro = true;
            env_.agents().CompleteAll();
            return;
        }
        if (!driving_) return;
        const auto& calls = env_.agents().calls;
        const int n = calls.size();
        if (!polled_.isEmpty()) {
            if (n != seen_) {
                errors << QStringLiteral("step %1: the scene went on before its wait ended").arg(seen_);
                driving_ = false;
                return;
            }
            env_.agents().Complete(polled_.takeFirst());
            return;
        }
        if (n == seen_) return;
        sinceProgress_.restart();
        if (n > scene_.count || QLatin1String(scene_.steps[n - 1].wait) == QLatin1String("-")) {
            errors << QStringLiteral("the scene waited after call %1, where the table has no wait").arg(n);
            driving_ = false;
            return;
        }
        for (int s = seen_ + 1; s <= n; ++s) {
            if (calls.at(s - 1).Text() != Call(s))
                errors << QStringLiteral("step %1: %2, expected %3").arg(s).arg(calls.at(s - 1).Text(), Call(s));
            const QString keep = QString::fromLatin1(scene_.steps[s - 1].keep);
            if (keep != QLatin1String("-")) kept_[keep] = calls.at(s - 1).request;
        }
        for (const QString& h : kHolders)
            if (Holder(h).shared() != kept_.value(h))
                errors << QStringLiteral("step %1: %2 holds another request").arg(n).arg(h);
        seen_ = n;
        if (atWait && !atWait(n)) {
            driving_ = false;
            return;
        }
        const QStringList waitedOn = QString::fromLatin1(scene_.steps[n - 1].wait).split(QLatin1Char(' ')).mid(1);
        for (const QString& h : waitedOn) polled_ << kept_.value(h);
        if (waitedOn.isEmpty()) polled_ << kept_.value(QStringLiteral("IntroRequest"));  // the first wait
        for (const auto& r : env_.agents().PendingRequests())
            if (!polled_.contains(r)) env_.agents().Complete(r);
    }

    TestEnv& env_;
    const Scene& scene_;
    QString corner_;
    QHash<QString, agent::RequestPtr> kept_;
    QList<agent::RequestPtr> polled_;
    int seen_ = 0;
    bool driving_ = true;
    QElapsedTimer sinceProgress_;
};

bool Shown(int character) { return Chars[static_cast<size_t>(character)]->Visible(); }

}  // namespace

class TestIntros : public QObject {
    Q_OBJECT
private slots:
    void scenesFollowTheirTables_data() {
        QTest::addColumn<QString>("scene");
        QTest::newRow("first scene") << "IntroOne";
        QTest::newRow("second scene") << "IntroTwo";
    }
    void scenesFollowTheirTables() {
        QFETCH(QString, scene);
        TestEnv env;
        ShowMenu(env);
        const Scene& table = SceneNamed(scene);
        SceneDriver driver(env, table);
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QCOMPARE(env.agents().Log(), driver.Calls(1, table.count));
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(Menu().IntroName, QString());
        QVERIFY(!Menu().Timer1()->Running());
        if (scene == QLatin1String("IntroOne")) {
            // All three stay on the menu; the scene lets go of the menu's two holders.
            QVERIFY(Menu().IntroRequest.IsNothing());
            QVERIFY(Menu().IntroRequest2.IsNothing());
            QVERIFY(Shown(0) && Shown(1) && Shown(2));
        } else {
            // Merlin stays on the menu's line; the holders keep the scene's last requests.
            QVERIFY(Shown(0) && !Shown(1) && !Shown(2));
            QCOMPARE(Chars[0]->Left(), int16_t(100));
            QCOMPARE(Chars[0]->Top(), Menu().IntroY);
            QCOMPARE(Menu().IntroRequest.shared(), driver.RequestOf(59));
            QCOMPARE(SpeechRequest.shared(), driver.RequestOf(67));
            QCOMPARE(SpeechRequest2.shared(), driver.RequestOf(58));
            QVERIFY(Menu().IntroRequest2.IsNothing());
        }
    }

    void genieMovesByTheScreen_data() {
        QTest::addColumn<int>("smallScreenWidth");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("move");
        QTest::newRow("800 wide, 15 twips a pixel") << 800 << 96 << "Genie.MoveTo(7,7)";
        QTest::newRow("800 wide, 12 twips a pixel") << 800 << 120 << "Genie.MoveTo(6,6)";
        QTest::newRow("wider screen") << 0 << 96 << "Genie.MoveTo(150,200)";
        QTest::newRow("wider screen, 12 twips a pixel") << 0 << 120 << "Genie.MoveTo(150,200)";
    }
    void genieMovesByTheScreen() {
        QFETCH(int, smallScreenWidth);
        QFETCH(int, dpi);
        QFETCH(QString, move);
        TestEnv env;
        auto* display = new FakeDisplay(smallScreenWidth ? 800 : 1024, smallScreenWidth ? 600 : 768);
        display->dpi = dpi;
        WithDisplay with(display);
        ShowMenu(env);
        SmallScreenWidth = int16_t(smallScreenWidth);
        SceneDriver driver(env, kTwo, move.mid(13, move.size() - 14));
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QCOMPARE(env.agents().Log().at(43), move);
    }

    // The first wait and the plain waits run until their request ends, whatever SkipIntro says;
    // the scene's next cancellable wait then ends it.
    void skipIgnoredByFirstAndPlainWaits_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("nextCancellable");
        QTest::newRow("first wait") << "IntroOne" << 3 << 20;
        QTest::newRow("plain wait, first scene") << "IntroOne" << 44 << 45;
        QTest::newRow("plain wait after Genie's move") << "IntroTwo" << 44 << 46;
    }
    void skipIgnoredByFirstAndPlainWaits() {
        QFETCH(QString, scene);
        QFETCH(int, step);
        QFETCH(int, nextCancellable);
        TestEnv env;
        ShowMenu(env);
        SceneDriver driver(env, SceneNamed(scene));
        driver.atWait = [step](int at) {
            if (at == step) Menu().SkipIntro = true;
            return at <= step;
        };
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QCOMPARE(env.agents().Log(), driver.Calls(1, nextCancellable) + kCancelCalls);
    }

    void skipInACancellableWait_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("how");  // a button, or "skip" with the holders' statuses below
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("Play Spelling while the request waits its turn")
            << "IntroOne" << 20 << "cmdPlay" << QStringList() << true;
        QTest::newRow("request already playing")
            << "IntroOne" << 20 << "skip" << QStringList{"IntroRequest=4"} << false;
        QTest::newRow("stopped by the settings button") << "IntroOne" << 20 << "cmdSettings" << QStringList() << false;
        QTest::newRow("two holders, the second waits its turn")
            << "IntroOne" << 38 << "skip" << QStringList{"IntroRequest=0"} << true;
        QTest::newRow("two holders, the first waits its turn")
            << "IntroOne" << 38 << "skip" << QStringList{"IntroRequest2=4"} << true;
        QTest::newRow("after step 61 the polled holder plays")
            << "IntroOne" << 61 << "skip" << QStringList{"IntroRequest2=4"} << false;
        QTest::newRow("after step 61 the polled holder waits its turn")
            << "IntroOne" << 61 << "skip" << QStringList() << true;
        QTest::newRow("after step 59 of the second scene") << "IntroTwo" << 59 << "skip" << QStringList() << true;
    }
    void skipInACancellableWait() {
        QFETCH(QString, scene);
        QFETCH(int, step);
        QFETCH(QString, how);
        QFETCH(QStringList, statuses);
        QFETCH(bool, cancels);
        TestEnv env;
        ShowMenu(env);
        SceneDriver driver(env, SceneNamed(scene));
        driver.atWait = [&](int at) {
            if (at < step) return true;
            for (const QString& s : statuses) {
                const agent::RequestPtr r = Holder(s.section(QLatin1Char('='), 0, 0)).shared();
                const int status = s.section(QLatin1Char('='), 1).toInt();
                if (status == agent::StatusComplete)
                    env.agents().Complete(r);
                else
                    r->SetStatus(status);
            }
            if (how == QLatin1String("skip"))
                Menu().SkipIntro = true;
            else
                Menu().Control<QPushButton>(how)->click();
            return false;
        };
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QStringList expected = driver.Calls(1, step);
        if (how == QLatin1String("cmdPlay")) expected += kPlayButtonCalls;
        if (how == QLatin1String("cmdSettings")) expected += kSettingsButtonCalls;
        if (cancels) expected += kCancelCalls;
        // Nothing after: the scene has ended.
        QCOMPARE(env.agents().Log(), expected);
        if (cancels) QVERIFY(!Shown(0) && !Shown(1) && !Shown(2));
        QCOMPARE(env.dialogs().Count(), 0);
        if (how == QLatin1String("cmdPlay")) QVERIFY(frmNumPlayers1::Instance().IsLoaded() && !Menu().IsLoaded());
    }

    void firstRequestFails_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("playersLeft");
        QTest::newRow("first scene") << "IntroOne" << false;
        QTest::newRow("second scene") << "IntroTwo" << false;
        QTest::newRow("after Play Spelling") << "IntroOne" << true;
    }
    void firstRequestFails() {
        QFETCH(QString, scene);
        QFETCH(bool, playersLeft);
        TestEnv env;
        ShowMenu(env);
        SceneDriver driver(env, SceneNamed(scene));
        int generation = 0;
        driver.atWait = [&](int at) {
            if (playersLeft) Menu().Control<QPushButton>(QStringLiteral("cmdPlay"))->click();
            generation = Menu().LoadGeneration();
            env.agents().Fail(driver.RequestOf(at));
            return false;
        };
        driver.Play();
        TestEnv::Settle();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QCOMPARE(env.dialogs().Prompts(), QStringList{QString::fromLatin1(SoundcardReportText)});
        QCOMPARE(env.agents().Log(), driver.Calls(1, 3) + (playersLeft ? kPlayButtonCalls : QStringList()));
        QVERIFY(!Menu().IsLoaded());
        if (playersLeft) {
            // The players' next screen stays; the menu is not brought back to be closed again.
            QCOMPARE(Menu().LoadGeneration(), generation);
            QVERIFY(frmNumPlayers1::Instance().IsLoaded());
            QVERIFY(!env.LastFormClosed());
        } else {
            QVERIFY(env.LastFormClosed());
        }
    }

    // A request that fails or is interrupted ends its wait, and the scene goes on to its end
    // without a word; only the first request's failure is reported.
    void endedRequestsEndTheirWaits_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("interruptedAt");
        QTest::newRow("Genie cannot speak") << "IntroOne" << "Genie.Speak" << 0;
        QTest::newRow("no animation plays") << "IntroTwo" << "*.Play" << 0;
        QTest::newRow("interrupted in a cancellable wait") << "IntroOne" << "" << 20;
        QTest::newRow("interrupted in a plain wait") << "IntroTwo" << "" << 16;
    }
    void endedRequestsEndTheirWaits() {
        QFETCH(QString, scene);
        QFETCH(QString, failing);
        QFETCH(int, interruptedAt);
        TestEnv env;
        ShowMenu(env);
        if (interruptedAt) {
            SceneDriver driver(env, SceneNamed(scene));
            driver.atWait = [&](int at) {
                if (at < interruptedAt) return true;
                env.agents().SetMode(ScriptedAgentServer::Mode::AutoComplete);
                env.agents().Interrupt(driver.RequestOf(at));
                return false;
            };
            driver.Play();
            QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        } else {
            env.agents().FailAutomatically(failing);
            env.agents().ClearLog();
            Menu().IntroName = scene;
            Menu().Timer1()->Fire();
        }
        QCOMPARE(env.agents().Log().size(), SceneNamed(scene).count);
        QCOMPARE(env.dialogs().Count(), 0);
    }

    // The menu closed by the system (its close box, Alt+F4) while the scene waits: the
    // characters stop and leave at once, no further step is called and the program ends with its
    // last window. Unloaded and shown again from elsewhere, the menu plays no more of the scene.
    void menuClosedMidSceneEndsTheProgram_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("shownAgain");
        QTest::newRow("in the first wait") << "IntroOne" << 3 << false;
        QTest::newRow("in a cancellable wait") << "IntroOne" << 20 << false;
        QTest::newRow("in a plain wait") << "IntroOne" << 44 << false;
        QTest::newRow("in the second scene") << "IntroTwo" << 16 << false;
        QTest::newRow("unloaded and shown again") << "IntroOne" << 44 << true;
    }
    void menuClosedMidSceneEndsTheProgram() {
        QFETCH(QString, scene);
        QFETCH(int, step);
        QFETCH(bool, shownAgain);
        TestEnv env;
        ShowMenu(env);
        SceneDriver driver(env, SceneNamed(scene));
        driver.atWait = [&](int at) {
            if (at < step) return true;
            if (shownAgain) {
                Menu().Unload();
                Menu().Show();
            } else {
                Menu().Window()->close();
            }
            return false;  // nothing completes the waited request from here on
        };
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        const QStringList stopAndLeave = {"Merlin.StopAll()", "Genie.StopAll()", "Peedy.StopAll()",
                                          "Merlin.Hide()",    "Genie.Hide()",    "Peedy.Hide()"};
        QCOMPARE(env.agents().Log(), driver.Calls(1, step) + stopAndLeave);
        QCOMPARE(driver.RequestOf(step)->Status(), int(agent::StatusInterrupted));
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(Menu().IsLoaded(), shownAgain);
        TestEnv::Settle();
        QCOMPARE(env.LastFormClosed(), !shownAgain);
    }

    void errorEndsTheSceneSilently() {
        TestEnv env;
        ShowMenu(env);
        SceneDriver driver(env, kOne);
        driver.atWait = [](int at) {
            if (at == 38) Chars[2].SetNothing();  // Peedy, who speaks next, is gone
            return true;
        };
        driver.Play();
        QVERIFY2(driver.errors.isEmpty(), qPrintable(driver.errors.join(QLatin1Char('\n'))));
        QCOMPARE(env.agents().Log(), driver.Calls(1, 38));
        QCOMPARE(env.dialogs().Count(), 0);
        // The holders keep what they held.
        QCOMPARE(Menu().IntroRequest.shared(), driver.RequestOf(33));
        QCOMPARE(Menu().IntroRequest2.shared(), driver.RequestOf(35));
    }
};

QTEST_MAIN(TestIntros)
#include "tst_intros.moc"
