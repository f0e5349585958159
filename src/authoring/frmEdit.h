#pragma once
#include "runtime/Form.h"
#include <QString>

// The chooser of the spelling list or quiz to edit. Whoever shows it sets ListType first
// ("Spell" or "Quiz"); the chosen file name goes to the editor of that kind. The object lives
// for the whole run, so ListType stays until the next assignment.
class frmEdit : public rt::FormOf<frmEdit> {
    Q_OBJECT
public:
    frmEdit();

    QString ListType;

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void File1_Click();
    void cmdOK_Click();
    void cmdBack_Click();
    void cmdMenu_Click();
    void cmdHelp_Click();
};
