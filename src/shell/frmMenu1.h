#pragma once
#include "platform/agent/Agent.h"
#include "runtime/Form.h"
#include "runtime/RuntimeError.h"
#include "shell/IntroRunner.h"
#include <QString>
#include <cstdint>
#include <functional>

namespace rt {
class VbTimer;
}

// The main menu, the hub of the program. On its first activation in a run it reads the settings
// file, binds its own Agent control as the shared one and loads the characters; with the
// introductions on it picks the scene that the last run did not play and starts it four seconds
// later from Timer1.
class frmMenu1 : public rt::FormOf<frmMenu1> {
    Q_OBJECT
public:
    frmMenu1();

    // What the menu hands to the introduction scenes.
    agent::RequestRef IntroRequest;
    agent::RequestRef IntroRequest2;
    bool SkipIntro = false;
    int16_t IntroPick = 0;
    int16_t IntroY = 0;
    bool SameIntro = false;
    int16_t IntroNumber = 0;
    QString IntroName;

    // The menu's own Agent control while it is loaded.
    const agent::AgentControlRef& Agent1() const { return agent1_; }
    rt::VbTimer* Timer1() const;

    // The design screen the layout is drawn for.
    static constexpr int DesignWidth = 800;
    static constexpr int DesignHeight = 600;

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void CheckLastIntro();
    void PickIntro();
    void Timer1_Timer();
    void PlayIntroOne();
    void PlayIntroTwo();
    IntroRunner::End PlayScene(const IntroScenes::Scene& scene);

    void cmdPlay_Click();
    void Command3_Click();
    void PlayButton(const QString& gameType);
    void cmdCreate_Click();
    void cmdSettings_Click();
    // The list and settings buttons: the characters go, then the next step; a failure that is not
    // about the characters is shown with its number and description, and the menu stays.
    void LeaveForAuthoring(const std::function<void()>& next);
    // Steps shared by the list and settings buttons: the characters stop and leave, Merlin with
    // a smile. When the characters cannot be reached the button goes on without them; any other
    // failure is raised to the button.
    void StopAndHideCharacters();
    void PasswordGate();
    void cmdHelp_Click();
    void cmdAbout_Click();
    void Command1_Click();

    // The last step of each button that leaves the menu.
    void ShowNumPlayers();
    void ShowList();
    void ShowSettings();
    void ShowAbout();

    agent::AgentControlRef agent1_;
    bool sceneRunning_ = false;  // a scene is playing inside the timer's tick
};
