#pragma once
#include "authoring/ListEditor.h"
#include "runtime/Form.h"
#include <QString>

// Changing a stored quiz: its questions in a list, a frame to correct a question, one to add a
// question and one to delete a question. Every change is written at once: an added question is
// appended to the file, a corrected or deleted one writes the file anew from the list, but never
// over a quiz that another program changed or removed since it was read (ListEditor). A quiz
// that can be read only up to a broken line shows the questions before it and is never written
// anew, so the lines after it stay on disk; questions can still be added. A line with more after
// its sixth "_" is listed by its six fields, and only a change of that question itself writes the
// file anew while it is there, so no rewrite drops text the user never saw. Leaving with typing
// not yet written asks "Save Changes?". The object lives for the whole run; every showing starts
// with an empty list and the flags down.
class frmEditQuiz : public rt::FormOf<frmEditQuiz> {
    Q_OBJECT
public:
    frmEditQuiz();

    // The quiz's file name, set by the chooser before it shows the screen.
    QString QuizName;

    // A row was double-clicked into "Edit a Question" and is not yet saved, deleted or dropped.
    bool EditLoaded = false;
    // A box of "Edit a Question" changed since the last double-click or successful save.
    bool EditChanged = false;
    // A box of "Add a Question" changed since the last successful add.
    bool AddChanged = false;

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Terminate() override;

private:
    void cmdBack_Click();
    void cmdMenu_Click();
    void cmdHelp_Click();
    void LoadQuiz();
    // Raises the problem of a quiz that was read only in part, before it could be written anew.
    void CheckWholeQuizRead() const;

    authoring::ListEditor editor_;
    int unreadableLine_ = 0;  // the first line that could not be read (from 1), 0 when none
};
