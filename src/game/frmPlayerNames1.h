#pragma once
#include "runtime/Form.h"

class QLabel;
class QLineEdit;

// The players' names: one row per player, shown for the number of players chosen. The rows are
// the control arrays lblPlayer(0 to 4) and txtPlayer(0 to 4), named lblPlayer0 ... txtPlayer4.
class frmPlayerNames1 : public rt::FormOf<frmPlayerNames1> {
    Q_OBJECT
public:
    frmPlayerNames1();

    static constexpr int Rows = 5;
    QLabel* lblPlayer(int index) const;
    QLineEdit* txtPlayer(int index) const;

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdMenu_Click();
    void cmdHelp_Click();
};
