// The perfect-score fireworks: the screen clears, the characters take their watching places,
// the film starts, the characters watch and come back, and the screen returns; played with the
// scripted characters.
#include "GameFixture.h"
#include "platform/MediaPlayer.h"
#include <QElapsedTimer>
#include <QGroupBox>

using platform::MediaPlayer;

namespace {

const QString kSpelling = QStringLiteral("Spelling");
const QString kQuiz = QStringLiteral("Quiz");
const QString kExchange = QStringLiteral(
    "Peedy.Speak(A perfect score here so you get the fireworks!. I sure do like those fireworks. I'll just move out of "
    "the way.)");
const char* const kButtons[] = {"cmdHint", "cmdPass", "cmdReplay", "cmdGo", "cmdHelp", "cmdNew", "cmdAgain", "cmdExit"};

// What Merlin, Genie and Peedy do while the film plays, in the order it is asked of them.
const QStringList kWatching{
    "Merlin.GestureAt(272,56)", "Merlin.Play(Lookleft)", "Merlin.Play(Surprised)", "Merlin.Play(Pleased)",
    "Genie.Play(Lookleft)",     "Genie.Play(Surprised)", "Genie.Play(Pleased)",    "Genie.Play(Lookleft)",
    "Merlin.GestureAt(272,56)", "Merlin.Play(Lookleft)", "Merlin.Play(Surprised)", "Merlin.Play(Pleased)",
    "Genie.Play(Lookleft)",     "Genie.Play(Lookleft)",  "Genie.Play(Lookleft)",   "Genie.Play(Surprised)",
    "Genie.Play(Pleased)",      "Genie.Play(Lookleft)",  "Peedy.Play(Surprised)",  "Peedy.Play(Lookleft)",
    "Merlin.GestureAt(272,56)", "Peedy.GestureAt(272,56)", "Peedy.Play(Lookleft)", "Peedy.Play(Surprised)",
    "Peedy.Play(Pleased)",      "Genie.Play(Pleased)",   "Merlin.Play(Pleased)",   "Peedy.Play(Pleased)",
    "Genie.Play(Pleased)",      "Merlin.Play(Pleased)"};

const QStringList kClosingWords{
    "Peedy.Speak(That was spectacular !)", "Genie.Play(Acknowledge)",
    "Genie.Speak(Sure was. If you want to play this list again just click Play Again, or you can play a new game.)"};

MediaPlayer* Player() { return GameEnv::Game().Control<MediaPlayer>(QStringLiteral("MediaPlayer1")); }

// The controls that the show hides, by name, that are hidden now.
QStringList HiddenNow() {
    QStringList hidden;
    QStringList names{"txtScore", "txtAnswer", "fmeQuiz", "Shape1", "Shape2", "Shape3", "MediaPlayer1"};
    for (const char* b : kButtons) names << QLatin1String(b);
    for (const QString& n : names)
        if (GameEnv::Game().Control(n)->isHidden()) hidden << n;
    return hidden;
}

// A game that ends with a perfect score, played to its last answer (the closing words of the
// list and the first exchange): a spelling game for one or two players, or a one-player quiz.
// `atFilm` runs when the film starts.
void PlayPerfectGame(GameEnv& env, const QString& kind, int players, const std::function<void()>& atFilm) {
    const QStringList names = QStringList{"Anna", "Ben"}.mid(0, players);
    if (kind == kQuiz)
        env.WriteList(kind, QStringLiteral("L"), {"Which is red?_a tomato_a leaf_the sky_snow_1_"});
    else
        env.WriteList(kind, QStringLiteral("L"), QStringList{"cat", "dog"}.mid(0, players));
    env.Players(kind, names, QStringLiteral("L"));
    for (int i = 0; i < players; ++i) {
        env.random->Entry(i, players);
        env.random->RightAnswer(1, i + 1);
    }
    env.random->Closing(1);
    env.Start();
    QObject::connect(Player(), &MediaPlayer::stateChanged, Player(), [atFilm](MediaPlayer::PlayState s) {
        if (s == MediaPlayer::PlayState::Opening) atFilm();
    });
    if (kind == kQuiz) {
        GameEnv::Choose(1);
    } else {
        GameEnv::Spell(QStringLiteral("cat"));
        if (players > 1) GameEnv::Spell(QStringLiteral("dog"));
    }
}

}  // namespace

