#pragma once
#include "authoring/ListEditor.h"
#include "platform/agent/Agent.h"
#include "runtime/Form.h"
#include <QString>

// Changing a stored spelling list: its words with their pronunciations in a list, a frame to
// correct a word, one to delete a word and one to add a word, with Merlin to say each. Every
// change is written at once: an added word is appended to the file, a corrected or deleted word
// writes the file anew (the list is the working copy of the file), but never over a list that
// another program changed or removed since it was read (ListEditor). Leaving with typing not yet
// written asks "Save Changes?". Every visit starts a new screen.
class frmEditSpell : public rt::FormOf<frmEditSpell> {
    Q_OBJECT
public:
    frmEditSpell();

    // The list's file name, set by the chooser before it shows the screen.
    QString ListName;

    // A row was double-clicked into "Edit a Word" and is not yet saved or dropped.
    bool EditLoaded = false;
    // A box of "Edit a Word" changed since the last double-click or successful save.
    bool EditChanged = false;
    // A box of "Add a Word" changed since the last successful add.
    bool AddChanged = false;

    // The screen's own character control, bound when the shared one is gone.
    const agent::AgentControlRef& Agent1() const { return agent1_; }

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdBack_Click();
    void cmdMenu_Click();
    void cmdHelp_Click();
    void cmdTips_Click();
    void LoadList();

    agent::AgentControlRef agent1_;
    authoring::ListEditor editor_;
};
