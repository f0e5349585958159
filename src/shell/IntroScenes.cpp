/*
 * Builds the three scene tables that IntroRunner plays, each as a function-local static vector of
 * Step values written through short helper functions. Each helper fixes the Op and fills only the
 * fields that operation uses. The kept holder stays at Holder::None and the wait at WaitKind::None
 * unless the step names them. A table is built on the first call of its function, and every later
 * call returns the same object by reference, so callers may keep that reference. The strings are
 * literals, so the text pointers in the steps stay valid as long as the tables do.
 */
#include "shell/IntroScenes.h"

namespace IntroScenes {

namespace {

// Short names, so that each step reads as one line of the script. Animation names and spoken
// texts are passed exactly as written here, blanks and capitals included.
constexpr Who Merlin = Who::Merlin;
constexpr Who Genie = Who::Genie;
constexpr Who Peedy = Who::Peedy;

// The four holders share their names with the four RequestRef pointers of IntroRunner::Stage; a
// step that names one stores there the request its call returns, so that a later wait can name
// that holder.
constexpr Holder IntroRequest = Holder::IntroRequest;
constexpr Holder IntroRequest2 = Holder::IntroRequest2;
constexpr Holder SpeechRequest = Holder::SpeechRequest;
constexpr Holder SpeechRequest2 = Holder::SpeechRequest2;
// Dropped is Holder::None: the request the call returns is kept in no holder. It is the default
// keep of every helper below.
constexpr Holder Dropped = Holder::None;

// The first wait is fixed to IntroRequest, so the step that uses it must keep its own request in
// IntroRequest, as step 3 of both scenes does; if that request fails, the scene ends with the
// soundcard report.
constexpr Wait FirstWait{WaitKind::First, Holder::IntroRequest};
// Plain and Cancellable take the holder to wait on, which need not be the holder the same step
// keeps its request in: in IntroOne, step 40 keeps Merlin's animation in SpeechRequest but waits
// on IntroRequest, which still holds Peedy's speech from step 39.
constexpr Wait Plain(Holder h) { return Wait{WaitKind::Plain, h}; }
constexpr Wait Cancellable(Holder h) { return Wait{WaitKind::Cancellable, h}; }
// The only wait on two holders, used once, by IntroOne step 38, which keeps nothing itself. It
// waits on step 33's request in IntroRequest and on step 35's in IntroRequest2, because step 35
// keeps into that holder after step 34 does.
constexpr Wait CancellableOnBoth{WaitKind::Cancellable, Holder::IntroRequest, Holder::IntroRequest2};

// Show and Hide carry no text and no place, so x and y stay 0.
Step Show(Who w, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::Show, nullptr, Place::None, 0, 0, keep, wait};
}
Step Hide(Who w, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::Hide, nullptr, Place::None, 0, 0, keep, wait};
}
// Play and Speak both pass their string through the text field; the runner reads that field as an
// animation name for Play and as spoken words for Speak.
Step Play(Who w, const char* animation, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::Play, animation, Place::None, 0, 0, keep, wait};
}
Step Speak(Who w, const char* text, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::Speak, text, Place::None, 0, 0, keep, wait};
}
// A Fixed place goes to (x, y) as given; IntroOne step 23, for example, puts Peedy at (150, 100)
// before showing him.
Step MoveTo(Who w, int16_t x, int16_t y, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::MoveTo, nullptr, Place::Fixed, x, y, keep, wait};
}
// MenuLine keeps only x. y is stored as 0 because the height comes from the menu's introY at play
// time, so IntroOne step 5, with x 500, goes to (500, introY).
Step MoveToMenuLine(Who w, int16_t x, Holder keep = Dropped, Wait wait = {}) {
    return Step{w, Op::MoveTo, nullptr, Place::MenuLine, x, 0, keep, wait};
}
// Stop and StopAll set only who, op and text; the other members take Step's default initialisers,
// so these steps never keep a request and never wait.
Step Stop(Who w) { return Step{w, Op::Stop}; }
Step StopAll(Who w, const char* types) { return Step{w, Op::StopAll, types}; }

}  // namespace

