#pragma once
#include "platform/agent/Agent.h"
#include "runtime/Form.h"

class QTreeWidgetItem;

// Creating a new spelling list: the list's name, then word after word with an optional
// pronunciation that Merlin can say, collected in a list and saved as one file. Nothing is
// written before "Save List"; leaving with rows added since the last save asks first. Every
// visit starts empty.
class frmSpelling1 : public rt::FormOf<frmSpelling1> {
    Q_OBJECT
public:
    frmSpelling1();

    // Rows were added since the screen opened or since the last save.
    bool ListChanged = false;
    // The row added last.
    QTreeWidgetItem* NewItem = nullptr;

    // The screen's own character control, bound when the shared one is gone.
    const agent::AgentControlRef& Agent1() const { return agent1_; }

protected:
    QWidget* CreateWindow() override;
    void Form_Unload() override;

private:
    void Command1_Click();  // Add to List
    void Command2_Click();  // Delete Word
    void Command3_Click();  // Save List
    void cmdBack_Click();
    void Command4_Click();  // Main Menu
    void cmdHelp_Click();
    void Command5_Click();  // Tips on Pronunciation
    bool SaveList();
    void SetColumnWidths();

    agent::AgentControlRef agent1_;
};
