// Merlin saying a word from the six Test Pronunciation buttons: the speech text of each button,
// the empty-box messages, where Merlin goes on arrival and on repair (at 15 and 12 twips per
// pixel and on an 800-pixel display), the wait and its endings.
#include "AuthoringFixture.h"
#include "FakeDisplay.h"
#include "authoring/TestPronunciation.h"
#include "runtime/Dialogs.h"
#include "shell/frmMenu1.h"
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

using namespace authoring;

namespace {

// The six Test Pronunciation buttons. CreateWindow makes one button per name, and each button
// passes its own name to TestPronunciation, so the same handler serves every row.
const char* const kButtons[] = {"cmdTestit", "cmdTest", "cmdATest", "cmdATest2", "cmdETest", "cmdETest2"};

// A screen with the boxes of both spelling list screens and one button per row, laid out as the
// create screen's design: the word box 40 pixels into a frame at (8, 32), 137 pixels wide.
class TestScreen : public rt::FormOf<TestScreen> {
public:
    // The test screen is a singleton reached through Screen(), so every test opens and acts on the
    // same instance.
    TestScreen() : FormOf(QStringLiteral("TestScreen"), WindowStyle::Normal, false) {}
    // The screen's own agent control. After an arrival or a repair, arrivalAndRepairPlaceMerlin
    // expects Common::AgentCtl to be this reference. aSecondErrorGivesTheProblemReport clears it
    // so the repair has nothing to bind.
    agent::AgentControlRef agent1 = Common::NewAgentControl();

protected:
    // Merlin's expected places in the arrival and repair tests come from this layout: the frame
    // offset, the two spelling-screen boxes inside the frame, and the list at (20, 100), 300 by
    // 400. Moving or resizing any of these changes those expected points.
    QWidget* CreateWindow() override {
        auto* w = new QWidget;
        w->resize(800, 600);
        auto* frame = new QGroupBox(w);
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setGeometry(8, 32, 400, 300);
        auto* word = new QLineEdit(frame);
        word->setObjectName(QStringLiteral("txtNew"));
        word->setGeometry(40, 60, 137, 24);
        auto* pronounce = new QLineEdit(frame);
        pronounce->setObjectName(QStringLiteral("txtPronounce"));
        pronounce->setGeometry(40, 100, 137, 24);
        for (const char* name : {"txtASpell", "txtAPronounce", "txtESpell", "txtEPronounce"})
            (new QLineEdit(w))->setObjectName(QLatin1String(name));
        auto* list = new QTreeWidget(w);
        list->setObjectName(QStringLiteral("List"));
        list->setGeometry(20, 100, 300, 400);
        for (const char* name : kButtons) {
            auto* b = new QPushButton(QStringLiteral("Test Pronunciation"), w);
            b->setObjectName(QLatin1String(name));
            // The lambda captures a pointer into kButtons. It stays valid because string literals
            // have static storage.
            OnClick(b, [this, name] { TestPronunciation(*this, agent1, QLatin1String(name)); });
        }
        return w;
    }
};

TestScreen& Screen() { return TestScreen::Instance(); }

// The spelling boxes hold `word`, the pronunciation boxes `pronunciation`.
void Fill(const QString& word, const QString& pronunciation) {
    // Every spelling box gets the same word and every pronunciation box the same pronunciation, so
    // whichever button is clicked finds its two boxes filled. Passing an empty QString leaves
    // those boxes empty, which is how the empty-box test empties only one side.
    for (const char* name : {"txtNew", "txtASpell", "txtESpell"}) AuthoringEnv::Type(Screen(), name, word);
    for (const char* name : {"txtPronounce", "txtAPronounce", "txtEPronounce"})
        AuthoringEnv::Type(Screen(), name, pronunciation);
}

// These build the strings that env.MerlinActions() logs, so expected and actual lists can be
// compared whole.
QString Speak(const QString& text) { return QStringLiteral("Merlin.Speak(") + text + QLatin1Char(')'); }
QString MoveTo(QPoint p) { return QStringLiteral("Merlin.MoveTo(%1,%2)").arg(p.x()).arg(p.y()); }
const QString kShow = QStringLiteral("Merlin.Show()");

}  // namespace