class TestFireworks : public QObject {
    Q_OBJECT
private slots:
    void showRunsInOrder_data() {
        QTest::addColumn<int>("smallScreen");
        // %1 is the base y; %2 the score box's top less its height plus 60.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("800 wide") << 800
                                  << QStringList{"Merlin.MoveTo(-40,%1+30)", "Genie.MoveTo(110,%2)",
                                                 "Peedy.MoveTo(80,%1-70)"}
                                  << QStringList{"Peedy.MoveTo(250,%1-20)", "Genie.MoveTo(130,%1+10)",
                                                 "Merlin.MoveTo(10,%1-20)"};
        QTest::newRow("other") << 0 << QStringList{"Peedy.MoveTo(170,%1-130)"}
                               << QStringList{"Peedy.MoveTo(350,%1+20)"};
    }
    void showRunsInOrder() {
        QFETCH(int, smallScreen);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        GameEnv env;
        Common::SmallScreenWidth = static_cast<int16_t>(smallScreen);
        int filmAt = -1;
        QStringList hiddenAtFilm;
        PlayPerfectGame(env, kSpelling, 1, [&] {
            filmAt = env.Mark();
            hiddenAtFilm = HiddenNow();
        });
        frmSpell1& game = GameEnv::Game();

        const QRect score = GameEnv::Score()->geometry();
        const auto place = [&](QString call) {
            for (int d : {130, 70, 30, 20, 10}) {
                call.replace(QLatin1String("%1+") + QString::number(d), QString::number(game.BaseY + d));
                call.replace(QLatin1String("%1-") + QString::number(d), QString::number(game.BaseY - d));
            }
            return call.replace(QLatin1String("%2"), QString::number(score.y() - score.height() + 60));
        };
        QStringList expected;
        for (const QString& c : before) expected << place(c);
        expected << kWatching;
        for (const QString& c : after) expected << place(c);
        expected << kClosingWords;

        const QStringList log = env.Log();
        const int show = log.indexOf(kExchange) + 1;
        QVERIFY(show > 0);
        QCOMPARE(log.mid(show), expected);
        // The film starts after the watching places are taken and before the watching.
        QCOMPARE(filmAt, show + before.size());
        // Everything but the backdrop and the banner was hidden for the film; the player itself
        // shows while it starts.
        QCOMPARE(hiddenAtFilm.size(), 14);
        QVERIFY(!hiddenAtFilm.contains(QStringLiteral("MediaPlayer1")));
        // Afterwards the board, the decoration and every button are back; the answer box and
        // the film player stay hidden until the next start.
        QCOMPARE(HiddenNow(), (QStringList{"txtAnswer", "fmeQuiz", "MediaPlayer1"}));
        QVERIFY(GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        QVERIFY(!GameEnv::Button("cmdGo")->isEnabled());
        QCOMPARE(env.dialogs().Count(), 0);
    }

    void buttonsTheGameKeepsHiddenStayHidden_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("players");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("spelling, one player") << kSpelling << 1 << QStringList{"txtAnswer", "fmeQuiz", "MediaPlayer1"};
        QTest::newRow("spelling, two players")
            << kSpelling << 2 << QStringList{"txtAnswer", "fmeQuiz", "MediaPlayer1", "cmdHint"};
        QTest::newRow("quiz") << kQuiz << 1
                              << QStringList{"txtAnswer", "fmeQuiz", "MediaPlayer1", "cmdHint", "cmdPass"};
    }
    void buttonsTheGameKeepsHiddenStayHidden() {
        QFETCH(QString, kind);
        QFETCH(int, players);
        QFETCH(QStringList, hidden);
        GameEnv env;
        PlayPerfectGame(env, kind, players, [] {});
        QCOMPARE(env.Log().filter(QStringLiteral("That was spectacular")).size(), 1);
        QCOMPARE(HiddenNow(), hidden);
        for (const char* b : {"cmdNew", "cmdAgain", "cmdExit", "cmdHelp"}) QVERIFY(GameEnv::Button(b)->isEnabled());
        for (const char* b : {"cmdGo", "cmdReplay"}) QVERIFY(!GameEnv::Button(b)->isEnabled());
    }

