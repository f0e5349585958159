#pragma once
#include "runtime/Form.h"

class QTreeWidgetItem;

// Creating a new quiz: its name, then question after question with four answers and the number
// of the right one, collected in a list and saved as one file. Nothing is written before
// "Save List"; leaving with questions added since the last save asks first. Every visit starts
// empty.
class frmQuiz1 : public rt::FormOf<frmQuiz1> {
    Q_OBJECT
public:
    frmQuiz1();

    // Questions were added since the screen was activated or since the last save.
    bool QuizChanged = false;
    // The list's width minus its first column's, in twips.
    int ColWidth = 0;
    // The row added last.
    QTreeWidgetItem* NewItem = nullptr;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdBack_Click();
    void Command2_Click();  // Main Menu
    void cmdHelp_Click();
    bool SaveQuiz();
};
