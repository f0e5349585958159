// The game form: its start, the spelling turns, the score board and the endings, played with the
// scripted characters and injected random draws.
#include "GameFixture.h"
#include "game/frmChooseList1.h"
#include "game/frmNumPlayers1.h"
#include "platform/FileControls.h"
#include "platform/MediaPlayer.h"
#include "shell/frmMenu1.h"
#include <QDir>

using Common::Players;

namespace {

// Kind name passed to WriteList and Players for a spelling game; the quiz tests spell out "Quiz"
// where they need it.
const QString kSpelling = QStringLiteral("Spelling");

// Builds the question line as the log and speeches record it. The spoken form goes inside a \map
// tag whose second part is five asterisks, so the written word never appears in the line. For
// example, Q("Anna", "culler") gives: Anna, how do you spell: \map="culler"="*****"\? and the
// speech log prefixes it with "Merlin: ".
QString Q(const QString& name, const QString& spoken) {
    return name + QStringLiteral(", how do you spell: \\map=\"") + spoken + QStringLiteral("\"=\"*****\"\\?");
}

// Checks the four buttons of a turn together. It returns false as soon as one differs from
// `enabled`, so TurnButtons(false) proves that every one is off, not just some of them.
bool TurnButtons(bool enabled) {
    for (const char* b : {"cmdGo", "cmdHint", "cmdPass", "cmdReplay"})
        if (GameEnv::Button(b)->isEnabled() != enabled) return false;
    return true;
}

}  // namespace

// Each slot builds its own GameEnv, writes a word list, names the players, queues random draws
// where the order matters and starts the form. It then compares the character log (env.Log), the
// spoken lines (env.Speeches), the player columns and the button states. env.Mark() returns the
// current log position, and Log(mark) or Speeches(mark) return only what came after it.
class TestGame : public QObject {
    Q_OBJECT
private slots:
    // Checks the form as built: window flags, captions, pictures, the child controls, the banner
    // and the one-player layout. It then checks two behaviours: Enter in the answer box and
    // leaving through Unload.
    void controlsAsDesigned() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("Animals"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("Animals"));
        frmSpell1& game = env.Start();
        QWidget* w = game.Window();
        QCOMPARE(w->windowTitle(), QStringLiteral("The Game"));
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        // Each entry is "button name=caption". section() splits it at the first '=', and the '&'
        // in a caption stays in the text because QAbstractButton::text() returns it unchanged.
        const QStringList captions{"cmdHint=H&int",   "cmdPass=&Pass",    "cmdReplay=&Replay",    "cmdGo=&GO!",
                                   "cmdHelp=&Help !", "cmdNew=&New Game", "cmdAgain=Play &Again", "cmdExit=&Exit Game"};
        for (const QString& c : captions)
            QCOMPARE(GameEnv::Button(qPrintable(c.section(QLatin1Char('='), 0, 0)))->text(),
                     c.section(QLatin1Char('='), 1));
        // Only these four buttons carry a picture; the turn buttons are checked for captions
        // alone.
        for (const char* picture : {"cmdHelp", "cmdNew", "cmdAgain", "cmdExit"})
            QVERIFY(!GameEnv::Button(picture)->icon().isNull());
        // These controls only have to exist; Control() returning null fails the check.
        for (const char* other : {"Picture1", "Shape1", "Shape2", "Shape3", "MediaPlayer1"})
            QVERIFY(game.Control(QLatin1String(other)));
        QCOMPARE(GameEnv::Banner(), QStringLiteral("Animals"));
        QVERIFY(GameEnv::Score()->isReadOnly());
        QCOMPARE(game.Control<QGroupBox>(QStringLiteral("fmeQuiz"))->title(),
                 QStringLiteral("Click on the answer you think is correct"));
        // The quiz answers list lives inside the fmeQuiz frame, so hiding the frame hides the
        // answers too.
        QCOMPARE(GameEnv::Answers()->parentWidget(), game.Control<QGroupBox>(QStringLiteral("fmeQuiz")));
        auto* images = game.Window()->findChild<game::ImageList*>(QStringLiteral("ImageList1"));
        QVERIFY(images);
        // The image list is indexed from 1, so the loop runs k = 1 to 4 and every index must hold
        // an image.
        QCOMPARE(images->Count(), 4);
        for (int k = 1; k <= 4; ++k) QVERIFY(!images->ListImage(k).isNull());
        auto* player = game.Control<platform::MediaPlayer>(QStringLiteral("MediaPlayer1"));
        QVERIFY(player->isHidden());
        // The film player is hidden at start and already points at fireworks.mpg in the
        // environment's folder.
        QCOMPARE(player->FileName(), env.Path(QStringLiteral("fireworks.mpg")));
        // The form's timer must not be running with an interval when the game starts.
        QCOMPARE(GameEnv::Timer()->Interval(), 0);
        // One player: the answer box and the hint are there, the answers frame is not.
        QVERIFY(GameEnv::Answer()->isVisible());
        QVERIFY(GameEnv::Button("cmdHint")->isVisible());
        QVERIFY(game.Control(QStringLiteral("fmeQuiz"))->isHidden());
        // New Game and Play Again stay off while a game is in progress; only the closing turns
        // them on.
        QVERIFY(!GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(!GameEnv::Button("cmdAgain")->isEnabled());
        // The shared characters were gone, so the form bound its own control.
        QCOMPARE(Common::AgentCtl, game.Agent1());
        // Every later placement depends on this height, because the base y subtracts a third of
        // it.
        QCOMPARE(Common::Chars[0]->Height(), int16_t(256));

        // Enter in the answer box presses "GO!".
        const int mark = env.Mark();
        QTest::keyClicks(GameEnv::Answer(), QStringLiteral("kat"));
        QTest::keyClick(GameEnv::Answer(), Qt::Key_Return);
        // A wrong answer from the only player gives the try-again line. That line can only come
        // from "GO!", which shows that Return in the answer box pressed it.
        QCOMPARE(env.Speeches(mark).first(), QStringLiteral("Merlin: Sorry Anna. Try again"));

        // The help topic; leaving the game closes the help windows.
        GameEnv::Click("cmdHelp");
        // The Help button opens exactly one topic, by file name.
        QCOMPARE(env.help->topics, QStringList{QStringLiteral("Playing the Game.htm")});
        game.Unload();
        // Unloading the game closes all help windows once.
        QCOMPARE(env.help->closeAlls, 1);
    }

