#pragma once
// Merlin says a word the way the game will say it, from the "Test Pronunciation" buttons of the
// two spelling list screens. One routine serves every button; what differs between the buttons
// is a row of data: which boxes it reads, its message for an empty box, how the balloon text
// ends, and where Merlin goes when he has to be brought onto the screen.

#include "platform/agent/Agent.h"
#include <QString>

namespace rt {
class Form;
}

namespace authoring {

// Where Merlin is moved, in screen pixels for the top left corner of his frame, from the
// screen's controls as they stand (their twips, relative to their container):
//   CreateScreen  right of the word box txtNew inside Frame1, level with the frame's top
//                 (on an 800-pixel display further left and at the top of the screen);
//   EditScreen    near the bottom left of the list "List", lifted by 2600 twips;
//   EditScreenLow the same without the lift.
enum class Placement { None, CreateScreen, EditScreen, EditScreenLow };
enum class Hint { None, Short, Long };

struct TestButton {
    const char* button;
    const char* testBox;       // must not be empty
    const char* emptyMessage;  // OK-only box when it is
    const char* spokenBox;     // what Merlin says
    const char* shownBox;      // what his balloon shows
    bool fullStop;             // the balloon text ends with a full stop
    Placement arrival;         // where he goes when the shared control is not connected
    Hint arrivalHint;
    Placement repair;  // where he goes when the shared characters are gone
};

// The row of a button by its name: cmdTestit and cmdTest of the create screen, cmdATest,
// cmdATest2, cmdETest and cmdETest2 of the edit screen. An unknown name raises error 5.
const TestButton& TestButtonRow(const QString& button);

extern const char* const LongHint;
extern const char* const ShortHint;

// The text Merlin is asked to speak: he says the spoken text while his balloon shows the shown
// text. The box texts go in unchanged.
QString TestSpeech(const QString& spoken, const QString& shown, bool fullStop);

// Merlin's position for a placement on this screen.
QPoint PlacementOf(Placement placement, const rt::Form& screen);

// One click of a Test Pronunciation button on a screen with its own Agent control (Agent1).
// An empty test box gives its message. Otherwise Merlin is brought onto the screen when the
// shared characters are not there (arrival when the shared control is not connected; the
// repair, with the long hint, when it has gone: once per click, a second time gives the problem
// report), then says the text and the routine waits until he has finished. When the speech
// fails (no sound), the soundcard report is given, and a screen that is still open goes back to
// the main menu; unsaved rows are dropped then without a question. Any other failure gives the
// problem report.
void TestPronunciation(rt::Form& screen, const agent::AgentControlRef& agent1, const QString& button);

}  // namespace authoring
