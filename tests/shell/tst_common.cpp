// The shared character layer, the waits and the two failure reports.
#include "Errors.h"
#include "TestEnv.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include "shell/frmMenu1.h"
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Common;

namespace {

// A bare form for the start-of-action wait test; CreateWindow returns an empty widget, so it can
// be shown, and later seen unloaded, without any designed controls.
class frmWaiter : public rt::FormOf<frmWaiter> {
public:
    frmWaiter() : FormOf(QStringLiteral("frmWaiter"), WindowStyle::Normal, false) {}

protected:
    QWidget* CreateWindow() override { return new QWidget; }
};

}  // namespace

class TestCommon : public QObject {
    Q_OBJECT
private slots:
    // InitPraise is called twice so the indexed checks also show that a second call leaves every
    // phrase at the same index. The loop covers indices 1 to PraiseUpperBound; index 0 is not
    // checked.
    void praisePhrases() {
        InitPraise();
        InitPraise();
        QCOMPARE(Praise[1], QStringLiteral("Good answer "));
        QCOMPARE(Praise[8], QStringLiteral("You're so clever. That was a hard one "));
        QCOMPARE(Praise[18], QStringLiteral("Cute and clever too "));
        for (int i = 1; i <= PraiseUpperBound; ++i) {
            QVERIFY(Praise[i].endsWith(QLatin1Char(' ')));
            // Together with the line above, this requires exactly one trailing space on each
            // phrase, never zero and never two.
            QVERIFY(!Praise[i].endsWith(QStringLiteral("  ")));
        }
    }

    void problemReportText() {
        // The whole report is compared, CRLF breaks included. The error's number and its message
        // sit between the fixed sentences.
        const QString text = ProblemReportText(rt::RuntimeError(91));
        QCOMPARE(text, QStringLiteral("Glimmerword has detected a problem. Please email support@glimmerword.example \r\n"
                                      " Please quote the following information 91 Object variable or With block variable "
                                      "not set\r\nWe apologise for this inconvenience"));
        // Agent errors show as negative numbers.
        QVERIFY(ProblemReportText(rt::RuntimeError(rt::errAgentNotLoaded)).contains(QStringLiteral(" -2147213310 ")));
    }

    // Chars is filled in the order Merlin, Genie, Peedy. Each character ends at 256 by 256 after
    // the doubling the test name refers to.
    void loadCharactersFillsAndDoubles() {
        TestEnv env;
        AgentCtl = NewAgentControl();
        LoadCharacters();
        QCOMPARE(Chars[0]->Name(), QStringLiteral("Merlin"));
        QCOMPARE(Chars[1]->Name(), QStringLiteral("Genie"));
        QCOMPARE(Chars[2]->Name(), QStringLiteral("Peedy"));
        for (auto& c : Chars) {
            QCOMPARE(c->Height(), int16_t(256));
            QCOMPARE(c->Width(), int16_t(256));
        }
        // Bound again from the same control: the same characters.
        auto merlin = Chars[0];
        // BindCharacters reads the characters back from AgentCtl without loading them. Equal
        // instances show that the new handle reaches the same server object.
        BindCharacters();
        QCOMPARE(Chars[0]->Instance(), merlin->Instance());
        // Loading into the same control again fails.
        QCOMPARE(ErrorOf([] { LoadCharacters(); }), int(agent::errAgentAlreadyLoaded));
    }

    void loadCharactersWithoutControl() {
        TestEnv env;
        // With AgentCtl never set, loading raises errObjectNotSet, and the loop checks that no
        // slot of Chars was filled.
        QCOMPARE(ErrorOf([] { LoadCharacters(); }), int(rt::errObjectNotSet));
        for (auto& c : Chars) QVERIFY(c.IsNothing());
    }

    void doublingOverflows() {
        TestEnv env;
        // 16384 doubled is 32768, one past int16_t's maximum of 32767, so LoadCharacters must
        // raise errOverflow. The 100 would double to 200 without trouble.
        env.agents().SetNaturalSize(16384, 100);
        AgentCtl = NewAgentControl();
        QCOMPARE(ErrorOf([] { LoadCharacters(); }), int(rt::errOverflow));
    }

