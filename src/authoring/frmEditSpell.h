#pragma once
#include "runtime/Form.h"
#include <QString>

// The editor of a stored spelling list, opened by the chooser with the list's file name in
// ListName. For now it has its heading and the two ways out; the list, its frames and their
// buttons are still to come. Every visit starts a new one.
class frmEditSpell : public rt::FormOf<frmEditSpell> {
    Q_OBJECT
public:
    frmEditSpell();

    QString ListName;

protected:
    QWidget* CreateWindow() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdBack_Click();
    void cmdMenu_Click();
};
