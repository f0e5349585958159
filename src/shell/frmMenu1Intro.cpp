// The main menu's two introduction scenes, played inside its timer's tick. The scenes
// themselves are tables (IntroScenes); IntroRunner plays them.
#include "shell/Common.h"
#include "shell/IntroRunner.h"
#include "shell/IntroScenes.h"
#include "shell/frmMenu1.h"

IntroRunner::End frmMenu1::PlayScene(const IntroScenes::Scene& scene) {
    // The scene belongs to this load of the menu: once the menu has unloaded (or has been shown
    // anew from another screen) the scene touches neither the menu nor its controls.
    const int generation = LoadGeneration();
    IntroRunner::Stage stage;
    stage.introRequest = &IntroRequest;
    stage.introRequest2 = &IntroRequest2;
    stage.speechRequest = &Common::SpeechRequest;
    stage.speechRequest2 = &Common::SpeechRequest2;
    stage.skipIntro = [this] { return SkipIntro; };
    stage.menuGone = [this, generation] { return !StillLoaded(generation); };
    stage.closeMenu = [this] {
        // The scene ends with the menu it closes.
        sceneRunning_ = false;
        Show();
        Unload();
    };
    stage.introY = IntroY;
    sceneRunning_ = true;
    const IntroRunner::End end = IntroRunner::Play(scene, stage);
    sceneRunning_ = false;
    return end;
}

void frmMenu1::PlayIntroOne() {
    // Merlin wakes the sleeping Genie and Peedy by magic; all three stay on the menu.
    if (PlayScene(IntroScenes::IntroOne()) == IntroRunner::End::Normal) {
        IntroRequest.SetNothing();
        IntroRequest2.SetNothing();
    }
}

void frmMenu1::PlayIntroTwo() {
    // Merlin introduces Genie and Peedy; they leave, and Merlin stays on the menu. The holders
    // keep the scene's last requests.
    PlayScene(IntroScenes::IntroTwo());
}
