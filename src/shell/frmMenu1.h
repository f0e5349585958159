#pragma once
#include "runtime/Form.h"

// The main menu, the hub of the program.
class frmMenu1 : public rt::FormOf<frmMenu1> {
    Q_OBJECT
public:
    frmMenu1();

protected:
    QWidget* CreateWindow() override;

private:
    void Command1_Click();
};
