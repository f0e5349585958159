#pragma once
#include "runtime/Form.h"
#include <QString>

// Exporting: one of the program's spelling lists or quizzes is copied to any drive and folder
// under a name the user types. Every visit starts from a new object.
class frmExpList : public rt::FormOf<frmExpList> {
    Q_OBJECT
public:
    frmExpList();

    // "Spell" lists the spelling lists; any other value the quizzes. Set before the form shows.
    QString ListType;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdExport_Click();
};
