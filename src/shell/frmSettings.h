#pragma once
#include "runtime/Form.h"

// The settings: the characters' introductions on or off, the optional password of the list
// functions, and the characters' own property sheet. Saving rewrites the settings file; a new
// password is in force at once, a new introductions choice from the next start. Every showing
// starts from a new object.
class frmSettings : public rt::FormOf<frmSettings> {
    Q_OBJECT
public:
    frmSettings();

    // Changes since the form was last activated or saved.
    bool SettingsChanged = false;

    // What a password box shows while a password is stored; left as it is, it keeps that password.
    static constexpr const char* Placeholder = "****";

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the settings file; ok is true only when it was written.
    void SaveSettings(bool& ok);
    void cmdSave_Click();
    void cmdBack_Click();
    void cmdProperties_Click();
    void cmdHelp_Click();
    void LeaveForMenu();
};
