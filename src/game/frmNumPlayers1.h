#pragma once
#include "runtime/Form.h"

// How many players: one to five, "1" chosen each time the screen comes up.
class frmNumPlayers1 : public rt::FormOf<frmNumPlayers1> {
    Q_OBJECT
public:
    frmNumPlayers1();

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdHelp_Click();
};
