// The game's rules that need no window: what the characters say, the praise rule, the score
// board and its ranking.
#include "game/GameScript.h"
#include "game/Scores.h"
#include "shell/Common.h"
#include <QTest>

using namespace game;

namespace {

// Builds a player table from rows of name, score and number asked. Each row must hold at least
// three strings, because exactly three columns are copied and any further ones are dropped.
Common::PlayerTable Table(const QList<QStringList>& rows) {
    Common::PlayerTable t;
    t.Allocate(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c) t(i, c) = rows[i][c];
    return t;
}

// Keeps only the text of each step, so whole scripts can be compared as string lists. Steps whose
// text is empty still take their place in the list.
QStringList Texts(const QVector<Step>& steps) {
    QStringList out;
    for (const Step& s : steps) out << s.text;
    return out;
}

}  // namespace

class TestGameScript : public QObject {
    Q_OBJECT
private slots:
    // In these speech tags the first quoted text is spoken and the second is shown. A question
    // speaks the pronunciation while the balloon shows asterisks in place of the word. Spelling
    // out speaks the capital letters with blank pauses between them and shows the word itself.
    void questionTexts() {
        QCOMPARE(QuestionText(QStringLiteral("Anna"), QStringLiteral("culler")),
                 QStringLiteral("Anna, how do you spell: \\map=\"culler\"=\"*****\"\\?"));
        QCOMPARE(RepeatQuestionText(QStringLiteral("dog")),
                 QStringLiteral("How do you spell: \\map=\"dog\"=\"*****\"\\?"));
        QCOMPARE(LetterText(QStringLiteral("cat")), QStringLiteral("C, ,A, ,T, ,"));
        QCOMPARE(SpellOutText(QStringLiteral("cat")), QStringLiteral("\\map=\"C, ,A, ,T, ,\"=\"cat\"\\"));
    }