    void controlsAndCharactersLiveWhileReferenced() {
        TestEnv env;
        AgentCtl = NewAgentControl();
        LoadCharacters();
        // The form that made the control is gone; AgentCtl still holds it, connected, with its
        // characters.
        QVERIFY(AgentCtl->Connected());
        QCOMPARE(AgentCtl->Characters().Item(QStringLiteral("Merlin"))->Instance(), Chars[0]->Instance());
        // A control let go of (its form unloaded, nothing else refers to it) leaves the characters
        // that Chars holds on screen.
        ReleaseAgent();
        // ErrorOf returning 0 means Speak raised nothing through a handle whose control has been
        // released.
        QCOMPARE(ErrorOf([] { Chars[0]->Speak(QStringLiteral("Still here")); }), 0);
        // Another control loading the same ids shares the instances. Loaded anew, a character
        // starts at its natural size, so a second doubling gives the size of the first.
        AgentCtl = NewAgentControl();
        LoadCharacters();
        // Three instances were created across both loads, so the second control reused the first
        // control's three rather than creating new ones.
        QCOMPARE(env.agents().CreatedInstances(), 3);
        // 256 again, not 512: each character restarted at its natural size before being doubled.
        for (auto& c : Chars) QCOMPARE(c->Height(), int16_t(256));
        // A character the control unloaded is gone for its handles.
        auto handle = AgentCtl->Characters().Item(QStringLiteral("Merlin"));
        AgentCtl->Characters().Unload(QStringLiteral("Merlin"));
        // The handle was taken before Unload. Using it afterwards raises errAgentObjectGone
        // instead of reaching the character.
        QCOMPARE(ErrorOf([&] { handle->Play(QStringLiteral("Wave")); }), int(rt::errAgentObjectGone));
    }