// Each slot is a test. A slot ending in _data supplies the rows for the slot of the same name
// without the suffix.
class TestTestPronunciation : public QObject {
    Q_OBJECT
private slots:
    void speechTextOfEachButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("speech");
        // In a Map tag, the first quoted string is spoken and the second is shown. Spelling
        // buttons speak and show the word; pronunciation buttons speak "culler" and show "colour".
        const QString said = QStringLiteral("\\Map=\"colour\"=\"colour\"\\.");
        const QString pronounced = QStringLiteral("\\Map=\"culler\"=\"colour\"\\.");
        QTest::newRow("cmdTestit") << "cmdTestit" << "colour" << said;
        // cmdTest alone maps the pronunciation without the trailing full stop after the closing
        // backslash.
        QTest::newRow("cmdTest, no full stop") << "cmdTest" << "colour" << QStringLiteral("\\Map=\"culler\"=\"colour\"\\");
        QTest::newRow("cmdATest") << "cmdATest" << "colour" << said;
        QTest::newRow("cmdATest2") << "cmdATest2" << "colour" << pronounced;
        QTest::newRow("cmdETest") << "cmdETest" << "colour" << said;
        QTest::newRow("cmdETest2") << "cmdETest2" << "colour" << pronounced;
        // The box texts go into the tag as they are.
        QTest::newRow("quote and backslash") << "cmdTestit" << "a\"b\\c "
                                             << QStringLiteral("\\Map=\"a\"b\\c \"=\"a\"b\\c \"\\.");
    }
    void speechTextOfEachButton() {
        QFETCH(QString, button);
        QFETCH(QString, word);
        QFETCH(QString, speech);
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        QVERIFY(env.Open(Screen()));
        // The pronunciation is filled too, because three of the six buttons test it.
        Fill(word, QStringLiteral("culler"));
        env.Click(Screen(), button.toLatin1().constData());
        // The shared characters are there: Merlin stays where he is and only speaks.
        QCOMPARE(env.MerlinActions(), QStringList{Speak(speech)});
        QCOMPARE(env.dialogs().Count(), 0);
        // The shared speech request is set and complete, which shows the handler waited on it
        // before returning.
        QVERIFY(!Common::SpeechRequest.IsNothing());
        QCOMPARE(Common::SpeechRequest->Status(), int(agent::StatusComplete));
        QVERIFY(Screen().IsLoaded());
    }

    void emptyTestBoxGivesItsMessage_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Both spelling and pronunciation messages end in a space; cmdTest's own message ends with
        // a full stop and no space.
        const QString spelling = QStringLiteral("You have not entered the spelling for the word. ");
        const QString pronunciation = QStringLiteral("You have not entered the pronunciation for the word. ");
        QTest::newRow("cmdTestit") << "cmdTestit" << spelling;
        QTest::newRow("cmdTest") << "cmdTest" << "You have not entered a pronunciation to test.";
        QTest::newRow("cmdATest") << "cmdATest" << spelling;
        QTest::newRow("cmdATest2") << "cmdATest2" << pronunciation;
        QTest::newRow("cmdETest") << "cmdETest" << spelling;
        QTest::newRow("cmdETest2") << "cmdETest2" << pronunciation;
    }
    void emptyTestBoxGivesItsMessage() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        // Only the box the button tests is empty; the other one is filled.
        const TestButton& row = TestButtonRow(button);
        // A button whose tested box differs from its shown box tests the pronunciation. Examples
        // are cmdTest, cmdATest2 and cmdETest2, whose speech above shows "colour" while saying the
        // pronunciation.
        const bool pronunciationButton = QLatin1String(row.testBox) != QLatin1String(row.shownBox);
        Fill(pronunciationButton ? QStringLiteral("colour") : QString(),
             pronunciationButton ? QString() : QStringLiteral("culler"));
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.Prompts(), QStringList{message});
        // The message is an OK-only box.
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        // An empty box stops the handler before it asks the agent server for anything.
        QVERIFY(env.agents().calls.isEmpty());  // nothing is said, nobody is brought in
    }

    void arrivalAndRepairPlaceMerlin_data() {
        QTest::addColumn<QString>("button");
        // For "disconnected", the characters are loaded and then the shared control is disposed.
        // For "unset", nothing is loaded at all.
        QTest::addColumn<QString>("state");  // "disconnected": arrival; "unset": repair
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("smallScreen");
        QTest::addColumn<QStringList>("before");  // Merlin's actions before he says the word

        // Where he goes, from the test screen's controls (Merlin is 256 pixels high).
        const auto create = [](int dpi, bool small) {
            // At 96 dpi (15 twips per pixel), the create screen's place is (152, 32), or (116, 0)
            // on an 800-pixel display. At 120 dpi (12 twips per pixel) the places are (148, 32)
            // and (102, 0).
            if (dpi == 96) return small ? QPoint(116, 0) : QPoint(152, 32);
            return small ? QPoint(102, 0) : QPoint(148, 32);
        };
        const auto edit = [](int dpi, bool lifted) {
            // The edit screen has a lifted place, used by the repair and by cmdETest, and a lower
            // place, used by cmdETest2 on arrival.
            if (dpi == 96) return lifted ? QPoint(53, 310) : QPoint(53, 483);
            return lifted ? QPoint(62, 262) : QPoint(62, 479);
        };
        const QString longHint = Speak(QString::fromLatin1(LongHint));
        const QString shortHint = Speak(QString::fromLatin1(ShortHint));
        for (int dpi : {96, 120}) {
            for (bool small : {false, true}) {
                // The row name ends in, for example, "96 dpi, 800 pixels" for a small display at
                // 96 dpi.
                const QByteArray d = QByteArray::number(dpi) + (small ? " dpi, 800 pixels" : " dpi");
                for (const char* b : {"cmdTestit", "cmdTest"}) {
                    QTest::addRow("%s arrival %s", b, d.constData())
                        << b << "disconnected" << dpi << small << QStringList{kShow, MoveTo(create(dpi, small))};
                    QTest::addRow("%s repair %s", b, d.constData())
                        << b << "unset" << dpi << small << QStringList{kShow, MoveTo(create(dpi, small)), longHint};
                }
                // Edit-screen rows are added only for the full-size display.
                if (small) continue;  // the edit screen's places do not depend on the display's width
                const QString repaired = MoveTo(edit(dpi, true));
                // On arrival, cmdATest and cmdATest2 only show Merlin, without moving him or
                // giving a hint.
                QTest::addRow("cmdATest arrival %s", d.constData()) << "cmdATest" << "disconnected" << dpi << small
                                                                    << QStringList{kShow};
                QTest::addRow("cmdATest2 arrival %s", d.constData()) << "cmdATest2" << "disconnected" << dpi << small
                                                                     << QStringList{kShow};
                QTest::addRow("cmdETest arrival %s", d.constData())
                    << "cmdETest" << "disconnected" << dpi << small << QStringList{kShow, repaired, longHint};
                QTest::addRow("cmdETest2 arrival %s", d.constData())
                    << "cmdETest2" << "disconnected" << dpi << small << QStringList{kShow, MoveTo(edit(dpi, false)), shortHint};
                for (const char* b : {"cmdATest", "cmdATest2", "cmdETest", "cmdETest2"})
                    QTest::addRow("%s repair %s", b, d.constData())
                        << b << "unset" << dpi << small << QStringList{kShow, repaired, longHint};
            }
        }
    }
    void arrivalAndRepairPlaceMerlin() {
        QFETCH(QString, button);
        QFETCH(QString, state);
        QFETCH(int, dpi);
        QFETCH(bool, smallScreen);
        QFETCH(QStringList, before);
        // A small-screen row uses an 800 by 600 display; the others use 1024 by 768.
        auto* display = new FakeDisplay(smallScreen ? 800 : 1024, smallScreen ? 600 : 768);
        display->dpi = dpi;
        WithDisplay with(display);
        AuthoringEnv env;
        // SmallScreenWidth is 800 only for small-screen rows and 0 otherwise.
        Common::SmallScreenWidth = smallScreen ? 800 : 0;
        if (state == QLatin1String("disconnected")) {
            env.CharactersFromTheMenu();
            // Disposing the control after the characters are loaded leaves the handler to meet a
            // control that no longer works.
            Common::AgentCtl->Dispose();
        }
        QVERIFY(env.Open(Screen()));
        Fill(QStringLiteral("colour"), QStringLiteral("culler"));
        env.Click(Screen(), button.toLatin1().constData());
        const QStringList actions = env.MerlinActions();
        // Everything before the last action must match `before` exactly; the last action must be
        // the speech itself.
        QCOMPARE(actions.mid(0, actions.size() - 1), before);
        QVERIFY(actions.last().startsWith(QStringLiteral("Merlin.Speak(\\Map=")));
        QCOMPARE(env.dialogs().Count(), 0);
        // The screen's own control now serves the characters, and Chars holds them.
        QCOMPARE(Common::AgentCtl, Screen().agent1);
        QCOMPARE(Common::Chars[0]->Name(), QStringLiteral("Merlin"));
        // The third character slot is filled too, not only Merlin.
        QVERIFY(!Common::Chars[2].IsNothing());

        // Later tests find the characters and only speak.
        env.agents().ClearLog();
        env.Click(Screen(), button.toLatin1().constData());
        QCOMPARE(env.MerlinActions().size(), 1);
    }

    void halvesGoToTheEvenPixel_data() {
        QTest::addColumn<int>("listHeight");
        QTest::addColumn<int>("y");
        // At 12 twips per pixel with Merlin 250 pixels high the lifted place falls on a half.
        QTest::newRow("262.5") << 400 << 262;
        QTest::newRow("263.5") << 401 << 264;
    }
    void halvesGoToTheEvenPixel() {
        QFETCH(int, listHeight);
        QFETCH(int, y);
        auto* display = new FakeDisplay;
        display->dpi = 120;
        WithDisplay with(display);
        AuthoringEnv env;
        // A natural size of 125 gives Merlin the height of 250 checked below, which produces the
        // half pixel.
        env.agents().SetNaturalSize(125, 125);
        env.CharactersFromTheMenu();
        QVERIFY(env.Open(Screen()));
        // The list is resized after the screen opens, because PlacementOf reads the list's height
        // when it is called.
        Screen().Control<QWidget>(QStringLiteral("List"))->resize(300, listHeight);
        QCOMPARE(Common::Chars[0]->Height(), int16_t(250));
        QCOMPARE(PlacementOf(Placement::EditScreen, Screen()).y(), y);
    }

    void aSecondErrorGivesTheProblemReport() {
        AuthoringEnv env;
        QVERIFY(env.Open(Screen()));
        // Only the word is filled; cmdTestit needs nothing else.
        Fill(QStringLiteral("colour"), QString());
        // The repair cannot cure it: the screen has no control of its own to bind.
        Screen().agent1.SetNothing();
        env.Click(Screen(), "cmdTestit");
        QCOMPARE(env.dialogs().Count(), 1);
        // The one dialog is the problem report for errObjectNotSet. Nothing is spoken and the
        // screen stays open.
        QVERIFY(IsProblemReport(env.Prompts().first(), rt::errObjectNotSet));
        QVERIFY(env.MerlinActions().isEmpty());
        QVERIFY(Screen().IsLoaded());
    }

    void theWaitEnds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("backToMenu");
        QTest::newRow("complete") << int(agent::StatusComplete) << false;
        QTest::newRow("interrupted") << int(agent::StatusInterrupted) << false;
        QTest::newRow("failed: the soundcard") << int(agent::StatusFailed) << true;
    }
    void theWaitEnds() {
        QFETCH(int, status);
        QFETCH(bool, backToMenu);
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        QVERIFY(env.Open(Screen()));
        Fill(QStringLiteral("colour"), QString());
        // In Manual mode each request stays pending until the test completes, interrupts or fails
        // it.
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        bool finished = false;
        // The timer can fire only while the click's handler is waiting in the event loop. So
        // finished being true after Click returns shows the wait happened inside the click.
        QTimer::singleShot(30, [&] {
            // Still waiting for Merlin.
            finished = true;
            const agent::RequestPtr speech = env.agents().LastRequest(QStringLiteral("Merlin"), QStringLiteral("Speak"));
            if (status == agent::StatusComplete) env.agents().Complete(speech);
            if (status == agent::StatusInterrupted) env.agents().Interrupt(speech);
            if (status == agent::StatusFailed) env.agents().Fail(speech);
        });
        env.Click(Screen(), "cmdTestit");
        QVERIFY(finished);
        // Settle lets work queued by the ending run, such as the return to the menu.
        env.Settle();
        if (backToMenu) {
            // A failure gives the soundcard report, loads the main menu and unloads the screen.
            // Completion and interruption leave the screen open with no dialog.
            QCOMPARE(env.Prompts(), QStringList{QString::fromLatin1(Common::SoundcardReportText)});
            QVERIFY(frmMenu1::Instance().IsLoaded());
            QVERIFY(!Screen().IsLoaded());
        } else {
            QCOMPARE(env.dialogs().Count(), 0);
            QVERIFY(Screen().IsLoaded());
        }
    }

    void aSecondTestInsideTheWaitIsFollowedByBoth() {
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        QVERIFY(env.Open(Screen()));
        Fill(QStringLiteral("colour"), QStringLiteral("culler"));
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        agent::RequestPtr first, second;
        // The first timer fires inside cmdTestit's wait. It records the first speech and arms a
        // second timer, then clicks cmdTest, whose own wait lets that second timer fire.
        QTimer::singleShot(30, [&] {
            first = env.agents().LastRequest(QStringLiteral("Merlin"), QStringLiteral("Speak"));
            QTimer::singleShot(30, [&] {
                // The second speech is queued behind the first; both waits follow it.
                second = env.agents().LastRequest(QStringLiteral("Merlin"), QStringLiteral("Speak"));
                // Only the second speech is completed; that alone must end both waits.
                env.agents().Complete(second);
            });
            env.Click(Screen(), "cmdTest");
        });
        env.Click(Screen(), "cmdTestit");
        // Both requests were made and are distinct, so the second click issued its own speech.
        QVERIFY(first && second && first != second);
        // The first speech is still pending, so cmdTestit's wait ended on the second speech, not
        // its own.
        QCOMPARE(first->Status(), int(agent::StatusPending));
        QCOMPARE(env.MerlinActions().size(), 2);
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void leavingDuringTheWait_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("complete") << int(agent::StatusComplete);
        QTest::newRow("failed") << int(agent::StatusFailed);
    }
    void leavingDuringTheWait() {
        QFETCH(int, status);
        AuthoringEnv env;
        env.CharactersFromTheMenu();
        QVERIFY(env.Open(Screen()));
        Fill(QStringLiteral("colour"), QString());
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        QTimer::singleShot(30, [&] {
            // The user leaves, and a later screen's end lets go of the shared references.
            Screen().Unload();
            Common::ReleaseAgent();
            const agent::RequestPtr speech = env.agents().LastRequest(QStringLiteral("Merlin"), QStringLiteral("Speak"));
            // The inner lambda copies speech and status, because the outer lambda's locals are
            // gone when it fires.
            QTimer::singleShot(30, [&env, speech, status] {
                if (status == agent::StatusFailed) env.agents().Fail(speech);
                else env.agents().Complete(speech);
            });
        });
        env.Click(Screen(), "cmdTestit");
        env.Settle();
        // The wait went on to the end of the speech; a failure is still reported, but the user,
        // already elsewhere, is not sent to the main menu.
        if (status == agent::StatusFailed)
            QCOMPARE(env.Prompts(), QStringList{QString::fromLatin1(Common::SoundcardReportText)});
        else
            QCOMPARE(env.dialogs().Count(), 0);
        // Either the menu was never created or it is not loaded: the user who left is not sent
        // back to the menu.
        QVERIFY(!frmMenu1::Exists() || !frmMenu1::Instance().IsLoaded());
    }
};

// QTEST_MAIN supplies main, which runs the slots in the order they are declared.
QTEST_MAIN(TestTestPronunciation)
#include "tst_testpronunciation.moc"
