#pragma once
#include "runtime/Form.h"
#include <QString>

// Importing: any file of any drive and folder is copied into the program's spelling lists or
// quizzes under a name the user types. Every visit starts from a new object.
class frmImpList : public rt::FormOf<frmImpList> {
    Q_OBJECT
public:
    frmImpList();

    // "Spell" imports into the spelling lists, "Quiz" into the quizzes. Set before the form shows.
    QString ListType;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void Dir1_Change();
    void cmdImport_Click();
};
