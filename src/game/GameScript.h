#pragma once
// What the characters say and do in a game: the question, hint and spell-out texts, the praise
// rule, the congratulations, the characters' places, the closings of a finished list and the
// perfect-score exchanges. Plain data and texts, so every sentence can be checked without a
// window; the game form plays them.

#include <QPoint>
#include <QString>
#include <QVector>
#include <array>

namespace game {

enum class GameKind { Spelling, Quiz };

// Character indexes, as the shared character table holds them.
enum Character : int { Merlin = 0, Genie = 1, Peedy = 2 };

// ---- Spelling questions ---------------------------------------------------------------------

// The balloon shows "*****" where the word is spoken, so the spelling is never shown:
// "Anna, how do you spell: \map="culler"="*****"\?"
QString QuestionText(const QString& name, const QString& spoken);
// The question asked again, without the name: "How do you spell: \map=...\?"
QString RepeatQuestionText(const QString& spoken);
// The hint that reveals the first `letters` letters of the word (the spelling is spoken where
// the balloon shows the asterisks).
QString HintText(const QString& word, int letters);
// Every letter followed by ", ,", all in capitals: "cat" gives "C, ,A, ,T, ,".
QString LetterText(const QString& word);
// The letters spoken one by one while the balloon shows the word.
QString SpellOutText(const QString& word);

// ---- Praise and scores ----------------------------------------------------------------------

// The praise number to use when `drawn` (1 to 18) was drawn and `last` was used last time, so
// that the same praise never comes twice in a row.
int PraiseAfter(int drawn, int last, GameKind kind);

// "Anna, your score is 4 out of 5. " (the score remark during a game)
QString ScoreRemarkSentence(const QString& name, const QString& score, const QString& asked);
// "Anna, you scored 9 out of 9. " (the final scores)
QString FinalScoreSentence(const QString& name, const QString& score, const QString& asked);

// The three congratulation animations for a right answer, by the draw c (1 to 4): the
// animation of each character and the order in which the three are asked to play.
struct Congratulation {
    std::array<QString, 3> animation;  // by character index
    std::array<int, 3> order;          // character indexes in calling order
};
Congratulation CongratulationFor(GameKind kind, int c);

// ---- Places ---------------------------------------------------------------------------------

// Where a character stands during a game, in screen pixels, from the base y of the places.
QPoint HomePlace(int character, bool smallScreen, int baseY);

// ---- Closings and exchanges -----------------------------------------------------------------

enum class Who { Questioner, Merlin, Genie, Peedy };

// One step of a scripted scene.
enum class Act {
    Speak,           // speak `text` (or `textMany` when several play), request kept and waited for
    SpeakQueued,     // speak `text`, not waited for
    PlayReleased,    // play the animation `text`, request not kept
    PlayKept,        // play the animation `text`, request kept, not waited for
    PlayWaited,      // play the animation `text`, request kept and waited for
    AnnounceScores,  // the final scores (and the perfect-score exchange or the play-again hint)
    ProcessEvents,   // let pending window events run once
    WatchingPlaces,  // the characters take their places for watching the fireworks
};

enum class Holder { Request1, SpeechRequest };

struct Step {
    Act act;
    Who who = Who::Questioner;
    QString text;
    QString textMany;  // the text when several play; empty: `text` for everyone
    Holder holder = Holder::Request1;
};

// The closing of a finished list, variant 1 to 6.
QVector<Step> ClosingSteps(GameKind kind, int variant);
// The exchange before the fireworks when someone finished with a perfect score, by the
// closing variant the list ended with (1 to 6).
QVector<Step> PerfectScoreExchange(int endCase);

// Genie's words when nobody had a perfect score.
QString PlayAgainHint();

}  // namespace game
