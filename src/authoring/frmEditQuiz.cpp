#include "authoring/frmEditQuiz.h"
#include "authoring/Authoring.h"
#include "authoring/frmEdit.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/frmMenu1.h"

frmEditQuiz::frmEditQuiz() : FormOf(QStringLiteral("frmEditQuiz"), WindowStyle::Maximized, false) {}

QWidget* frmEditQuiz::CreateWindow() {
    return authoring::MakeEditorWindow(*this, QStringLiteral("Edit Quiz"), QStringLiteral("Edit Quiz"),
                                       [this] { cmdBack_Click(); }, [this] { cmdMenu_Click(); });
}

void frmEditQuiz::cmdBack_Click() {
    authoring::Trapped([this] {
        frmEdit::Instance().ListType = QStringLiteral("Quiz");
        NavigateTo(frmEdit::Instance(), *this);
    });
}

void frmEditQuiz::cmdMenu_Click() {
    authoring::Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmEditQuiz::Form_Unload() { CloseAllHelp(this); }

void frmEditQuiz::Form_Terminate() { Common::ReleaseAgent(); }
