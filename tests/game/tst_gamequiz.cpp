// Quiz turns on the game form: the question and its four answers, the answers list that comes
// late, the quiz path of "GO!", unreadable lines and the quiz's own closing.
#include "GameFixture.h"

using Common::Players;

namespace {

// Game kind that every WriteList and Players call in these tests names, so each test builds a quiz
// game rather than some other kind.
const QString kQuiz = QStringLiteral("Quiz");

// Returns the column-0 text of each top-level row of the answers list, top to bottom, or an empty
// list when the list has no rows.
QStringList Rows() {
    QStringList out;
    for (int i = 0; i < GameEnv::Answers()->topLevelItemCount(); ++i)
        out << GameEnv::Answers()->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

class TestGameQuiz : public QObject {
    Q_OBJECT
private slots:
    // chosen is the answer number handed to Choose, from 1 to 4; said holds the speeches expected
    // first after that choice, and only that many are compared.
    void askingAndAnswering_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("right") << 2 << QStringList{"Merlin: Good answer  Anna."};
        QTest::newRow("wrong") << 1 << QStringList{"Merlin: Sorry Anna.", "Merlin: The correct answer was 4."};
        QTest::newRow("wrong, last row") << 4
                                         << QStringList{"Merlin: Sorry Anna.", "Merlin: The correct answer was 4."};
    }
    void askingAndAnswering() {
        QFETCH(int, chosen);
        QFETCH(QStringList, said);
        GameEnv env;
        // A quiz line is the question, four answers and the number of the right answer, joined by
        // underscores. In "What is 2+2?_3_4_5_22_2_" the answers are 3, 4, 5 and 22, and 2 names
        // "4", which the wrong rows expect Merlin to give back.
        env.WriteList(kQuiz, QStringLiteral("Sums"), {"What is 2+2?_3_4_5_22_2_", "What is 1+1?_2_3_4_5_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Sums"));
        // Scripts the draw so that the first of the two lines is asked first, which is why
        // Merlin's opening names 2+2.
        env.random->Entry(0, 2);
        // Scripts the praise draw; in the "right" row, the value 1 gives the "Good answer" line
        // expected after choosing answer 2.
        env.random->RightAnswer(1, 1);
        frmSpell1& game = env.Start();
        QCOMPARE(env.Speeches().last(), QStringLiteral("Merlin: Anna, What is 2+2?"));
        QCOMPARE(game.QuizQuestion, QStringLiteral("What is 2+2?"));
        QCOMPARE((QStringList{game.QuizAnswer1, game.QuizAnswer2, game.QuizAnswer3, game.QuizAnswer4}),
                 (QStringList{"3", "4", "5", "22"}));
        // The fifth field, 2, is kept as the right answer's number.
        QCOMPARE(int(game.QuizCorrect), 2);
        QCOMPARE(Rows(), (QStringList{"3", "4", "5", "22"}));
        // Each of the four rows carries an icon.
        for (int k = 0; k < 4; ++k) QVERIFY(!GameEnv::Answers()->topLevelItem(k)->icon(0).isNull());
        // A quiz has no hints and no passing; "Replay" and "GO!" are ready.
        QVERIFY(GameEnv::Button("cmdHint")->isHidden());
        QVERIFY(GameEnv::Button("cmdPass")->isHidden());
        QVERIFY(GameEnv::Button("cmdGo")->isEnabled());
        QVERIFY(GameEnv::Button("cmdReplay")->isEnabled());
        // In a quiz the single Answer control stays hidden and the choice is made from the list.
        QVERIFY(GameEnv::Answer()->isHidden());
        QVERIFY(game.Control(QStringLiteral("fmeQuiz"))->isVisible());

        // Mark takes the log's current length, so that Log(mark) returns only what comes after it.
        // Replay speaks the bare question, without the "Anna, " that began the first asking.
        int mark = env.Mark();
        GameEnv::Click("cmdReplay");
        QCOMPARE(env.Log(mark), QStringList{QStringLiteral("Merlin.Speak(What is 2+2?)")});

        mark = env.Mark();
        GameEnv::Choose(chosen);
        const QStringList speeches = env.Speeches(mark);
        // Only the opening speeches are compared, because the next question follows them in the
        // same list.
        QCOMPARE(speeches.mid(0, said.size()), said);
        // Right or wrong, the turn moves on to the next question: one player gets no second try.
        QCOMPARE(speeches.last(), QStringLiteral("Genie: Anna, What is 1+1?"));
        // After one answer Anna holds 1 point only if she chose 2, and column 2 counts the two
        // questions put to her by now.
        QCOMPARE(Column(1), QStringList{chosen == 2 ? "1" : "0"});
        QCOMPARE(Column(2), QStringList{"2"});
    }

    void rightAnswersCheerAndPraiseTheQuizWay_data() {
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<QString>("praise");
        // In each row the drawn number equals LastPraise, and the praise for that number is still
        // the one expected.
        QTest::newRow("18 after 18") << 18 << 18 << "Merlin: You're not just a pretty face  Anna.";
        QTest::newRow("5 after 5") << 5 << 5 << "Merlin: That's correct  Anna.";
    }
    void rightAnswersCheerAndPraiseTheQuizWay() {
        QFETCH(int, last);
        QFETCH(int, drawn);
        QFETCH(QString, praise);
        GameEnv env;
        env.WriteList(kQuiz, QStringLiteral("Q"), {"A?_a_b_c_d_1_", "B?_a_b_c_d_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Q"));
        env.random->Entry(0, 2);
        env.random->RightAnswer(1, drawn);
        frmSpell1& game = env.Start();
        // LastPraise must be set after Start and before the answer, because it is read when the
        // right answer is praised.
        game.LastPraise = static_cast<int16_t>(last);
        const int mark = env.Mark();
        // Answer 1 is right for "A?_a_b_c_d_1_", so the cheer path runs.
        GameEnv::Choose(1);
        // All three characters play Congratulate, in this order, before any praise is spoken.
        QCOMPARE(env.Log(mark).mid(0, 3),
                 (QStringList{"Merlin.Play(Congratulate)", "Genie.Play(Congratulate)", "Peedy.Play(Congratulate)"}));
        QCOMPARE(env.Speeches(mark).first(), praise);
    }

    void goWithoutAnAnswerChangesNothing() {
        GameEnv env;
        env.WriteList(kQuiz, QStringLiteral("Q"), {"A?_a_b_c_d_1_", "B?_a_b_c_d_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Q"));
        frmSpell1& game = env.Start();
        const int mark = env.Mark();
        // Nothing is chosen yet, so GO! logs nothing, the count of questions stays at 1 and both
        // buttons stay ready.
        GameEnv::Click("cmdGo");
        QCOMPARE(env.Log(mark), QStringList{});
        QCOMPARE(int(game.QuestionsAsked), 1);
        QCOMPARE(Column(2), QStringList{"1"});
        QVERIFY(GameEnv::Button("cmdGo")->isEnabled());
        QVERIFY(GameEnv::Button("cmdReplay")->isEnabled());
    }

    void unreadableLinesAreReportedAndSkipped_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("readable");
        // A line is read only when it has five separators and a digit from 1 to 4 after the fifth.
        // The last separator may be left off, and "12" is read as answer 1.
        QTest::newRow("no separators") << "Which is biggest?" << false;
        QTest::newRow("four separators") << "Q_a_b_c_d" << false;
        QTest::newRow("no digit after the fifth") << "Q_a_b_c_d_x_" << false;
        QTest::newRow("nothing after the fifth") << "Q_a_b_c_d_" << false;
        QTest::newRow("number that names no answer") << "Q_a_b_c_d_7_" << false;
        QTest::newRow("empty line") << "" << false;
        QTest::newRow("without the last separator") << "Q_a_b_c_d_3" << true;
        QTest::newRow("number field 12 means answer 1") << "Q_a_b_c_d_12_" << true;
    }
    void unreadableLinesAreReportedAndSkipped() {
        QFETCH(QString, line);
        QFETCH(bool, readable);
        GameEnv env;
        // The line under test comes first, and Entry(0, 3) draws it first from the three lines.
        env.WriteList(kQuiz, QStringLiteral("Imported"), {line, "Good?_a_b_c_d_1_", "Fine?_a_b_c_d_2_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Imported"));
        env.random->Entry(0, 3);
        frmSpell1& game = env.Start();
        if (readable) {
            QCOMPARE(env.dialogs().Count(), 0);
            // A readable line is asked as the first question, "Q", with no report shown.
            QCOMPARE(env.Speeches().last(), QStringLiteral("Merlin: Anna, Q"));
            return;
        }
        QCOMPARE(env.dialogs().Count(), 1);
        const QString report = env.dialogs().Prompts().first();
        // The report names the line's number and the quiz it comes from.
        QVERIFY(report.contains(QStringLiteral(" 13 Line 1 of the quiz \"Imported\" cannot be read")));
        // It is never asked, the turn stays where it was, and the game has one question fewer.
        QVERIFY(game.Words[0].asked);
        QCOMPARE(int(game.QuestionsAsked), 1);
        QCOMPARE(int(game.QuestionsTotal), 2);
        QCOMPARE(Column(2), QStringList{"1"});
        // Another line takes its place in Merlin's first turn.
        QVERIFY(env.Speeches().last().startsWith(QStringLiteral("Merlin: Anna, ")));
        QVERIFY(GameEnv::Button("cmdGo")->isEnabled());
        // The game goes on to its end.
        GameEnv::Choose(1);
        QVERIFY(env.Speeches().last().startsWith(QStringLiteral("Genie: Anna, ")));
        GameEnv::Choose(1);
        // After the two readable questions the game is over and Play Again is ready.
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        QCOMPARE(Column(2), QStringList{"2"});
        QCOMPARE(int(game.QuestionsAsked), 2);
    }