    void hintTexts_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("letters");
        QTest::addColumn<QString>("text");
        // One letter takes the singular wording. Two or more take "letters ... are", and the
        // capitals are joined by commas with no spaces.
        QTest::newRow("one") << "colour" << 1 << "The first letter of \\map=\"colour\"=\"*****\"\\ is: C.";
        QTest::newRow("two") << "colour" << 2 << "The first 2 letters of \\map=\"colour\"=\"*****\"\\ are: C,O.";
        QTest::newRow("all") << "cat" << 3 << "The first 3 letters of \\map=\"cat\"=\"*****\"\\ are: C,A,T.";
    }
    void hintTexts() {
        QFETCH(QString, word);
        QFETCH(int, letters);
        QFETCH(QString, text);
        QCOMPARE(HintText(word, letters), text);
    }

    void praiseNeverRepeats_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("used");
        const int s = int(GameKind::Spelling), q = int(GameKind::Quiz);
        // When the drawn praise equals the last one, a neighbouring praise is used instead, and
        // the direction depends on the number and the game kind. Spelling moves 7 down to 6 but 5
        // up to 6, 1 up to 2 and 18 down to 17.
        QTest::newRow("spelling 7 after 7") << s << 7 << 7 << 6;
        QTest::newRow("spelling 5 after 5") << s << 5 << 5 << 6;
        QTest::newRow("spelling 1 after 1") << s << 1 << 1 << 2;
        QTest::newRow("spelling 18 after 18") << s << 18 << 18 << 17;
        // A draw that differs from the last praise is used as it is.
        QTest::newRow("spelling 7 after 3") << s << 7 << 3 << 7;
        QTest::newRow("quiz 18 after 18") << q << 18 << 18 << 17;
        QTest::newRow("quiz 5 after 5") << q << 5 << 5 << 6;
        // For the quiz, 7 goes up to 8 where spelling takes it down to 6, while 18 and 5 move as
        // they do in spelling.
        QTest::newRow("quiz 7 after 7") << q << 7 << 7 << 8;
    }
    void praiseNeverRepeats() {
        QFETCH(int, kind);
        QFETCH(int, drawn);
        QFETCH(int, last);
        QFETCH(int, used);
        QCOMPARE(PraiseAfter(drawn, last, GameKind(kind)), used);
    }

    void percentages_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("percent");
        // The half cases show rounding to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3
        // of 8 is 37.5 and gives 38.
        QTest::newRow("1 of 8") << "1"
                                << "8" << 12;
        QTest::newRow("3 of 8") << "3"
                                << "8" << 38;
        QTest::newRow("3 of 4") << "3"
                                << "4" << 75;
        // With nothing asked the percentage is 0 rather than the result of a division by zero.
        QTest::newRow("none asked") << "0"
                                    << "0" << 0;
        QTest::newRow("all") << "9"
                             << "9" << 100;
    }
    void percentages() {
        QFETCH(QString, score);
        QFETCH(QString, asked);
        QFETCH(int, percent);
        QCOMPARE(int(Percentage(score, asked)), percent);
    }

    // The single-player line has no percentage, and the several-player line adds it with a percent
    // sign. Boards of up to three players use size 24, and each further player takes 4 off.
    // Nothing out of nothing does not count as a perfect score.
    void boardLinesAndFontSizes() {
        QCOMPARE(OnePlayerLine(QStringLiteral("Anna"), QStringLiteral("7"), QStringLiteral("9")),
                 QStringLiteral("Anna    7 out of 9\n"));
        QCOMPARE(SeveralPlayerLine(QStringLiteral("Ben"), QStringLiteral("3"), QStringLiteral("4"), 75),
                 QStringLiteral("Ben    3 out of 4 75%\n"));
        const QList<int> sizes{ScoreFontSize(1), ScoreFontSize(2), ScoreFontSize(3), ScoreFontSize(4),
                               ScoreFontSize(5)};
        QCOMPARE(sizes, (QList<int>{24, 24, 24, 20, 16}));
        QVERIFY(IsPerfectScore(QStringLiteral("4"), QStringLiteral("4")));
        QVERIFY(!IsPerfectScore(QStringLiteral("3"), QStringLiteral("4")));
        QVERIFY(!IsPerfectScore(QStringLiteral("0"), QStringLiteral("0")));
    }

    void rankingKeepsTiesInNameOrder() {
        // Two players with 3 of 4 and a third with 4 of 4: the perfect one first, then the two
        // tied players in the order their names were entered.
        const auto players = Table({{"Anna", "3", "4"}, {"Ben", "3", "4"}, {"Cleo", "4", "4"}, {"Dan", "0", "4"}});
        // Each RankRow pairs a row index of the table with that player's percentage. The order is
        // by percentage, highest first, and equal percentages keep table order, as the all-zero
        // table below also shows.
        const QVector<RankRow> ranking = RankPlayers(players, 4);
        QCOMPARE(ranking, (QVector<RankRow>{{2, 100}, {0, 75}, {1, 75}, {3, 0}}));
        // The board prints rows in ranking order, not in the table's own order.
        QCOMPARE(SeveralPlayerBoard(players, ranking),
                 QStringLiteral(
                     "Cleo    4 out of 4 100%\nAnna    3 out of 4 75%\nBen    3 out of 4 75%\nDan    0 out of 4 0%\n"));
        // Everyone at nothing: the order of the names.
        const auto fresh = Table({{"Anna", "0", "0"}, {"Ben", "0", "0"}, {"Cleo", "0", "0"}});
        QCOMPARE(RankPlayers(fresh, 3), (QVector<RankRow>{{0, 0}, {1, 0}, {2, 0}}));
    }

    // Counts are held as decimal text, and each call raises the number that the text stands for by
    // one.
    void countsGrowAsText() {
        QString count = QStringLiteral("0");
        CountOneMore(count);
        CountOneMore(count);
        QCOMPARE(count, QStringLiteral("2"));
    }

    void placesAndCongratulations() {
        // Each character has its own home point for either value of the flag. The third argument
        // is 100 in every case here.
        QCOMPARE(HomePlace(Merlin, true, 100), QPoint(10, 80));
        QCOMPARE(HomePlace(Genie, true, 100), QPoint(130, 110));
        QCOMPARE(HomePlace(Peedy, true, 100), QPoint(250, 80));
        QCOMPARE(HomePlace(Merlin, false, 100), QPoint(50, 120));
        QCOMPARE(HomePlace(Genie, false, 100), QPoint(200, 160));
        QCOMPARE(HomePlace(Peedy, false, 100), QPoint(350, 120));
        // The character constants index both the acting order and the animation array. The third
        // spelling congratulation lets them act as Genie, Peedy, Merlin.
        const Congratulation third = CongratulationFor(GameKind::Spelling, 3);
        QCOMPARE(third.order, (std::array<int, 3>{Genie, Peedy, Merlin}));
        QCOMPARE(third.animation[Merlin], QStringLiteral("Congratulate_2"));
        QCOMPARE(CongratulationFor(GameKind::Spelling, 1).animation[Merlin], QStringLiteral("Congratulate_2"));
        // The first congratulation gives Merlin a different animation in the quiz than in
        // spelling.
        QCOMPARE(CongratulationFor(GameKind::Quiz, 1).animation[Merlin], QStringLiteral("Congratulate"));
        QCOMPARE(CongratulationFor(GameKind::Quiz, 4).animation[Genie], QStringLiteral("Congratulate_2"));
    }

    void closingsDifferByKind() {
        // Spelling variant 4 looks left after the scores; the quiz's has its own line and no looks.
        QCOMPARE(Texts(ClosingSteps(GameKind::Spelling, 4)),
                 (QStringList{"That's the end of the list. Well Done!", "", "Lookleft", "LookLeft"}));
        // The quiz's fourth closing has only its line and an empty step. Its first closing ends
        // with the two look steps, so variant numbers do not match between kinds.
        QCOMPARE(Texts(ClosingSteps(GameKind::Quiz, 4)), (QStringList{"You've finished the list! Good job.", ""}));
        QCOMPARE(Texts(ClosingSteps(GameKind::Quiz, 1)).mid(2), (QStringList{"Lookleft", "LookLeft"}));
        // Each step's holder tells what runs it, and its act tells what it does. The first
        // spelling step goes through a speech request, and the fifth closing ends by announcing
        // the scores.
        QCOMPARE(ClosingSteps(GameKind::Spelling, 1).first().holder, Holder::SpeechRequest);
        QCOMPARE(ClosingSteps(GameKind::Spelling, 5).last().act, Act::AnnounceScores);
        QCOMPARE(ClosingSteps(GameKind::Quiz, 5).size(), 4);
        // The quiz's sixth closing carries a separate text for several players in textMany.
        const Step champions = ClosingSteps(GameKind::Quiz, 6).first();
        QCOMPARE(champions.textMany, QStringLiteral("You are champions! The list is finished."));
    }

    void exchangesSpellTheirWordsRight() {
        // The balloon shows these words to children learning to spell.
        for (int endCase = 1; endCase <= 6; ++endCase) {
            // All step texts of an exchange are joined with a bar, so one search covers every step
            // of each of the six cases.
            const QString all = Texts(PerfectScoreExchange(endCase)).join(QLatin1Char('|'));
            QVERIFY2(!all.contains(QStringLiteral("scoes")) && !all.contains(QStringLiteral("pidgeon")),
                     qPrintable(all));
        }
        // Case 3 ends on its perfect-scores line, and the third step of case 6 begins with a
        // space.
        QVERIFY(Texts(PerfectScoreExchange(3)).last().startsWith(QStringLiteral("Perfect scores mean we all")));
        QVERIFY(Texts(PerfectScoreExchange(6)).at(2).startsWith(QStringLiteral(" A perfect score here")));
        QVERIFY(Texts(PerfectScoreExchange(6)).at(2).contains(QStringLiteral("a pigeon sitting")));
        // Exchanges start with different acts: case 4 with watching places and case 1 with
        // processing events.
        QCOMPARE(PerfectScoreExchange(4).first().act, Act::WatchingPlaces);
        QCOMPARE(PerfectScoreExchange(1).first().act, Act::ProcessEvents);
    }
};

QTEST_MAIN(TestGameScript)
#include "tst_gamescript.moc"
