#pragma once
#include "lists/ListFiles.h"
#include "runtime/Form.h"
#include <QString>

// Deleting a spelling list ("Spell") or a quiz (any other ListType). The screen stays after a
// deletion, so several lists can go one after another. The object lives for the whole run.
class frmDelete : public rt::FormOf<frmDelete> {
    Q_OBJECT
public:
    frmDelete();

    QString ListType;

protected:
    QWidget* CreateWindow() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    lists::ListKind Kind() const;
    void cmdDel_Click();
    void cmdback_Click();
    void cmdExit_Click();
    void cmdHelp_Click();
};
