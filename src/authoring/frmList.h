#pragma once
#include "runtime/Form.h"

// The list maintenance menu: where every authoring task starts. Spelling lists in the first
// column, quizzes in the second, help and the way back in the third. It keeps nothing: every
// visit starts a new one, and its end lets go of the shared character references.
class frmList : public rt::FormOf<frmList> {
    Q_OBJECT
public:
    frmList();

protected:
    QWidget* CreateWindow() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdNewSpell_Click();
    void cmdEditSpell_Click();
    void cdmDeleteSpell_Click();
    void cmdAddQuiz_Click();
    void cmdEditQuiz_Click();
    void cmdDeleteQuiz_Click();
    void cmdExportSpell_Click();
    void cmdImportSpell_Click();
    void cmdExportQuiz_Click();
    void cmdImportQuiz_Click();
    void cmdHelp_Click();
    void cmdMenu_Click();

    void EditList(const QString& listType);
    void DeleteList(const QString& listType);
    void ExportList(const QString& listType);
    void ImportList(const QString& listType);
};