    // Checks that scaling the form moves the buttons and the score box but changes neither the
    // button size nor its font.
    void buttonsKeepTheirSizeWhenTheFormScales() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        frmSpell1& game = env.Start();
        QAbstractButton* go = GameEnv::Button("cmdGo");
        const double font = go->font().pointSizeF();
        game.Window()->resize(1024, 768);
        // Lets the resize and layout events run before the geometry is read.
        TestEnv::Settle();
        // Designed at (478, 328), 146 x 74 on an 800 x 600 screen: it moves with the form and
        // keeps its size; the score box scales.
        QCOMPARE(go->geometry(), QRect(612, 420, 146, 74));
        QCOMPARE(go->font().pointSizeF(), font);
        QCOMPARE(GameEnv::Score()->geometry(), QRect(23, 366, 558, 218));
    }

    // Each QPoint holds a character's x and its y offset from BaseY, in the order Merlin, Genie,
    // Peedy. The "800 wide" row applies when SmallScreenWidth is 800; the other row uses 0.
    void startWalksInAndAsks_data() {
        QTest::addColumn<int>("smallScreen");
        QTest::addColumn<QList<QPoint>>("places");  // x, and y from the base y
        QTest::newRow("800 wide") << 800 << QList<QPoint>{{10, -20}, {130, 10}, {250, -20}};
        QTest::newRow("other") << 0 << QList<QPoint>{{50, 20}, {200, 60}, {350, 20}};
    }
    void startWalksInAndAsks() {
        QFETCH(int, smallScreen);
        QFETCH(QList<QPoint>, places);
        GameEnv env;
        // The global is set before Start so that the walk-in uses this row's placements.
        Common::SmallScreenWidth = static_cast<int16_t>(smallScreen);
        // In a line, the part before the first underscore is the word to spell and the part after
        // it is what Merlin says. So "colour_culler" asks for "colour" and speaks "culler".
        env.WriteList(kSpelling, QStringLiteral("Colours"), {"red", "colour_culler"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("Colours"));
        // Queues the draw that picks entry 1 of 2, so the second line is asked first.
        env.random->Entry(1, 2);
        frmSpell1& game = env.Start();
        // The base y: the score box's top less its height, less a third of Merlin's 256 pixels.
        const QRect score = GameEnv::Score()->geometry();
        // Worked example: 256 / 3 = 85 in integer arithmetic. With a score box at y = 366 and
        // height 218, BaseY would be 366 − 218 − 85 = 63.
        QCOMPARE(int(game.BaseY), score.y() - score.height() - 85);
        QStringList moves;
        const char* names[] = {"Merlin", "Genie", "Peedy"};
        // Builds the three expected walk targets. For the 800-wide row, Merlin goes to (10, BaseY
        // − 20) and Peedy to (250, BaseY − 20).
        for (int c = 0; c < 3; ++c)
            moves << QStringLiteral("%1.MoveTo(%2,%3)")
                         .arg(QLatin1String(names[c]))
                         .arg(places[c].x())
                         .arg(game.BaseY + places[c].y());
        const QStringList log = env.Log();
        const QStringList start = log.mid(log.indexOf(QStringLiteral("Merlin.Show(fast)")));
        // The whole start in order: each character appears and walks to its place, Merlin greets
        // and wishes luck, and then he asks the first question. His balloon is hidden after
        // reading and again after the question.
        QCOMPARE(start, (QStringList{"Merlin.Show(fast)", "Merlin.Play(Pleased)", moves[0], "Genie.Show(fast)",
                                     moves[1], "Peedy.Show(fast)", moves[2], "Merlin.Play(GetAttention)",
                                     "Merlin.Speak(Here we go. Get ready to play Colours.)", "Merlin.Play(Alert)",
                                     "Merlin.Speak(Good luck!)", "Merlin.Play(Read)", "Merlin.Balloon.Visible(False)",
                                     "Merlin.Speak(" + Q("Anna", "culler") + ")", "Merlin.Balloon.Visible(False)"}));
        // Only the word part is kept; both lines count toward the total; only the drawn entry is
        // marked asked and counted in Column(2).
        QCOMPARE(game.CurrentWord, QStringLiteral("colour"));
        QCOMPARE(int(game.QuestionsTotal), 2);
        QCOMPARE(int(game.QuestionsAsked), 1);
        QCOMPARE(Column(2), QStringList{"1"});
        QVERIFY(game.Words[1].asked && !game.Words[0].asked);
        QVERIFY(TurnButtons(true));
        // The turn is open, but New Game stays off until the list ends.
        QVERIFY(!GameEnv::Button("cmdNew")->isEnabled());
    }

    // Rows cover a word with a spoken form, a word without one, and a line with two underscores.
    // That last one splits at the first separator only, so the spoken part keeps "b_c".
    void questionTexts_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("with pronunciation") << "colour_culler"
                                            << "colour"
                                            << "culler";
        QTest::newRow("without") << "dog"
                                 << "dog"
                                 << "dog";
        // With no separator the word itself is spoken, as the "without" row shows.
        QTest::newRow("two separators") << "a_b_c"
                                        << "a"
                                        << "b_c";
    }
    void questionTexts() {
        QFETCH(QString, line);
        QFETCH(QString, word);
        QFETCH(QString, spoken);
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {line});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        frmSpell1& game = env.Start();
        QCOMPARE(game.CurrentWord, word);
        QCOMPARE(env.Speeches().last(), QStringLiteral("Merlin: ") + Q("Anna", spoken));
        // "Replay" asks again without the name.
        const int mark = env.Mark();
        GameEnv::Click("cmdReplay");
        QCOMPARE(env.Log(mark), QStringList{QStringLiteral("Merlin.Speak(How do you spell: \\map=\"") + spoken +
                                            QStringLiteral("\"=\"*****\"\\?)")});
    }

    // The check ignores letter case but not blanks: a leading or trailing space makes the answer
    // wrong.
    void answerChecks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("same") << "colour" << true;
        QTest::newRow("other case") << "Colour" << true;
        QTest::newRow("capitals") << "COLOUR" << true;
        QTest::newRow("trailing blank") << "colour " << false;
        QTest::newRow("leading blank") << " colour" << false;
        QTest::newRow("misspelt") << "color" << false;
    }
    void answerChecks() {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"colour_culler", "dog"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        // Entry(0, 2) makes "colour" the first question. RightAnswer(1, 7) sets the praise, which
        // the right-answer branch expects to be "What a good answer  Anna." with its double space.
        env.random->Entry(0, 2);
        env.random->RightAnswer(1, 7);
        frmSpell1& game = env.Start();
        const int mark = env.Mark();
        GameEnv::Spell(typed);
        // The answer box is emptied after every check, right or wrong.
        QCOMPARE(GameEnv::Answer()->text(), QString());
        if (right) {
            QCOMPARE(env.Speeches(mark).first(), QStringLiteral("Merlin: What a good answer  Anna."));
            QCOMPARE(Column(1), QStringList{"1"});
            // With one player the board line has no percentage. Compare the several-player board
            // in severalPlayersSpellTheWordOut, where each line ends in a percent figure.
            QCOMPARE(GameEnv::Score()->toPlainText(), QStringLiteral("Anna    1 out of 1\n"));
            // After a right answer the next question, "dog", comes from Genie.
            QCOMPARE(env.Speeches(mark).last(), QStringLiteral("Genie: ") + Q("Anna", "dog"));
            return;
        }
        // One player tries again, as often as needed, and no count changes.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int from = env.Mark();
            if (attempt) GameEnv::Spell(typed);
            // A wrong answer from the only player: Merlin says sorry, reads, hides his balloon and
            // asks again without the name.
            QCOMPARE(env.Log(attempt ? from : mark),
                     (QStringList{"Merlin.Speak(Sorry Anna. Try again)", "Merlin.Play(Read)",
                                  "Merlin.Balloon.Visible(False)",
                                  "Merlin.Speak(How do you spell: \\map=\"culler\"=\"*****\"\\?)"}));
            QCOMPARE(Column(1), QStringList{"0"});
            QCOMPARE(Column(2), QStringList{"1"});
            QCOMPARE(int(game.QuestionsAsked), 1);
            QVERIFY(TurnButtons(true));
        }
        QCOMPARE(game.CurrentWord, QStringLiteral("colour"));
    }

    // With three players a wrong answer is not retried. The word is spelled out, shown in the
    // banner, and the turn passes on.
    void severalPlayersSpellTheWordOut() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog", "colour_culler"});
        env.Players(kSpelling, {"Anna", "Ben", "Cleo"}, QStringLiteral("L"));
        // Draws entry 2 of 3 ("colour") for Anna, then entry 0 of 3 ("cat") for Ben's question.
        env.random->Entry(2, 3);
        env.random->Entry(0, 3);
        frmSpell1& game = env.Start();
        // The hint button is hidden whenever there are several players.
        QVERIFY(GameEnv::Button("cmdHint")->isHidden());
        const int mark = env.Mark();
        GameEnv::Spell(QStringLiteral("colur"));
        // The spelled-out word maps each capital letter, with ", ," between letters, to the
        // written word, so the balloon shows "colour".
        QCOMPARE(env.Speeches(mark),
                 (QStringList{"Merlin: Sorry Anna.", "Merlin: The correct spelling for colour is",
                              "Merlin: \\map=\"C, ,O, ,L, ,O, ,U, ,R, ,\"=\"colour\"\\", "Genie: " + Q("Ben", "cat")}));
        QCOMPARE(GameEnv::Banner(), QStringLiteral("colour"));
        QCOMPARE(game.ScoreText,
                 QStringLiteral("Anna    0 out of 1 0%\nBen    0 out of 0 0%\nCleo    0 out of 0 0%\n"));
        QCOMPARE(Column(1), (QStringList{"0", "0", "0"}));
        // Anna and Ben have each been asked once and Cleo not yet. Index 1, Ben, is now both the
        // player and the questioner, so Genie asks.
        QCOMPARE(Column(2), (QStringList{"1", "1", "0"}));
        QCOMPARE(int(game.CurrentPlayer), 1);
        QCOMPARE(int(game.Questioner), 1);
    }

    // Four hints on a three-letter word: each hint reveals one more letter until the word is
    // complete. After that the hint repeats the full word, HintLetters stays at 3 and Column(3)
    // still counts all four clicks.
    void hintsRevealLetterByLetter() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        frmSpell1& game = env.Start();
        const int mark = env.Mark();
        for (int i = 0; i < 4; ++i) GameEnv::Click("cmdHint");
        const QString tag = QStringLiteral("\\map=\"cat\"=\"*****\"\\");
        QCOMPARE(env.Speeches(mark), (QStringList{"Merlin: The first letter of " + tag + " is: C.",
                                                  "Merlin: The first 2 letters of " + tag + " are: C,A.",
                                                  "Merlin: The first 3 letters of " + tag + " are: C,A,T.",
                                                  "Merlin: The first 3 letters of " + tag + " are: C,A,T."}));
        QCOMPARE(int(game.HintLetters), 3);
        QCOMPARE(Column(3), QStringList{"4"});
        QVERIFY(TurnButtons(true));
    }

    // Each `before` entry is "score/asked" for one player before the answer. `praise` is the drawn
    // praise and `lines` the list length. `remark` holds Peedy's expected lines, empty when he
    // stays silent.
    void scoreRemark_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("before");  // score/asked per player before the answer
        QTest::addColumn<int>("praise");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("remark");
        const QString s = kSpelling, q = QStringLiteral("Quiz");
        const QStringList one{"Anna"};
        // From 3 of 4, a right answer makes 4 of 5; with praise 4 and questions still left, Peedy
        // checks the score.
        QTest::newRow("fourth right answer, praise 4") << s << one << QStringList{"3/4"} << 4 << 3
                                                       << QStringList{"Peedy: Going well! let me just check your score",
                                                                      "Peedy: Anna, your score is 4 out of 5. "};
        // Starting from 2 of 4 the answer makes 3 of 5, and no remark follows even with praise 4.
        QTest::newRow("third right answer") << s << one << QStringList{"2/4"} << 4 << 3 << QStringList{};
        QTest::newRow("other praise") << s << one << QStringList{"3/4"} << 5 << 3 << QStringList{};
        // With one line the answer ends the list, so no remark is made.
        QTest::newRow("last question") << s << one << QStringList{"3/4"} << 4 << 1 << QStringList{};
        // Ben already has 5 of 5 and Anna reaches 4 of 5, so Ben is named first.
        QTest::newRow("several, board order")
            << s << QStringList{"Anna", "Ben"} << QStringList{"3/4", "5/5"} << 4 << 4
            << QStringList{"Peedy: Going well! let me just check your score", "Peedy: Ben, your score is 5 out of 5. ",
                           "Peedy: Anna, your score is 4 out of 5. "};
        // The quiz wording differs from the spelling wording only in the capital L of "Let".
        QTest::newRow("quiz") << q << one << QStringList{"3/4"} << 4 << 3
                              << QStringList{"Peedy: Going well! Let me just check your score",
                                             "Peedy: Anna, your score is 4 out of 5. "};
    }
    void scoreRemark() {
        QFETCH(QString, kind);
        QFETCH(QStringList, names);
        QFETCH(QStringList, before);
        QFETCH(int, praise);
        QFETCH(int, lines);
        QFETCH(QStringList, remark);
        GameEnv env;
        const bool quiz = kind == QLatin1String("Quiz");
        QStringList list;
        for (int i = 0; i < lines; ++i)
            list << (quiz ? QStringLiteral("Q%1_a_b_c_d_1_").arg(i) : QStringLiteral("w%1").arg(i));
        env.WriteList(kind, QStringLiteral("L"), list);
        env.Players(kind, names, QStringLiteral("L"));
        // The set-up screens start the counts; here the first player has played before.
        for (int i = 0; i < before.size(); ++i) {
            // Column 1 of a player receives the score and column 2 the number asked.
            Players(i, 1) = before[i].section(QLatin1Char('/'), 0, 0);
            Players(i, 2) = before[i].section(QLatin1Char('/'), 1, 1);
        }
        // Entry 0 is drawn so the question is "w0" or Q0. Both are answered right below.
        env.random->Entry(0, lines);
        env.random->RightAnswer(1, praise);
        env.Start();
        const int mark = env.Mark();
        if (quiz)
            GameEnv::Choose(1);
        else
            GameEnv::Spell(QStringLiteral("w0"));
        QStringList said;
        // Only Peedy's lines are kept, and only as many as the expected remark. For the empty rows
        // mid(0, 0) is empty, so Peedy must not speak the remark.
        for (const QString& s : env.Speeches(mark))
            if (s.startsWith(QLatin1String("Peedy: "))) said << s;
        const QStringList peedy = said.mid(0, remark.size());
        QCOMPARE(peedy, remark);
        // The Process animation plays once with a remark and never without one.
        QCOMPARE(env.CountOf(QStringLiteral("Peedy.Play(Process)")), remark.isEmpty() ? 0 : 1);
    }

    // The board font shrinks by 4 points for each player beyond three: 3 → 24, 4 → 20, 5 → 16.
    void boardFontSize_data() {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("points");
        QTest::newRow("3") << 3 << 24;
        QTest::newRow("4") << 4 << 20;
        QTest::newRow("5") << 5 << 16;
    }
    void boardFontSize() {
        QFETCH(int, players);
        QFETCH(int, points);
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"a", "b", "c", "d", "e"});
        const QStringList names = QStringList{"Anna", "Ben", "Cleo", "Dan", "Eve"}.mid(0, players);
        env.Players(kSpelling, names, QStringLiteral("L"));
        env.Start();
        // The answer box is mirrored in big letters until the board is written.
        QTest::keyClicks(GameEnv::Answer(), QStringLiteral("ab"));
        QCOMPARE(GameEnv::Score()->toPlainText(), QStringLiteral("ab"));
        QCOMPARE(GameEnv::Score()->font().pointSize(), 40);
        // Pass writes the board, which then takes the size for the player count and one line per
        // player, each ending in a newline.
        GameEnv::Click("cmdPass");
        QCOMPARE(GameEnv::Score()->font().pointSize(), points);
        QCOMPARE(GameEnv::Score()->toPlainText().count(QLatin1Char('\n')), players);
        // The text at the end of the board is white, and the box's own cursor is back at the
        // start.
        QTextCursor c(GameEnv::Score()->document());
        c.movePosition(QTextCursor::End);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::white));
        QCOMPARE(GameEnv::Score()->textCursor().position(), 0);
    }

    // Everything the characters say from the closing of a perfect game to the fireworks, for
    // every closing variant of both kinds of game, which also chooses the exchange.
    void closingsAndExchangesSayTheirLines_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("said");
        const QString endOfList = QStringLiteral("Merlin: That's the end of the list. You did a great job!");
        const QString goodPlayer = QStringLiteral("Genie: That's right Merlin. This is a good player I think!");
        const QString goodPlayers = QStringLiteral("Genie: That's right Merlin. These are good players I think!");
        const QString improving = QStringLiteral(
            "Merlin: It's good to answer all the questions correctly, but it's most important to see that you are "
            "improving. You're getting smarter!");
        const QString anna = QStringLiteral("Merlin: Anna, you scored 1 out of 1. ");
        const QString ben = QStringLiteral("Merlin: Ben, you scored 1 out of 1. ");
        // Indexed by closing variant; entry 0 is never used. Variant 4 is the only exchange with
        // three lines, including Genie's reply.
        const QStringList exchange[7] = {
            {},
            {"Peedy: A perfect score here so you get the fireworks!. I sure do like those fireworks. I'll just move "
             "out of the way."},
            {"Peedy: Hey Genie that was a perfect score. You know what that means. Here come the perfect score "
             "fireworks. I have to get out of the way when those fireworks go off."},
            {"Peedy: Perfect scores mean we all get to watch the perfect score fireworks. When the fireworks go off "
             "birds need to be in a safe place."},
            {"Peedy: The fireworks are coming for this perfect score. Hey Genie, is it OK if I perch here while the "
             "fireworks are going? It feels just like sitting on a statue. Lucky I'm not a pigeon Hey Genie?",
             "Genie: Peedy, my head isn't a bird perch.",
             "Peedy: Perfect scores mean fireworks!. I get a good view of the fireworks from up here. You might say "
             "I'm just trying to keep a head of the game Genie."},
            {"Peedy: Great job a perfect score means fireworks and I just love seeing the fireworks display, but I "
             "don't like the scorched tail feathers."},
            {"Peedy:  A perfect score here so you get the fireworks. I have to get out of the way and pretend I am a "
             "pigeon sitting on a statue."},
        };
        for (const QString& kind : {kSpelling, QStringLiteral("Quiz")}) {
            const bool quiz = kind != kSpelling;
            // Closings by variant for one player. Only variant 4 differs between spelling and
            // quiz.
            const QStringList closing[7] = {
                {},
                {"Merlin: That's it. You finished the list. Well Done!"},
                {"Merlin: That was the last question.",
                 "Merlin: Good job! It's good to know that each time you reach the end of a list,",
                 "Merlin:  you're smarter than when you started!"},
                {endOfList, goodPlayer},
                {quiz ? "Merlin: You've finished the list! Good job." : "Merlin: That's the end of the list. Well Done!"},
                {endOfList, goodPlayer, improving},
                {"Merlin: You are a champion! The list is finished."},
            };
            // Each one-player row expects the closing, Anna's score line, and the exchange of the
            // same variant.
            for (int v = 1; v <= 6; ++v)
                QTest::addRow("%s %d", qPrintable(kind), v)
                    << kind << v << QStringList{"Anna"} << closing[v] + QStringList{anna} + exchange[v];
        }
        // With several players the questioner of the last question closes, in the plural.
        QTest::newRow("Spelling 3, two players") << kSpelling << 3 << QStringList{"Anna", "Ben"}
                                                 << QStringList{endOfList, goodPlayers, anna, ben} + exchange[3];
        // In the two-player quiz the questioner of the last question is Genie, so he closes with
        // "champions".
        QTest::newRow("Quiz 6, two players")
            << QStringLiteral("Quiz") << 6 << QStringList{"Anna", "Ben"}
            << QStringList{"Genie: You are champions! The list is finished.", anna, ben} + exchange[6];
    }
    void closingsAndExchangesSayTheirLines() {
        QFETCH(QString, kind);
        QFETCH(int, variant);
        QFETCH(QStringList, names);
        QFETCH(QStringList, said);
        GameEnv env;
        const bool quiz = kind != kSpelling;
        // Quiz lines have their right answers at 1 and 3, and game.QuizCorrect supplies the right
        // one. Only as many lines as players are written, so the list ends after one round.
        const QStringList lines = quiz ? QStringList{"A?_a_b_c_d_1_", "B?_a_b_c_d_3_"} : QStringList{"cat", "dog"};
        env.WriteList(kind, QStringLiteral("L"), lines.mid(0, names.size()));
        env.Players(kind, names, QStringLiteral("L"));
        // Player i draws entry i and praise i + 1.
        for (int i = 0; i < names.size(); ++i) {
            env.random->Entry(i, names.size());
            env.random->RightAnswer(1, i + 1);
        }
        env.random->Closing(variant);
        frmSpell1& game = env.Start();
        // Every answer is right, taken from the form's own current word or quiz answer, so the
        // game ends with a perfect score.
        for (int i = 0; i < names.size(); ++i) {
            if (quiz)
                GameEnv::Choose(game.QuizCorrect);
            else
                GameEnv::Spell(game.CurrentWord);
        }
        const QStringList speeches = env.Speeches();
        // The first expected line anchors the search. On failure, QVERIFY2 prints every speech so
        // the mismatch can be seen.
        const int from = speeches.indexOf(said.first());
        QVERIFY2(from >= 0, qPrintable(speeches.join(QLatin1Char('\n'))));
        QCOMPARE(speeches.mid(from, said.size()), said);
        // The drawn variant becomes the form's EndCase.
        QCOMPARE(int(game.EndCase), variant);
    }

    void perfectScoresGetOneExchange_data() {
        QTest::addColumn<int>("endCase");
        QTest::addColumn<int>("smallScreen");
        // Log entries expected right after the two final score lines. Only their first entries are
        // compared.
        QTest::addColumn<QStringList>("exchange");  // what follows the final scores
        QTest::newRow("1") << 1 << 0
                           << QStringList{
                                  "Peedy.Speak(A perfect score here so you get the fireworks!. I sure do like those "
                                  "fireworks. I'll just move out of the way.)"};
        QTest::newRow("3") << 3 << 0
                           << QStringList{
                                  "Merlin.Play(Lookleft)", "Genie.Play(LookLeft)",
                                  "Peedy.Speak(Perfect scores mean we all get to watch the perfect score fireworks. "
                                  "When the fireworks go off birds need to be in a safe place.)"};
        // Watching places: %1 is the base y, %2 the score box's top less its height plus 60.
        QTest::newRow("4 small screen") << 4 << 800
                                        << QStringList{"Merlin.MoveTo(-40,%1+30)", "Genie.MoveTo(110,%2)",
                                                       "Peedy.MoveTo(80,%1-70)"};
        // On other screens only Peedy moves for the watching.
        QTest::newRow("4 other") << 4 << 0 << QStringList{"Peedy.MoveTo(170,%1-130)"};
        QTest::newRow("6")
            << 6 << 0
            << QStringList{"Merlin.Play(Lookleft)", "Genie.Play(LookLeft)",
                           "Peedy.Speak( A perfect score here so you get the fireworks. I have to get out of the "
                           "way and pretend I am a pigeon sitting on a statue.)",
                           "Genie.Play(Surprised)"};
    }
    void perfectScoresGetOneExchange() {
        QFETCH(int, endCase);
        QFETCH(int, smallScreen);
        QFETCH(QStringList, exchange);
        GameEnv env;
        Common::SmallScreenWidth = static_cast<int16_t>(smallScreen);
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna", "Ben"}, QStringLiteral("L"));
        // Anna draws entry 0 ("cat") with praise 1, and Ben entry 1 ("dog") with praise 2; both
        // answer right.
        env.random->Entry(0, 2);
        env.random->RightAnswer(1, 1);
        env.random->Entry(1, 2);
        env.random->RightAnswer(1, 2);
        env.random->Closing(endCase);
        frmSpell1& game = env.Start();
        GameEnv::Spell(QStringLiteral("cat"));
        // Marked after Anna's answer, so the log below holds Ben's answer, the closing and the
        // show.
        const int mark = env.Mark();
        GameEnv::Spell(QStringLiteral("dog"));
        QCOMPARE(int(game.EndCase), endCase);
        const QStringList log = env.Log(mark);
        // scores must be above 0 because the closing lines come before Anna's score. Ben's score
        // must follow directly.
        const int scores = log.indexOf(QStringLiteral("Merlin.Speak(Anna, you scored 1 out of 1. )"));
        QVERIFY(scores > 0);
        QCOMPARE(log.at(scores + 1), QStringLiteral("Merlin.Speak(Ben, you scored 1 out of 1. )"));
        // One exchange for two perfect players, no play-again hint.
        const QStringList after = log.mid(scores + 2);
        const QRect score = GameEnv::Score()->geometry();
        // Fills in only the placeholders these rows use. For example, with BaseY = 63, "%1+30"
        // becomes 93 and "%1-70" becomes -7.
        for (QString& e : exchange) {
            e.replace(QLatin1String("%2"), QString::number(score.y() - score.height() + 60));
            e.replace(QLatin1String("%1+30"), QString::number(game.BaseY + 30));
            e.replace(QLatin1String("%1-70"), QString::number(game.BaseY - 70));
            e.replace(QLatin1String("%1-130"), QString::number(game.BaseY - 130));
        }
        QCOMPARE(after.mid(0, exchange.size()), exchange);
        // Peedy's lines of the exchange, then his word on the fireworks.
        const QStringList peedy = env.Speeches(mark).filter(QStringLiteral("Peedy: "));
        // Variant 4 gives Peedy two exchange lines, the other variants one; his remark on the
        // fireworks comes last.
        QCOMPARE(peedy.size(), endCase == 4 ? 3 : 2);
        QCOMPARE(peedy.last(), QStringLiteral("Peedy: That was spectacular !"));
        // The plain play-again hint after a non-perfect ending is not spoken here.
        QVERIFY(env.Speeches(mark).filter(QStringLiteral("Genie: If you want to play this list again")).isEmpty());
        QVERIFY(GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        // The end leaves only the end buttons on.
        QVERIFY(TurnButtons(false));
    }

    // A pass on the only word gives 0 of 1. Closing 1 is followed by the score line and Genie's
    // play-again hint; mid(3) skips the first three speeches after the mark.
    void noPerfectScoreGivesThePlayAgainHint() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.random->Entry(0, 1);
        env.random->Closing(1);
        env.Start();
        const int mark = env.Mark();
        GameEnv::Click("cmdPass");
        QCOMPARE(env.Speeches(mark).mid(3),
                 (QStringList{
                     "Merlin: That's it. You finished the list. Well Done!", "Merlin: Anna, you scored 0 out of 1. ",
                     "Genie: If you want to play this list again just click Play Again, or you can play a new game."}));
        // After a pass the closing leaves the turn buttons off, so nothing runs it again.
        QVERIFY(TurnButtons(false));
        // With the turn buttons off, these clicks run nothing, so the count stays at the six
        // speeches already made.
        GameEnv::Click("cmdPass");
        GameEnv::Click("cmdGo");
        QCOMPARE(env.Speeches(mark).size(), 6);
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
    }

    // The first game: a hint, a right "cat" with praise 7, then a pass on "dog", which ends the
    // list.
    void playAgainStartsTheScoresAfresh() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.random->Entry(0, 2);
        env.random->RightAnswer(1, 7);
        env.random->Entry(1, 2);
        frmSpell1& game = env.Start();
        GameEnv::Click("cmdHint");
        GameEnv::Spell(QStringLiteral("cat"));
        GameEnv::Click("cmdPass");
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        QCOMPARE(Column(1), QStringList{"1"});
        QCOMPARE(int(game.LastPraise), 7);

        // Draws queued for the new game: "dog" first, with praise 7 again.
        env.random->Entry(1, 2);
        env.random->RightAnswer(1, 7);
        const int mark = env.Mark();
        GameEnv::Click("cmdAgain");
        // The characters walk in again and the first player is asked first, by Merlin.
        QCOMPARE(env.Log(mark).filter(QStringLiteral(".MoveTo(")).size(), 3);
        QVERIFY(env.Speeches(mark).contains(QStringLiteral("Merlin: Here we go. Get ready to play L.")));
        QCOMPARE(env.Speeches(mark).last(), QStringLiteral("Merlin: ") + Q("Anna", "dog"));
        // Score and asked start again for the new game, and Column(3) holds 1.
        QCOMPARE(Column(1), QStringList{"0"});
        QCOMPARE(Column(2), QStringList{"1"});
        QCOMPARE(Column(3), QStringList{"1"});
        QVERIFY(!GameEnv::Button("cmdAgain")->isEnabled());
        QVERIFY(!GameEnv::Button("cmdNew")->isEnabled());
        // The last praise of the previous game is not used first in this one.
        const int answer = env.Mark();
        GameEnv::Spell(QStringLiteral("dog"));
        // Praise 7 is drawn again, but it was the last praise of the previous game. So the line is
        // "That's correct", not the praise-7 line seen in answerChecks.
        QCOMPARE(env.Speeches(answer).first(), QStringLiteral("Merlin: That's correct  Anna."));
    }

    void sharesOutEvenly_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("spelling") << kSpelling;
        QTest::newRow("quiz") << QStringLiteral("Quiz");
    }
    // Seven lines for three players: QuestionsTotal is 7 / 3 = 2 each, 6 in all, and one line is
    // never asked.
    void sharesOutEvenly() {
        QFETCH(QString, kind);
        GameEnv env;
        const bool quiz = kind == QLatin1String("Quiz");
        QStringList list;
        for (int i = 0; i < 7; ++i)
            list << (quiz ? QStringLiteral("Q%1_a_b_c_d_2_").arg(i) : QStringLiteral("w%1").arg(i));
        env.WriteList(kind, QStringLiteral("Seven"), list);
        env.Players(kind, {"Anna", "Ben", "Cleo"}, QStringLiteral("Seven"));
        frmSpell1& game = env.Start();
        QCOMPARE(int(game.QuestionsTotal), 6);
        QStringList askers;
        // Even turns answer right (choice 2 or the current word) and odd turns wrong. Wrong
        // answers from several players still move the turn on, so the askers stay in rotation.
        for (int turn = 0; turn < 6; ++turn) {
            QVERIFY(GameEnv::Button("cmdGo")->isEnabled());
            askers << QString::number(game.Questioner) + QString::number(game.CurrentPlayer);
            if (quiz)
                GameEnv::Choose(turn % 2 ? 1 : 2);
            else
                GameEnv::Spell(turn % 2 ? QStringLiteral("x") : game.CurrentWord);
        }
        // Each entry is questioner then player, so questioner i asks player i, in the order 0, 1,
        // 2 and round again.
        QCOMPARE(askers, (QStringList{"00", "11", "22", "00", "11", "22"}));
        QCOMPARE(Column(2), (QStringList{"2", "2", "2"}));
        int unasked = 0;
        for (const auto& e : game.Words) unasked += e.asked ? 0 : 1;
        QCOMPARE(unasked, 1);
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
    }

    // Both rows have more players than lines: three players with two lines, and one player with an
    // empty file.
    void tooFewLinesGoBackToTheNumberOfPlayers_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("3 players, 2 lines") << QStringList{"Anna", "Ben", "Cleo"} << QStringList{"cat", "dog"};
        QTest::newRow("empty file") << QStringList{"Anna"} << QStringList{};
    }
    void tooFewLinesGoBackToTheNumberOfPlayers() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, lines);
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), lines);
        env.Players(kSpelling, names, QStringLiteral("L"));
        // The test itself waits for the number-of-players form to become active and checks that
        // the game form is unloaded.
        frmSpell1& game = env.Start(false);
        QVERIFY(TestEnv::Until([] { return rt::Form::ActiveForm() == &frmNumPlayers1::Instance(); }));
        QVERIFY(!game.IsLoaded());
        const QStringList log = env.Log();
        // After "Good luck!", Merlin and Genie state the problem and then all three characters
        // stop.
        const QStringList tail = log.mid(log.indexOf(QStringLiteral("Merlin.Speak(Good luck!)")) + 1);
        QCOMPARE(tail,
                 (QStringList{"Merlin.Speak(Hold it! We have a problem. There are more players than we have questions "
                              "in the list.)",
                              "Genie.Speak(Select a new list or select fewer players.  You could also create a larger "
                              "list and then start again.)",
                              "Merlin.StopAll()", "Genie.StopAll()", "Peedy.StopAll()"}));
    }

    void listProblemsGiveTheProblemReport_data() {
        // -1 writes no file; otherwise the file holds that many "w" lines ending in CR LF.
        QTest::addColumn<int>("lines");  // -1: no file
        QTest::addColumn<int>("error");
        QTest::newRow("missing file") << -1 << int(rt::errFileNotFound);
        QTest::newRow("32768 lines") << 32768 << int(rt::errOverflow);
    }
    void listProblemsGiveTheProblemReport() {
        QFETCH(int, lines);
        QFETCH(int, error);
        GameEnv env;
        if (lines >= 0) env.WriteFile(QStringLiteral("Lists/Big"), QByteArray("w\r\n").repeated(lines));
        env.Players(kSpelling, {"Anna"}, QStringLiteral("Big"));
        frmSpell1& game = env.Start(false);
        QVERIFY(TestEnv::Until([&] { return env.dialogs().Count() == 1; }));
        // The expected error number must appear in the report with a space on each side.
        QVERIFY(env.dialogs().Prompts().first().contains(QStringLiteral(" %1 ").arg(error)));
        // The form stays: the characters in their places, no question, only "Exit Game" and "Help".
        QVERIFY(game.IsLoaded());
        QCOMPARE(env.Speeches().filter(QStringLiteral("how do you spell")).size(), 0);
        QVERIFY(TurnButtons(false));
        QVERIFY(!GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(GameEnv::Button("cmdExit")->isEnabled());
        QVERIFY(GameEnv::Button("cmdHelp")->isEnabled());
    }

    void charactersGoneMidStartAreBoundAgain() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        // A connected control that holds no characters, and no characters bound: the first use
        // of Merlin raises error 91, and the form binds its own control and goes on.
        Common::AgentCtl = Common::NewAgentControl();
        frmSpell1& game = env.Start();
        // No report is shown; the form's own control becomes the shared one and the question is
        // asked.
        QCOMPARE(env.dialogs().Count(), 0);
        QCOMPARE(Common::AgentCtl, game.Agent1());
        QCOMPARE(env.Speeches().last(), QStringLiteral("Merlin: ") + Q("Anna", "cat"));
    }

    void failedFirstSpeechGivesTheSoundcardReport() {
        GameEnv env;
        // Every Speak by Merlin fails, starting with the first line of the start.
        env.agents().FailAutomatically(QStringLiteral("Merlin.Speak"));
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        frmSpell1& game = env.Start(false);
        // The failure ends the game and brings back the menu form.
        QVERIFY(TestEnv::Until([] { return frmMenu1::Instance().IsLoaded(); }));
        QVERIFY(!game.IsLoaded());
        QCOMPARE(env.dialogs().Prompts(),
                 QStringList{QStringLiteral("Glimmerword has detected a problem which is probably related to your "
                                            "soundcard. Please check that your soundcard is working correctly and the "
                                            "soundcard drivers are installed properly")});
        // The report is a plain OK box with an empty title, and the start never gets as far as
        // "Good luck!".
        QCOMPARE(env.dialogs().boxes.first().style, int(rt::vbOKOnly));
        QCOMPARE(env.dialogs().boxes.first().title, QString());
        QCOMPARE(env.CountOf(QStringLiteral("Merlin.Speak(Good luck!)")), 0);
    }

    void failedCallDuringATurnLeavesTheTurnOpen() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.Start();
        // Merlin is released after asking, so the hint and the wrong answer each raise one error
        // 91 report.
        Common::Chars[0].SetNothing();  // Merlin asks the first question
        GameEnv::Click("cmdHint");
        GameEnv::Spell(QStringLiteral("x"));
        QCOMPARE(env.dialogs().Count(), 2);
        for (const QString& p : env.dialogs().Prompts()) QVERIFY(p.contains(QStringLiteral(" 91 ")));
        // Despite the errors, the turn stays open and the end buttons stay off.
        QVERIFY(TurnButtons(true));
        QVERIFY(!GameEnv::Button("cmdAgain")->isEnabled());
    }

    void failedCallInTheFinalScoresLeavesTheEndButtons() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.random->Entry(0, 2);
        env.random->RightAnswer(1, 1);
        env.random->Entry(1, 2);
        env.random->RightAnswer(1, 2);
        // Closing 4 is spoken by the questioner of the last question, Genie, who asked "dog" after
        // Merlin had asked "cat".
        env.random->Closing(4);
        env.Start();
        GameEnv::Spell(QStringLiteral("cat"));
        // Merlin, who speaks the final scores, is gone once the second answer is being cheered.
        QTimer::singleShot(0, [] { Common::Chars[0].SetNothing(); });
        GameEnv::Spell(QStringLiteral("dog"));
        QVERIFY(env.Speeches().contains(QStringLiteral("Genie: That's the end of the list. Well Done!")));
        // Only the score speech fails: one error 91 report, and the end buttons are still turned
        // on.
        QCOMPARE(env.dialogs().Count(), 1);
        QVERIFY(env.dialogs().Prompts().first().contains(QStringLiteral(" 91 ")));
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        QVERIFY(GameEnv::Button("cmdNew")->isEnabled());
        QVERIFY(TurnButtons(false));
    }

    void exitGameInsideAWaitEndsTheProgram() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        // Manual mode holds the first walk pending, so the start is still waiting when the timer
        // fires.
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        // The start waits for Merlin's walk; "Exit Game" is pressed meanwhile.
        QTimer::singleShot(100, [&] {
            // The pending actions complete automatically again before Exit is clicked, so the
            // goodbye can play through.
            env.agents().SetMode(ScriptedAgentServer::Mode::AutoComplete);
            GameEnv::Click("cmdExit");
        });
        frmSpell1::Instance().Show();
        QVERIFY(TestEnv::Until([&] { return env.Ended(); }));
        const QStringList log = env.Log();
        // The goodbye shows all characters, stops them, then Merlin speaks and all three wave
        // before Peedy's last line.
        const QStringList goodbye = log.mid(log.indexOf(QStringLiteral("Genie.Show()")));
        QCOMPARE(goodbye,
                 (QStringList{"Genie.Show()", "Peedy.Show()", "Merlin.StopAll()", "Genie.StopAll()", "Peedy.StopAll()",
                              "Merlin.Speak(Sorry you have to go. Bye now.)", "Merlin.Play(Wave)", "Genie.Play(Wave)",
                              "Peedy.Play(Wave)", "Peedy.Speak(See you next time.)"}));
        // Every character is released, the help windows close once and the greeting is never
        // reached.
        for (const auto& c : Common::Chars) QVERIFY(c.IsNothing());
        QCOMPARE(env.help->closeAlls, 1);
        QCOMPARE(env.CountOf(QStringLiteral("Merlin.Speak(Here we go. Get ready to play L.)")), 0);
    }

    void noStrayKeyDuringTheWalkInEndsTheProgram() {
        // The start gives "Exit Game" the focus while the characters walk in; Enter goes to "GO!",
        // which is still disabled, and Space presses nothing. Alt+E, like a click, says goodbye.
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        // Starts as true, so the final check fails if the timer never ran the key presses.
        bool endedOnAKey = true;
        QTimer::singleShot(100, [&] {
            QAbstractButton* exit = GameEnv::Button("cmdExit");
            QCOMPARE(GameEnv::Game().Window()->focusWidget(), exit);
            // Plain keys on the focused Exit button; none of them may end the program or start the
            // goodbye.
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_E, Qt::Key_Escape})
                QTest::keyClick(exit, key);
            TestEnv::Settle();
            // Genie.Show() counts as a start of the goodbye, as the goodbye log in
            // exitGameInsideAWaitEndsTheProgram begins with it.
            endedOnAKey = env.Ended() || env.CountOf(QStringLiteral("Genie.Show()")) > 0;
            env.agents().SetMode(ScriptedAgentServer::Mode::AutoComplete);
            // Alt+E is the mnemonic of "&Exit Game", so it must end the program like a click.
            QTest::keyClick(exit, Qt::Key_E, Qt::AltModifier);
        });
        frmSpell1::Instance().Show();
        QVERIFY(TestEnv::Until([&] { return env.Ended(); }));
        QVERIFY(!endedOnAKey);
    }

    void passIgnoresASecondClickWhileItSpeaks() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog", "owl"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.Start();
        const int mark = env.Mark();
        // The second click lands while the first pass is still waiting on its speech.
        env.ClickTwiceWhileItWaits("cmdPass");
        QCOMPARE(env.Speeches(mark).filter(QStringLiteral("You passed on that one Anna")).size(), 1);
        QCOMPARE(env.Speeches(mark).filter(QStringLiteral("how do you spell")).size(), 1);
        // Exactly one pass line and one next question are logged, and the asked count is 2: the
        // first word and the one asked after the pass.
        QCOMPARE(Column(2), QStringList{"2"});
    }

    void secondStartWhileOneWaitsIsIgnored() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat"});
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.Start();
        GameEnv::Click("cmdPass");
        QVERIFY(GameEnv::Button("cmdAgain")->isEnabled());
        const int mark = env.Mark();
        // A second Play Again while the first start waits must add no second walk, greeting or
        // question.
        env.ClickTwiceWhileItWaits("cmdAgain");
        QCOMPARE(env.Log(mark).filter(QStringLiteral("Merlin.MoveTo(")).size(), 1);
        QCOMPARE(env.Speeches(mark).filter(QStringLiteral("Here we go")).size(), 1);
        QCOMPARE(env.Speeches(mark).filter(QStringLiteral("how do you spell")).size(), 1);
        QVERIFY(!GameEnv::Button("cmdAgain")->isEnabled());
    }

    void handlerStopsWhenTheFormGoesInsideAWait() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog", "owl"});
        env.Players(kSpelling, {"Anna", "Ben"}, QStringLiteral("L"));
        frmSpell1& game = env.Start();
        // Manual mode keeps the spelled-out word pending until the timer has unloaded the form and
        // released every action.
        env.agents().SetMode(ScriptedAgentServer::Mode::Manual);
        QTimer::singleShot(50, [&] {
            game.Unload();
            env.agents().CompleteAll();
        });
        const int mark = env.Mark();
        // Once the form is gone, the handler must not go on to ask the next question, so the asked
        // count stays at 1.
        GameEnv::Spell(QStringLiteral("x"));  // several players: the word is spelled out and waited for
        QVERIFY(!game.IsLoaded());
        QCOMPARE(env.Speeches(mark).filter(QStringLiteral("how do you spell")).size(), 0);
        QCOMPARE(int(game.QuestionsAsked), 1);
    }

    void newGameGoesToTheMenuAndTheNextGameStartsAfresh() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("L"), {"cat", "dog"});
        env.Players(kSpelling, {"Anna", "Ben"}, QStringLiteral("L"));
        frmSpell1& game = env.Start();
        // Two players and two words: two passes end the list and turn on New Game.
        GameEnv::Click("cmdPass");
        GameEnv::Click("cmdPass");
        QVERIFY(GameEnv::Button("cmdNew")->isEnabled());
        // Set by hand to check that the field survives a return to the menu.
        game.LastPraise = 9;
        GameEnv::Click("cmdNew");
        QVERIFY(TestEnv::Until([] { return rt::Form::ActiveForm() == &frmMenu1::Instance(); }));
        QVERIFY(!game.IsLoaded());
        // A one-player game after it has its hint button back; the fields carried over.
        env.Players(kSpelling, {"Anna"}, QStringLiteral("L"));
        env.Start();
        // The one-player layout brings the hint button back, which the two-player game had hidden.
        QVERIFY(GameEnv::Button("cmdHint")->isVisible());
        QCOMPARE(int(game.LastPraise), 9);
        // Loaded again for the new game, the characters keep the size of the first game.
        for (auto& c : Common::Chars) QCOMPARE(c->Height(), int16_t(256));
    }

    void listChooserOpensTheGame() {
        GameEnv env;
        env.WriteList(kSpelling, QStringLiteral("Birds"), {"owl"});
        // An empty list name leaves the choice to the list chooser form below.
        env.Players(kSpelling, {"Anna"}, QString());
        frmChooseList1& list = frmChooseList1::Instance();
        list.Show();
        QVERIFY(TestEnv::Until([&] { return rt::Form::ActiveForm() == &list; }));
        auto* files = list.Control<platform::FileListBox>(QStringLiteral("File2"));
        // Selects the entry named "Birds" in the file list before pressing Next.
        for (int i = 0; i < files->ListCount(); ++i)
            if (files->List(i) == QLatin1String("Birds")) files->SetListIndex(i);
        QTest::mouseClick(list.Control<QAbstractButton>(QStringLiteral("cmdNext")), Qt::LeftButton);
        // The chooser opens the game and closes itself, and the game is loaded with the chosen
        // list in the banner.
        QVERIFY(TestEnv::Until([] { return GameEnv::Game().IsLoaded() && GameEnv::Button("cmdGo")->isEnabled(); }));
        QVERIFY(!list.IsLoaded());
        QCOMPARE(GameEnv::Banner(), QStringLiteral("Birds"));
    }
};

// QTEST_MAIN builds the application and runs every private slot, each data function feeding its
// test. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestGame)
#include "tst_game.moc"
