/*
 * Builds what the characters say and do as texts and lists of steps, and plays none of it. The
 * small makers below fill a Step with defaults (the questioner, no text for several players, the
 * first request holder) and each scene function strings them together in the order they must run.
 * The text functions wrap the spoken word with Common::MapTag, so what is heard and what the
 * balloon shows can differ. ClosingSteps and PerfectScoreExchange share the same variant numbers,
 * so the scene after the fireworks follows the closing the list ended with.
 */
#include "game/GameScript.h"
#include "shell/Common.h"

namespace game {
namespace {

const QString kHidden = QStringLiteral("*****");

QString Map(const QString& spoken, const QString& shown) {
    return Common::MapTag(spoken, shown, QStringLiteral("map"));
}

// The holder defaults to the first request; only the opening line of closings 1 and 2 asks for the
// speech request instead.
Step Say(Who who, const char* text, Holder holder = Holder::Request1) {
    return Step{Act::Speak, who, QString::fromUtf8(text), QString(), holder};
}
// Carries both texts, so whoever plays the step picks by the number of players; the other makers
// leave textMany empty.
Step SayOneOrMany(Who who, const char* one, const char* many) {
    return Step{Act::Speak, who, QString::fromUtf8(one), QString::fromUtf8(many), Holder::Request1};
}
Step Queue(Who who, const char* text) {
    return Step{Act::SpeakQueued, who, QString::fromUtf8(text), QString(), Holder::Request1};
}
Step Play(Act act, Who who, const char* animation) {
    return Step{act, who, QString::fromUtf8(animation), QString(), Holder::Request1};
}
// Steps that need no speaker or text still get the questioner and the default holder, which their
// acts ignore.
Step Just(Act act) { return Step{act, Who::Questioner, QString(), QString(), Holder::Request1}; }

// Merlin and Genie look towards the left; the two names differ in case on purpose, as the
// animations are matched without regard to it.
void LookLeft(QVector<Step>& steps) {
    steps << Play(Act::PlayReleased, Who::Merlin, "Lookleft") << Play(Act::PlayReleased, Who::Genie, "LookLeft");
}

const char* const kEndOfList = "That's the end of the list. You did a great job!";
const char* const kGoodPlayer = "That's right Merlin. This is a good player I think!";
const char* const kGoodPlayers = "That's right Merlin. These are good players I think!";
const char* const kImproving =
    "It's good to answer all the questions correctly, but it's most important to see that you are improving. "
    "You're getting smarter!";

}  // namespace

QString QuestionText(const QString& name, const QString& spoken) {
    return name + QStringLiteral(", how do you spell: ") + Map(spoken, kHidden) + QStringLiteral("?");
}

QString RepeatQuestionText(const QString& spoken) {
    return QStringLiteral("How do you spell: ") + Map(spoken, kHidden) + QStringLiteral("?");
}

// One letter gets its own singular sentence; for more, each letter is followed by a comma.
QString HintText(const QString& word, int letters) {
    if (letters == 1)
        return QStringLiteral("The first letter of ") + Map(word, kHidden) + QStringLiteral(" is: ") +
               word.left(1).toUpper() + QStringLiteral(".");
    QString text = QStringLiteral("The first ") + QString::number(letters) + QStringLiteral(" letters of ") +
                   Map(word, kHidden) + QStringLiteral(" are: ");
    // Stops at the word's end, so "cat" with 5 letters still lists only C,A,T, while the sentence
    // says "first 5 letters".
    for (int i = 0; i < letters && i < word.size(); ++i) text += word.mid(i, 1).toUpper() + QStringLiteral(",");
    // The last comma gives way to the full stop.
    text.chop(1);
    return text + QStringLiteral(".");
}

QString LetterText(const QString& word) {
    QString letters;
    // QChar plus QString gives a QString, so each letter is joined to ", ," before the whole line
    // is put in capitals.
    for (const QChar c : word) letters += c + QStringLiteral(", ,");
    return letters.toUpper();
}

QString SpellOutText(const QString& word) { return Map(LetterText(word), word); }

// Only a repeat is moved. Spelling: drawn 7 after 7 gives 6, drawn 3 after 3 gives 4, so the
// result stays between 1 and 18 given a draw in range. Quiz: any repeat goes up by one, except the
// upper bound, which steps down one.
int PraiseAfter(int drawn, int last, GameKind kind) {
    if (drawn != last) return drawn;
    if (kind == GameKind::Spelling) return drawn > 5 ? drawn - 1 : drawn + 1;
    return drawn == Common::PraiseUpperBound ? Common::PraiseUpperBound - 1 : drawn + 1;
}

QString ScoreRemarkSentence(const QString& name, const QString& score, const QString& asked) {
    return name + QStringLiteral(", your score is ") + score + QStringLiteral(" out of ") + asked +
           QStringLiteral(". ");
}

QString FinalScoreSentence(const QString& name, const QString& score, const QString& asked) {
    return name + QStringLiteral(", you scored ") + score + QStringLiteral(" out of ") + asked + QStringLiteral(". ");
}

Congratulation CongratulationFor(GameKind kind, int c) {
    const QString one = QStringLiteral("Congratulate");
    const QString two = QStringLiteral("Congratulate_2");
    const std::array<int, 3> usual{Merlin, Genie, Peedy};
    // A quiz's first draw has all three play the plain animation; every other case goes by c
    // alone.
    if (kind == GameKind::Quiz && c == 1) return {{one, one, one}, usual};
    switch (c) {
    // The animations are by character index, so here Merlin plays the second animation and the
    // others the plain one.
    case 1: return {{two, one, one}, usual};
    case 2: return {{one, two, one}, usual};
    // The only draw whose calling order differs: Genie first and Merlin last.
    case 3: return {{two, two, one}, {Genie, Peedy, Merlin}};
    // Draw 4, and any c out of range, gives the same as draw 2.
    default: return {{one, two, one}, usual};
    }
}

// Any character other than Merlin or Genie stands at Peedy's place. On a small screen the three
// are closer together and higher, e.g. with baseY 400 Merlin stands at 10,380 rather than 50,420.
QPoint HomePlace(int character, bool smallScreen, int baseY) {
    switch (character) {
    case Merlin: return smallScreen ? QPoint(10, baseY - 20) : QPoint(50, baseY + 20);
    case Genie: return smallScreen ? QPoint(130, baseY + 10) : QPoint(200, baseY + 60);
    default: return smallScreen ? QPoint(250, baseY - 20) : QPoint(350, baseY + 20);
    }
}

// Every variant calls AnnounceScores; the variants differ in the words and in whether the two look
// left, which variant 1 does only for a quiz and variants 4 and 5 only for spelling. Any variant
// outside 1 to 5 gives the champion closing.
QVector<Step> ClosingSteps(GameKind kind, int variant) {
    const bool quiz = kind == GameKind::Quiz;
    QVector<Step> s;
    switch (variant) {
    case 1:
        s << Say(Who::Questioner, "That's it. You finished the list. Well Done!", Holder::SpeechRequest)
          << Just(Act::AnnounceScores);
        if (quiz) LookLeft(s);
        break;
    case 2:
        // The queued middle part is not waited for, so the sentence runs on into the next spoken
        // part without a pause.
        s << Say(Who::Questioner, "That was the last question.", Holder::SpeechRequest)
          << Queue(Who::Questioner, "Good job! It's good to know that each time you reach the end of a list,")
          << Say(Who::Questioner, " you're smarter than when you started!") << Just(Act::AnnounceScores);
        break;
    case 3:
        s << Say(Who::Merlin, kEndOfList) << SayOneOrMany(Who::Genie, kGoodPlayer, kGoodPlayers)
          << Just(Act::AnnounceScores);
        break;
    case 4:
        if (quiz) {
            s << Say(Who::Questioner, "You've finished the list! Good job.") << Just(Act::AnnounceScores);
        } else {
            s << Say(Who::Questioner, "That's the end of the list. Well Done!") << Just(Act::AnnounceScores);
            LookLeft(s);
        }
        break;
    case 5:
        s << Say(Who::Merlin, kEndOfList) << SayOneOrMany(Who::Genie, kGoodPlayer, kGoodPlayers)
          << Say(Who::Merlin, kImproving);
        if (!quiz) LookLeft(s);
        s << Just(Act::AnnounceScores);
        break;
    default:
        s << SayOneOrMany(Who::Questioner, "You are a champion! The list is finished.",
                          "You are champions! The list is finished.")
          << Just(Act::AnnounceScores);
        break;
    }
    return s;
}

// Any endCase outside 1 to 6 gives an empty exchange, so nothing is said before the fireworks.
QVector<Step> PerfectScoreExchange(int endCase) {
    QVector<Step> s;
    switch (endCase) {
    case 1:
        // Window events run once before Peedy speaks.
        s << Just(Act::ProcessEvents)
          << Say(Who::Peedy,
                 "A perfect score here so you get the fireworks!. I sure do like those fireworks. I'll just move out "
                 "of the way.");
        break;
    case 2:
        LookLeft(s);
        s << Say(Who::Peedy,
                 "Hey Genie that was a perfect score. You know what that means. Here come the perfect score fireworks. "
                 "I have "
                 "to get out of the way when those fireworks go off.");
        break;
    case 3:
        LookLeft(s);
        s << Say(Who::Peedy,
                 "Perfect scores mean we all get to watch the perfect score fireworks. When the fireworks go off birds "
                 "need to "
                 "be in a safe place.");
        break;
    case 4:
        // The characters take their watching places first, and Genie's look up is requested twice,
        // kept but not waited for, before Genie answers Peedy.
        s << Just(Act::WatchingPlaces)
          << Say(Who::Peedy,
                 "The fireworks are coming for this perfect score. Hey Genie, is it OK if I perch here while the "
                 "fireworks are "
                 "going? It feels just like sitting on a statue. Lucky I'm not a pigeon Hey Genie?")
          << Play(Act::PlayKept, Who::Genie, "lookup") << Play(Act::PlayKept, Who::Genie, "lookup")
          << Say(Who::Genie, "Peedy, my head isn't a bird perch.")
          << Say(Who::Peedy,
                 "Perfect scores mean fireworks!. I get a good view of the fireworks from up here. You might say I'm "
                 "just "
                 "trying to keep a head of the game Genie.");
        break;
    case 5:
        s << Say(Who::Peedy,
                 "Great job a perfect score means fireworks and I just love seeing the fireworks display, but I don't "
                 "like the "
                 "scorched tail feathers.");
        break;
    case 6:
        LookLeft(s);
        s << Say(Who::Peedy,
                 " A perfect score here so you get the fireworks. I have to get out of the way and pretend I am a "
                 "pigeon "
                 "sitting on a statue.")
          << Play(Act::PlayWaited, Who::Genie, "Surprised");
        break;
    default: break;
    }
    return s;
}

QString PlayAgainHint() {
    return QStringLiteral("If you want to play this list again just click Play Again, or you can play a new game.");
}

}  // namespace game