// One step a line, as the scene plays it.
// clang-format off
const Scene& IntroOne() {
    // Traced on the waits: step 3 is the only First wait. Steps 20, 21 and 30 wait cancellably on
    // their own IntroRequest, and steps 31 and 32 then stop Genie and Peedy before they react.
    // Steps 22 to 27 all keep into IntroRequest without waiting, so each replaces the one before.
    // Step 44 is a plain wait, so a SkipIntro set during Genie's line does not end the scene
    // there; the cancellable wait at step 45 can.
    static const Scene scene = {
        /* 1 */ Show(Merlin),
        /* 2 */ Play(Merlin, "Greet"),
        /* 3 */ Speak(Merlin, "Hello, Merlin is here !", IntroRequest, FirstWait),
        /* 4 */ Speak(Merlin, "Welcome to Glimmerword"),
        /* 5 */ MoveToMenuLine(Merlin, 500),
        /* 6 */ Speak(Merlin, "When Genie and Peedy arrive we'll be ready to help you learn faster !"),
        /* 7 */ Play(Merlin, "Explain"),
        /* 8 */ Speak(Merlin, "Learning new things can be a lot of fun."),
        /* 9 */ Play(Merlin, "think"),
        /* 10 */ Speak(Merlin, "I don't know where Genie and Peedy are right now"),
        /* 11 */ Play(Merlin, "Alert"),
        /* 12 */ Speak(Merlin, "Lets see if I can find them"),
        /* 13 */ Play(Merlin, "Search"),
        /* 14 */ Speak(Merlin, "They're having a nap again!"),
        /* 15 */ Play(Merlin, "think"),
        /* 16 */ Speak(Merlin, "Got an idea!"),
        /* 17 */ Play(Merlin, "Suggest"),
        /* 18 */ Speak(Merlin, "We can play a little trick on them, I'll use magic to bring them out here without them knowing"),
        /* 19 */ Speak(Merlin, "abracadabra hokus pokus! Bring the sleepers into focus!"),
        /* 20 */ Play(Merlin, "DoMagic2", IntroRequest, Cancellable(IntroRequest)),
        /* 21 */ Show(Genie, IntroRequest, Cancellable(IntroRequest)),
        /* 22 */ Play(Genie, "idle3_2", IntroRequest),
        /* 23 */ MoveTo(Peedy, 150, 100, IntroRequest),
        /* 24 */ Show(Peedy, IntroRequest),
        /* 25 */ Play(Peedy, "idle3_2", IntroRequest),
        /* 26 */ Speak(Merlin, "There they are!, the sleeping boobies, uh I mean, sleeping beauties", IntroRequest),
        /* 27 */ Speak(Merlin, "Do you like naps?, Genie and Peedy sure do.", IntroRequest),
        /* 28 */ Speak(Merlin, "I think it's time we woke them up"),
        /* 29 */ MoveTo(Merlin, 400, 200),
        /* 30 */ Play(Merlin, "Announce", IntroRequest, Cancellable(IntroRequest)),
        /* 31 */ Stop(Genie),
        /* 32 */ Stop(Peedy),
        /* 33 */ Play(Genie, "Surprised", IntroRequest),
        /* 34 */ Play(Genie, "Decline", IntroRequest2),
        /* 35 */ Play(Peedy, "Surprised", IntroRequest2),
        /* 36 */ Play(Genie, "Lookleft"),
        /* 37 */ Play(Peedy, "Confused"),
        /* 38 */ Play(Genie, "Confused", Dropped, CancellableOnBoth),
        /* 39 */ Speak(Peedy, "What was that terrible noise!", IntroRequest),
        /* 40 */ Play(Merlin, "Pleased", SpeechRequest, Cancellable(IntroRequest)),
        /* 41 */ Speak(Peedy, "I must be dreaming, I just dreamed I heard a nasty blue wizard blowing on a trumpet!", IntroRequest),
        /* 42 */ Play(Merlin, "Decline", SpeechRequest, Cancellable(IntroRequest)),
        /* 43 */ Play(Genie, "Uncertain", SpeechRequest),
        /* 44 */ Speak(Genie, "Me Too!, it was a nightmare, big nasty blue wizard woke me up", IntroRequest, Plain(IntroRequest)),
        /* 45 */ Play(Genie, "Sad", IntroRequest, Cancellable(IntroRequest)),
        /* 46 */ Play(Peedy, "LookLeft", IntroRequest),
        /* 47 */ Speak(Peedy, "It was you wasn't it Merlin, I should have known", IntroRequest, Cancellable(IntroRequest)),
        /* 48 */ Speak(Merlin, "Sorry Peedy, it Was me, but we have a player here!", IntroRequest),
        /* 49 */ Play(Merlin, "Pleased", IntroRequest, Cancellable(IntroRequest)),
        /* 50 */ Play(Peedy, "Pleased", IntroRequest, Plain(IntroRequest)),
        /* 51 */ Play(Genie, "Pleased", SpeechRequest),
        /* 52 */ Speak(Peedy, "Well! that's different, I am always ready to play the game, hello to all the players", IntroRequest,
                       Cancellable(IntroRequest)),
        /* 53 */ Play(Peedy, "gestureleft"),
        /* 54 */ Speak(Peedy, "Lets start the game right away", IntroRequest, Cancellable(IntroRequest)),
        /* 55 */ Play(Genie, "Getattention", IntroRequest),
        /* 56 */ Speak(Genie,
                       "No wait!, I can't appear before my players without going to the makeup department first, wait a moment",
                       IntroRequest, Cancellable(IntroRequest)),
        /* 57 */ Play(Genie, "Process", IntroRequest, Cancellable(IntroRequest)),
        /* 58 */ Play(Genie, "Explain", IntroRequest2),
        /* 59 */ Speak(Genie, "All done, that didn't take long did it", IntroRequest, Cancellable(IntroRequest)),
        /* 60 */ Play(Peedy, "Lookright", IntroRequest2),
        /* 61 */ Speak(Peedy,
                       "Your still very blue Genie, If you came back green, that would be worth the wait, but your still very "
                       "blue, Lets play the Game!",
                       IntroRequest2, Cancellable(IntroRequest2)),
        /* 62 */ Speak(Genie, "A Genie is never green, besides, blue is cool!", IntroRequest, Plain(IntroRequest)),
        /* 63 */ Speak(Merlin, " When your ready just press the play button"),
        /* 64 */ Play(Merlin, "Uncertain"),
        /* 65 */ Play(Merlin, "Idle2_1"),
        /* 66 */ Play(Merlin, "Getattention"),
        /* 67 */ Speak(Merlin, "Come on ! Lets get the show on the road, Press the Play button .", IntroRequest,
                       Cancellable(IntroRequest)),
        /* 68 */ Play(Genie, "GestureLeft"),
        /* 69 */ Speak(Merlin, "Genie, some directions for our player please", IntroRequest, Cancellable(IntroRequest)),
        /* 70 */ Play(Genie, "GestureLeft"),
        /* 71 */ Speak(Genie, "Here are the game play buttons. To play Spelling Press. Play Spelling!. "),
        /* 72 */ Play(Genie, "Alert"),
        /* 73 */ Speak(Genie, "To play a Quiz, press. You guessed it. Play a Quiz!!. Go ahead Press a button."),
    };
    // The function returns the const static table itself, so a change to the scene means editing
    // the list above.
    return scene;
}