    void watchingEndsWhenMerlinAndGenieHaveFinished_data() {
        QTest::addColumn<QString>("last");  // the character whose last action ends last
        QTest::addColumn<int>("status");    // how it ends
        QTest::newRow("Genie last, complete") << "Genie" << int(agent::StatusComplete);
        QTest::newRow("Merlin last, complete") << "Merlin" << int(agent::StatusComplete);
        QTest::newRow("Genie last, failed") << "Genie" << int(agent::StatusFailed);
        QTest::newRow("Merlin last, interrupted") << "Merlin" << int(agent::StatusInterrupted);
    }
    void watchingEndsWhenMerlinAndGenieHaveFinished() {
        QFETCH(QString, last);
        QFETCH(int, status);
        GameEnv env;
        ScriptedAgentServer& agents = env.agents();
        int watched = -1;
        bool waitedForBoth = false;
        bool wentBackWhilePeedyPlays = false;
        agent::RequestPtr lastOne;
        // Steps taken from the event loop while the show waits.
        int phase = 0;
        QElapsedTimer since;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (phase == 0) {
                // Every watching action is queued: all of Merlin's and Genie's but one end.
                watched = env.Mark();
                lastOne = agents.LastRequest(last);
                for (const agent::RequestPtr& r : agents.PendingRequests())
                    if (r != lastOne && r->Character() != QLatin1String("Peedy")) agents.Complete(r);
                since.start();
                phase = 1;
            } else if (phase == 1 && since.elapsed() >= 100) {
                // A while later the characters still watch; then the last one ends.
                waitedForBoth = env.Mark() == watched;
                if (status == agent::StatusComplete)
                    agents.Complete(lastOne);
                else if (status == agent::StatusFailed)
                    agents.Fail(lastOne);
                else
                    agents.Interrupt(lastOne);
                since.restart();
                phase = 2;
            } else if (phase == 2 && (env.Mark() > watched || since.elapsed() > 5000)) {
                // The way back begins while Peedy is still pleased.
                wentBackWhilePeedyPlays = env.Log(watched).value(0).startsWith(QStringLiteral("Peedy.MoveTo(")) &&
                                          !agents.LastRequest(QStringLiteral("Peedy"), QStringLiteral("Play"))->IsFinal();
                poll.stop();
                agents.SetMode(ScriptedAgentServer::Mode::AutoComplete);
                agents.CompleteAll();
            }
        });
        PlayPerfectGame(env, kSpelling, 1, [&] {
            // The watching actions stay pending until the test ends them.
            agents.SetMode(ScriptedAgentServer::Mode::Manual);
            poll.start();
        });
        QCOMPARE(env.Log().mid(watched - kWatching.size(), kWatching.size()), kWatching);
        QVERIFY(waitedForBoth);
        QVERIFY(wentBackWhilePeedyPlays);
        QCOMPARE(env.Log().mid(env.Log().size() - 3), kClosingWords);
    }

    void failureInTheMiddleRestoresTheScreen() {
        GameEnv env;
        // Peedy is gone once the film has started: his first watching action fails.
        PlayPerfectGame(env, kSpelling, 1, [] { Common::AgentCtl->Characters().Unload(QStringLiteral("Peedy")); });
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(env.dialogs().Prompts().first().startsWith(QStringLiteral("Glimmerword has detected a problem.")));
        QVERIFY(!env.Log().contains(QStringLiteral("Peedy.Play(Surprised)")));
        QCOMPARE(HiddenNow(), (QStringList{"txtAnswer", "fmeQuiz", "MediaPlayer1"}));
        QVERIFY(GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
    }
};

QTEST_MAIN(TestFireworks)
#include "tst_fireworks.moc"
