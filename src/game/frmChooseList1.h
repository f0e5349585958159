#pragma once
#include "runtime/Form.h"

// The spelling list or quiz to play, chosen from the files of its folder.
class frmChooseList1 : public rt::FormOf<frmChooseList1> {
    Q_OBJECT
public:
    frmChooseList1();

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void File2_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdMenu_Click();
    void cmdHelp_Click();
    void OpenGame();
};