// Built and shared in the same way as IntroOne, from its own static table.
const Scene& IntroTwo() {
    // From step 12 on, many steps keep into SpeechRequest and their waits follow it. Step 11 moves
    // Merlin to (100, introY) and waits cancellably on that move. Step 19 keeps Peedy's move in
    // IntroRequest, but step 20 keeps its Show there before the plain wait, so the wait is on the
    // Show. Step 44 is written as a full Step because no helper builds a CornerOnSmallScreen
    // place; Genie goes to (150, 200) unless the display is 800 pixels wide.
    static const Scene scene = {
        /* 1 */ Show(Merlin),
        /* 2 */ Play(Merlin, "Greet"),
        /* 3 */ Speak(Merlin, "Hello there, it's Merlin here", IntroRequest, FirstWait),
        /* 4 */ Play(Merlin, "Explain"),
        /* 5 */ Speak(Merlin, "Are you ready to have fun becoming a great speller?"),
        /* 6 */ Play(Merlin, "alert"),
        /* 7 */ Speak(Merlin, "Or maybe you want to play a quiz ?. You can learn just about anything with a quiz."),
        /* 8 */ Speak(Merlin, "And its a lot a fun!"),
        /* 9 */ Play(Merlin, "Pleased"),
        /* 10 */ Speak(Merlin, "With a little magic and a lot of  fun, you can learn faster and its easier to remember what you learn"),
        /* 11 */ MoveToMenuLine(Merlin, 100, IntroRequest, Cancellable(IntroRequest)),
        /* 12 */ Play(Merlin, "Announce", SpeechRequest, Cancellable(SpeechRequest)),
        /* 13 */ Speak(Merlin, "Let me introduce my friends, Genie and Peedy", SpeechRequest, Cancellable(SpeechRequest)),
        /* 14 */ Show(Genie, SpeechRequest),
        /* 15 */ Play(Genie, "LookDown"),
        /* 16 */ Speak(Genie, "Hello Merlin", SpeechRequest, Plain(SpeechRequest)),
        /* 17 */ Play(Merlin, "LookUp", SpeechRequest),
        /* 18 */ Speak(Merlin, "Hello Genie", SpeechRequest, Cancellable(SpeechRequest)),
        /* 19 */ MoveToMenuLine(Peedy, 100, IntroRequest),
        /* 20 */ Show(Peedy, IntroRequest, Plain(IntroRequest)),
        /* 21 */ Play(Merlin, "Surprised", SpeechRequest),
        /* 22 */ Play(Peedy, "Surprised", SpeechRequest),
        /* 23 */ Speak(Peedy, "What was that!", SpeechRequest, Cancellable(SpeechRequest)),
        /* 24 */ Play(Merlin, "Wave", SpeechRequest),
        /* 25 */ Speak(Merlin, "It's me Peedy. you are standing on my foot", SpeechRequest, Cancellable(SpeechRequest)),
        /* 26 */ MoveToMenuLine(Peedy, 250, SpeechRequest),
        /* 27 */ Play(Merlin, "Gesturedown", SpeechRequest),
        /* 28 */ Play(Peedy, "Lookright", IntroRequest),
        /* 29 */ Speak(Peedy, "Sorry Merlin, I didn't see you there", IntroRequest, Plain(IntroRequest)),
        /* 30 */ Play(Merlin, "Lookleft", SpeechRequest),
        /* 31 */ Speak(Merlin, "That's alright Peedy, I have another one", SpeechRequest, Cancellable(SpeechRequest)),
        /* 32 */ Play(Genie, "Gesturedown"),
        /* 33 */ Speak(Genie, "Hey are there any players here yet?", IntroRequest, Cancellable(IntroRequest)),
        /* 34 */ Speak(Peedy, "Good Question", SpeechRequest, Plain(SpeechRequest)),
        /* 35 */ Play(Merlin, "Explain", IntroRequest),
        /* 36 */ Speak(Merlin, "Sure there are, look out there", IntroRequest, Plain(IntroRequest)),
        /* 37 */ Play(Merlin, "Gestureleft", SpeechRequest2),
        /* 38 */ Play(Genie, "Uncertain", SpeechRequest),
        /* 39 */ Speak(Genie, "Oh yes, I see them", SpeechRequest2, Plain(SpeechRequest2)),
        /* 40 */ Play(Merlin, "Wave", SpeechRequest),
        /* 41 */ Play(Peedy, "Alert", SpeechRequest2),
        /* 42 */ Speak(Peedy, "That's a really cute one isn't it", SpeechRequest, Cancellable(SpeechRequest)),
        /* 43 */ Play(Peedy, "Pleased", SpeechRequest),
        /* 44 */ Step{Genie, Op::MoveTo, nullptr, Place::CornerOnSmallScreen, 150, 200, SpeechRequest2, Plain(SpeechRequest2)},
        /* 45 */ Play(Genie, "Suggest", SpeechRequest),
        /* 46 */ Speak(Genie, "I have a great Idea, lets give the player the triple wammy", SpeechRequest, Cancellable(SpeechRequest)),
        /* 47 */ Play(Peedy, "Alert", SpeechRequest),
        /* 48 */ Play(Merlin, "Alert", SpeechRequest),
        /* 49 */ Speak(Merlin, "That is a good idea Genie", SpeechRequest, Plain(SpeechRequest)),
        /* 50 */ Speak(Peedy, "I love doing the triple wammy, particularly for such a cute player", SpeechRequest, Plain(SpeechRequest)),
        /* 51 */ Play(Genie, "Explain", SpeechRequest),
        /* 52 */ Speak(Genie, "Lets do it Merlin", SpeechRequest, Cancellable(SpeechRequest)),
        /* 53 */ Play(Merlin, "Explain", SpeechRequest),
        /* 54 */ Speak(Merlin, "OK players brace yourself for the famous triple wammy", SpeechRequest, Cancellable(SpeechRequest)),
        /* 55 */ Play(Merlin, "Pleased", SpeechRequest),
        /* 56 */ Speak(Merlin,
                       "Eye of newt and piles of soft indescribably awfull smelly spell stuff.  This Triple Wammy is for you, "
                       "let all the players brains be like two!",
                       SpeechRequest, Plain(SpeechRequest)),
        /* 57 */ Play(Merlin, "Domagic1", SpeechRequest, Cancellable(SpeechRequest)),
        /* 58 */ Play(Genie, "Domagic2", SpeechRequest2, Plain(SpeechRequest2)),
        /* 59 */ Play(Peedy, "Domagic1", IntroRequest, Cancellable(IntroRequest)),
        /* 60 */ Speak(Genie, "Now your brain is twice as powerful", SpeechRequest, Cancellable(SpeechRequest)),
        /* 61 */ Play(Genie, "Pleased", SpeechRequest),
        /* 62 */ Speak(Genie, "Now see how you go with your big brain in the test, see you at the game", SpeechRequest,
                       Plain(SpeechRequest)),
        /* 63 */ Hide(Genie, SpeechRequest, Cancellable(SpeechRequest)),
        /* 64 */ Speak(Merlin, "When your ready just press the play button to start the game", SpeechRequest, Plain(SpeechRequest)),
        /* 65 */ Speak(Merlin, "See you in the game", SpeechRequest, Cancellable(SpeechRequest)),
        /* 66 */ Hide(Genie, SpeechRequest),
        /* 67 */ Speak(Peedy, "Have a great game", SpeechRequest, Cancellable(SpeechRequest)),
        /* 68 */ Hide(Peedy),
    };
    return scene;
}
// clang-format on

const Scene& CancelSteps() {
    // The players are on their way to another screen. Every queue is cleared first, so that
    // nothing clears Merlin's promise before it is heard; then all three leave, as the button
    // that left the menu asked: clearing the queues also cleared the hides it had queued.
    static const Scene steps = {
        Stop(Merlin),
        Stop(Genie),
        Stop(Peedy),
        StopAll(Merlin, "Move,Speak,Play,Get"),
        StopAll(Genie, "Move,Speak,Play,Get"),
        StopAll(Peedy, "Move,Speak,Play,Get"),
        Speak(Merlin, "We'll be back with you after you set up for the next game. I can hardly wait"),
        Play(Merlin, "Pleased"),
        Hide(Merlin),
        Hide(Genie),
        Hide(Peedy),
    };
    // No step in this table keeps a request or waits, so the runner never pauses inside it and
    // SkipIntro has no say in it.
    return steps;
}

}  // namespace IntroScenes
