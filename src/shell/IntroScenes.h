#pragma once
// The main menu's two introduction scenes as tables of steps. A step is one call on one of the
// three characters, with fixed arguments; it may keep the request that the call returns in one
// of four holders, and it may be followed by a wait. IntroRunner plays a table.

#include <cstdint>
#include <vector>

namespace IntroScenes {

// Character indexes, as the shared character table holds them.
enum class Who : uint8_t { Merlin = 0, Genie = 1, Peedy = 2 };

enum class Op : uint8_t {
    Show,     // Fast omitted
    Hide,     // Fast omitted
    Play,     // the animation `text`
    Speak,    // the text `text`
    MoveTo,   // to `place`, at the default speed
    Stop,     // every request of the character
    StopAll,  // the request types `text`
};

// Where a MoveTo goes.
enum class Place : uint8_t {
    None,
    Fixed,     // (x, y)
    MenuLine,  // (x, the menu's IntroY)
    // Genie's move in the second scene: on a display 800 pixels wide, half the screen's twips
    // per pixel in each direction (the top-left corner); otherwise (x, y).
    CornerOnSmallScreen,
};

enum class Holder : uint8_t { None, IntroRequest, IntroRequest2, SpeechRequest, SpeechRequest2 };

enum class WaitKind : uint8_t {
    None,
    First,        // once per scene: a failed request gives the soundcard report
    Plain,        // until the request ends
    Cancellable,  // also ends, and cancels the scene, when the menu's SkipIntro is set
};

struct Wait {
    WaitKind kind = WaitKind::None;
    Holder on = Holder::None;
    Holder alsoOn = Holder::None;  // a cancellable wait on two holders
};

struct Step {
    Who who;
    Op op;
    const char* text = nullptr;
    Place place = Place::None;
    int16_t x = 0;
    int16_t y = 0;
    Holder keep = Holder::None;
    Wait wait;
};

using Scene = std::vector<Step>;

// Merlin wakes the sleeping Genie and Peedy by magic (73 steps).
const Scene& IntroOne();
// Merlin introduces Genie and Peedy, and the three give the players the triple wammy (68 steps).
const Scene& IntroTwo();
// What the characters do when the players leave the menu in the middle of a scene: Merlin
// promises they will be back, and the three leave.
const Scene& CancelSteps();

}  // namespace IntroScenes
