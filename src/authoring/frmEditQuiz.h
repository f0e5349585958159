#pragma once
#include "runtime/Form.h"
#include <QString>

// The editor of a stored quiz, opened by the chooser with the quiz's file name in QuizName. For
// now it has its heading and the two ways out; the list, its frames and their buttons are still
// to come. The object lives for the whole run.
class frmEditQuiz : public rt::FormOf<frmEditQuiz> {
    Q_OBJECT
public:
    frmEditQuiz();

    QString QuizName;

protected:
    QWidget* CreateWindow() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdBack_Click();
    void cmdMenu_Click();
};