    // Each row pairs a request status with the WaitEnd value that WaitForRequest must return for
    // it.
    void plainWaitEnds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("end");
        QTest::newRow("complete") << int(agent::StatusComplete) << int(WaitEnd::Complete);
        QTest::newRow("failed") << int(agent::StatusFailed) << int(WaitEnd::Failed);
        QTest::newRow("interrupted") << int(agent::StatusInterrupted) << int(WaitEnd::Interrupted);
    }
    void plainWaitEnds() {
        QFETCH(int, status);
        QFETCH(int, end);
        TestEnv env;
        // In Manual mode the request stays pending until its status is set. The 30 ms timer sets
        // it while WaitForRequest is waiting.
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        AgentCtl = NewAgentControl();
        LoadCharacters();
        SpeechRequest = Chars[0]->Speak(QStringLiteral("Hello"));
        // The lambda captures its own shared pointer, so the request stays alive whatever happens
        // to SpeechRequest.
        auto r = SpeechRequest.shared();
        QTimer::singleShot(30, [r, status] { r->SetStatus(status); });
        QCOMPARE(int(WaitForRequest(SpeechRequest)), end);
    }

    void completedRequestEndsWaitWithoutEvents() {
        TestEnv env;
        auto r = std::make_shared<agent::Request>(agent::RequestKind::Speak, QStringLiteral("Merlin"), QString());
        r->SetStatus(agent::StatusComplete);
        bool processed = false;
        QTimer::singleShot(0, [&] { processed = true; });
        SpeechRequest = r;
        // The request is already complete, so the wait must return before the 0 ms timer can fire;
        // `processed` staying false proves no events ran.
        QCOMPARE(WaitForRequest(SpeechRequest), WaitEnd::Complete);
        QVERIFY(!processed);
        // Settle lets the queued timer run while `processed`, which it captures by reference,
        // still exists.
        TestEnv::Settle();
    }

    void waitOnUnsetHolderRaises91() {
        TestEnv env;
        // An empty holder raises errObjectNotSet (91) instead of returning a WaitEnd.
        QCOMPARE(ErrorOf([] { WaitForRequest(SpeechRequest); }), int(rt::errObjectNotSet));
    }

    void startOfActionWaitFailure() {
        TestEnv env;
        env.agents().FailAutomatically(QStringLiteral("Merlin.Speak"));
        frmWaiter& form = frmWaiter::Instance();
        form.Show();
        AgentCtl = NewAgentControl();
        LoadCharacters();
        SpeechRequest = Chars[0]->Speak(QStringLiteral("Hello"));
        // Merlin.Speak fails at once. The wait then returns HandlerEnds, shows the soundcard
        // report as the only prompt, loads frmMenu1 and unloads the form it was given.
        QCOMPARE(WaitForStartOfAction(SpeechRequest, form), WaitEnd::HandlerEnds);
        QCOMPARE(env.dialogs().Prompts(), QStringList{QString::fromLatin1(SoundcardReportText)});
        QVERIFY(frmMenu1::Instance().IsLoaded());
        QVERIFY(!form.IsLoaded());
    }

    void repairRunsTheStatementAgainOnce() {
        TestEnv env;
        auto own = NewAgentControl();
        int runs = 0;
        // AgentCtl unset: the first try raises 91, the repair binds the form's control.
        WithAgentRepair(own, [&] {
            ++runs;
            Chars[0]->Speak(QStringLiteral("Hi"));
        });
        QCOMPARE(runs, 2);
        QCOMPARE(AgentCtl, own);
        // A statement that keeps raising 91 gives up after one repair.
        auto own2 = NewAgentControl();
        runs = 0;
        // When the error repeats after the repair, it propagates out of WithAgentRepair; runs
        // stays at 2, so there is no third try.
        QCOMPARE(ErrorOf([&] {
                     WithAgentRepair(own2, [&] {
                         ++runs;
                         rt::Raise(rt::errObjectNotSet);
                     });
                 }),
                 int(rt::errObjectNotSet));
        QCOMPARE(runs, 2);
    }

    void checkBeforeUse() {
        TestEnv env;
        auto menuControl = NewAgentControl();
        AgentCtl = menuControl;
        LoadCharacters();
        auto own = NewAgentControl();
        // The control held by AgentCtl is still connected, so `own` is ignored.
        EnsureAgentConnected(own, true);
        QCOMPARE(AgentCtl, menuControl);  // still connected: nothing changes
        menuControl->Dispose();
        // After Dispose the check switches AgentCtl to `own` and binds the characters again, as
        // Genie in Chars[1] shows.
        EnsureAgentConnected(own, true);
        QCOMPARE(AgentCtl, own);
        QCOMPARE(Chars[1]->Name(), QStringLiteral("Genie"));
        ReleaseAgent();
        // Once AgentCtl is released, the same call raises errObjectNotSet instead of taking up
        // `own`.
        QCOMPARE(ErrorOf([&] { EnsureAgentConnected(own, true); }), int(rt::errObjectNotSet));
    }

    void mapTag() {
        // MapTag yields \map="spoken"="shown"\. ParseSpeech then puts the first quoted text in
        // `spoken` and the second in `shown`.
        QCOMPARE(MapTag(QStringLiteral("culler"), QStringLiteral("*****"), QStringLiteral("map")),
                 QStringLiteral("\\map=\"culler\"=\"*****\"\\"));
        const auto parts = agent::ParseSpeech(QStringLiteral("Anna, how do you spell: ") +
                                              MapTag(QStringLiteral("culler"), QStringLiteral("*****"), QStringLiteral("map")) +
                                              QStringLiteral("?"));
        QCOMPARE(parts.spoken, QStringLiteral("Anna, how do you spell: culler?"));
        QCOMPARE(parts.shown, QStringLiteral("Anna, how do you spell: *****?"));
    }
};

QTEST_MAIN(TestCommon)
#include "tst_common.moc"
