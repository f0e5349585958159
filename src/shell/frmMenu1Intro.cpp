// The main menu's two introduction scenes, played inside its timer's tick. The scenes
// themselves are tables (IntroScenes); IntroRunner plays them.
#include "shell/Common.h"
#include "shell/IntroRunner.h"
#include "shell/IntroScenes.h"
#include "shell/frmMenu1.h"

namespace {

IntroRunner::End PlayScene(frmMenu1& menu, const IntroScenes::Scene& scene) {
    // The scene belongs to this load of the menu: once the menu has unloaded (or has been shown
    // anew from another screen) the scene touches neither the menu nor its controls.
    const int generation = menu.LoadGeneration();
    IntroRunner::Stage stage;
    stage.introRequest = &menu.IntroRequest;
    stage.introRequest2 = &menu.IntroRequest2;
    stage.speechRequest = &Common::SpeechRequest;
    stage.speechRequest2 = &Common::SpeechRequest2;
    stage.skipIntro = [&menu] { return menu.SkipIntro; };
    stage.menuGone = [&menu, generation] { return !menu.StillLoaded(generation); };
    stage.closeMenu = [&menu] {
        menu.Show();
        menu.Unload();
    };
    stage.introY = menu.IntroY;
    return IntroRunner::Play(scene, stage);
}

}  // namespace

void frmMenu1::PlayIntroOne() {
    // Merlin wakes the sleeping Genie and Peedy by magic; all three stay on the menu.
    if (PlayScene(*this, IntroScenes::IntroOne()) == IntroRunner::End::Normal) {
        IntroRequest.SetNothing();
        IntroRequest2.SetNothing();
    }
}

void frmMenu1::PlayIntroTwo() {
    // Merlin introduces Genie and Peedy; they leave, and Merlin stays on the menu. The holders
    // keep the scene's last requests.
    PlayScene(*this, IntroScenes::IntroTwo());
}