    // Lines that cannot be asked never cost a player a turn or a question, and a quiz with none
    // that can be asked ends with its reports and the buttons around a game.
    void unreadableLinesKeepTurnsFair_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lines");
        // Each entry is compared with the start of the latest speech, so it holds only the asker
        // and the name.
        QTest::addColumn<QStringList>("askers");  // who asks whom, question by question
        QTest::addColumn<int>("reports");
        const QString bad = QStringLiteral("Which is biggest?");
        const QString good = QStringLiteral("Q?_a_b_c_d_2_");
        // One bad line ahead of three good ones gives one report, and each player is asked once.
        QTest::newRow("bad first line, two players")
            << QStringList{"Anna", "Ben"} << QStringList{bad, good, good, good}
            << QStringList{"Merlin: Anna, ", "Genie: Ben, "} << 1;
        // Two bad lines give two reports; each player is still asked once.
        QTest::newRow("bad lines between, two players")
            << QStringList{"Anna", "Ben"} << QStringList{good, bad, bad, good, good}
            << QStringList{"Merlin: Anna, ", "Genie: Ben, "} << 2;
        // With no readable line, every line is reported and nobody is asked.
        QTest::newRow("only bad lines, one player") << QStringList{"Anna"} << QStringList{bad, bad} << QStringList{}
                                                    << 2;
        QTest::newRow("only bad lines, several players")
            << QStringList{"Anna", "Ben", "Cleo"} << QStringList{bad, bad, bad} << QStringList{} << 3;
        // One line that can be asked is too few for two players: the bad line is reported.
        QTest::newRow("one good line, two players")
            << QStringList{"Anna", "Ben"} << QStringList{good, bad} << QStringList{} << 1;
        // The bad line turns up in the last round, after the good ones.
        QTest::newRow("bad last line, two players")
            << QStringList{"Anna", "Ben"} << QStringList{good, good, good, bad}
            << QStringList{"Merlin: Anna, ", "Genie: Ben, "} << 0;
    }
    void unreadableLinesKeepTurnsFair() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, askers);
        QFETCH(int, reports);
        GameEnv env;
        env.WriteList(kQuiz, QStringLiteral("Imported"), lines);
        env.Players(kQuiz, names, QStringLiteral("Imported"));
        // The lines come up in the order they stand.
        for (int i = 0; i < lines.size(); ++i) env.random->Entry(i, lines.size());
        // Start is passed false in the rows where no question can be asked.
        frmSpell1& game = env.Start(askers.size() > 0);
        QStringList asked;
        for (int i = 0; i < askers.size(); ++i) {
            QVERIFY(GameEnv::Button("cmdGo")->isEnabled());
            // The question text is the same in every row, so only the prefix with the asker and
            // the player is kept.
            asked << env.Speeches().last().left(askers[i].size());
            // Answer 1 is wrong here, since the good lines name answer 2; the turn moves on either
            // way.
            GameEnv::Choose(1);
        }
        QCOMPARE(asked, askers);
        QCOMPARE(env.dialogs().Count(), reports);
        for (const QString& p : env.dialogs().Prompts()) QVERIFY(p.contains(QStringLiteral(" 13 Line ")));
        // Every player was asked as often as every other.
        QCOMPARE(Column(2), QStringList(names.size(), QString::number(askers.size() / names.size())));
        QCOMPARE(int(game.QuestionsAsked), askers.size());
        // Nobody scores 0 out of 0, and nothing asked is never a perfect score.
        QVERIFY(env.Speeches().filter(QStringLiteral("out of 0")).isEmpty());
        QVERIFY(env.Speeches().filter(QStringLiteral("Peedy: ")).isEmpty());
        // The end-of-game buttons are ready even when nothing was asked.
        for (const char* b : {"cmdAgain", "cmdNew", "cmdExit", "cmdHelp"}) QVERIFY2(GameEnv::Button(b)->isEnabled(), b);
        QVERIFY(!GameEnv::Button("cmdGo")->isEnabled());
        QVERIFY(GameEnv::Button("cmdHint")->isHidden() && GameEnv::Button("cmdPass")->isHidden());
        if (!askers.isEmpty()) return;
        // Playing it again reports the lines again and leaves the same way out.
        GameEnv::Click("cmdAgain");
        // Play Again reads the same lines once more, so the reports reach twice the count from the
        // first run.
        QVERIFY(TestEnv::Until([&] { return env.dialogs().Count() == 2 * reports; }));
        TestEnv::Settle();
        for (const char* b : {"cmdAgain", "cmdNew", "cmdExit", "cmdHelp"}) QVERIFY2(GameEnv::Button(b)->isEnabled(), b);
    }

    void answersOfALongQuestionShowFourSecondsIn() {
        GameEnv env;
        // In this test the clock moves only by the additions to monotonic in the driver below.
        FakeClock& clock = env.UseFakeClock();
        clock.stepMs = 0;
        env.WriteList(kQuiz, QStringLiteral("Q"), {"Long?_a_b_c_d_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Q"));
        // In Manual mode an agent request stays pending until the test calls Complete on it.
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        // Everything completes at once except the question, which the test holds.
        int phase = 0;
        bool hiddenBefore = false, shownAfter = false;
        QTimer driver;
        // Every 20 ms the driver completes each other request and advances phase for the held
        // question. The clock goes to 4000 ms at phase 0, the answers are checked at phase 3 and
        // the clock steps to 4100 ms, and at phase 6 they are checked again and the question is
        // let go.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            for (const auto& r : env.agents().PendingRequests()) {
                const bool question = r->Detail() == QLatin1String("Anna, Long?");
                if (!question) {
                    env.agents().Complete(r);
                    continue;
                }
                switch (phase++) {
                case 0: clock.monotonic += 4000; break;  // four seconds in: not yet
                case 3:
                    hiddenBefore = GameEnv::Answers()->isHidden();
                    clock.monotonic += 100;
                    break;
                case 6:
                    shownAfter = GameEnv::Answers()->isVisible();
                    env.agents().Complete(r);
                    break;
                default: break;
                }
            }
        });
        driver.start(20);
        // The game is shown directly so that the driver is the only thing moving the agents.
        frmSpell1& game = frmSpell1::Instance();
        game.Show();
        // Loading ends only after the held question is completed at phase 6.
        QVERIFY(TestEnv::Until([] { return GameEnv::Game().IsLoaded() && GameEnv::Button("cmdGo")->isEnabled(); }));
        QVERIFY(hiddenBefore);
        QVERIFY(shownAfter);
        // The start's timer would have shown them six seconds after it was armed.
        QCOMPARE(GameEnv::Timer()->Interval(), 6000);
    }

    void answersOfAShortQuestionComeWithTheTimer() {
        GameEnv env;
        env.WriteList(kQuiz, QStringLiteral("Q"), {"A?_a_b_c_d_1_", "B?_a_b_c_d_1_", "C?_a_b_c_d_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Q"));
        // After Start the answers stay hidden behind the 6000 ms timer.
        env.Start();
        QVERIFY(GameEnv::Answers()->isHidden());
        QCOMPARE(GameEnv::Timer()->Interval(), 6000);
        GameEnv::Choose(2);
        QVERIFY(GameEnv::Answers()->isHidden());
        // After an answer the next question's answers wait on a 100 ms timer, and once they show
        // the interval is 0.
        QCOMPARE(GameEnv::Timer()->Interval(), 100);
        QVERIFY(TestEnv::Until([] { return GameEnv::Answers()->isVisible(); }, 2000));
        QCOMPARE(GameEnv::Timer()->Interval(), 0);
    }

    void quizClosingLooksLeftAfterTheScores() {
        GameEnv env;
        env.WriteList(kQuiz, QStringLiteral("Q"), {"A?_a_b_c_d_1_"});
        env.Players(kQuiz, {"Anna"}, QStringLiteral("Q"));
        env.random->Entry(0, 1);
        // Scripts the closing choice, which the game keeps as EndCase 1.
        env.random->Closing(1);
        frmSpell1& game = env.Start();
        const int mark = env.Mark();
        GameEnv::Choose(2);
        QCOMPARE(int(game.EndCase), 1);
        const QStringList log = env.Log(mark);
        // The log is checked from the end-of-list line onward, so speeches before it do not
        // matter.
        const int from = log.indexOf(QStringLiteral("Merlin.Speak(That's it. You finished the list. Well Done!)"));
        QVERIFY(from >= 0);
        // Choosing 2 where 1 is right leaves 0 out of 1. The closing ends with Merlin and Genie
        // looking left, after the score and the replay hint.
        QCOMPARE(
            log.mid(from + 1),
            (QStringList{
                "Merlin.Speak(Anna, you scored 0 out of 1. )",
                "Genie.Speak(If you want to play this list again just click Play Again, or you can play a new game.)",
                "Merlin.Play(Lookleft)", "Genie.Play(LookLeft)"}));
        // The last question's answers come back a moment after the closing.
        QCOMPARE(GameEnv::Timer()->Interval(), 100);
        QVERIFY(TestEnv::Until([] { return GameEnv::Answers()->isVisible(); }, 2000));
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        QVERIFY(!GameEnv::Button("cmdGo")->isEnabled());
    }
};

// QTEST_MAIN supplies main for this test class, and the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestGameQuiz)
#include "tst_gamequiz.moc"
