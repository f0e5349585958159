#pragma once
// Plays an introduction scene: calls its steps in order on the shared characters, keeps the
// requests in the holders the steps name and runs the waits between them.
//
// The waits:
//   first        until the request ends; a failed request gives the soundcard report and the
//                menu goes. SkipIntro is not looked at.
//   plain        until the request ends, whatever SkipIntro says.
//   cancellable  until the request (or both requests) complete; when the menu's SkipIntro is
//                set first, the characters are cancelled if the scene still had a request
//                waiting its turn, and the scene ends there.
// A request that failed or was interrupted ends every wait, so no scene waits for ever.

#include "platform/agent/Agent.h"
#include "shell/IntroScenes.h"
#include <functional>

namespace IntroRunner {

// What the menu hands to a scene.
struct Stage {
    agent::RequestRef* introRequest = nullptr;
    agent::RequestRef* introRequest2 = nullptr;
    agent::RequestRef* speechRequest = nullptr;
    agent::RequestRef* speechRequest2 = nullptr;
    std::function<bool()> skipIntro;
    // The menu unloaded (or was loaded anew) since the scene began.
    std::function<bool()> menuGone;
    // After the soundcard report: the menu closes.
    std::function<void()> closeMenu;
    int16_t introY = 0;
};

enum class End {
    Normal,     // after the last step
    Soundcard,  // the first request failed
    Skipped,    // a cancellable wait found SkipIntro set
    MenuGone,   // the menu went away while the scene waited
    Silent,     // an error from a step, a status read or a wait; nothing is shown
};

End Play(const IntroScenes::Scene& scene, const Stage& stage);

// The screen's twips per pixel, horizontally or vertically, as the display reports it now.
double TwipsPerPixel(bool horizontal);

}  // namespace IntroRunner
