#include "authoring/frmEditSpell.h"
#include "authoring/Authoring.h"
#include "authoring/frmEdit.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/frmMenu1.h"

frmEditSpell::frmEditSpell() : FormOf(QStringLiteral("frmEditSpell"), WindowStyle::Maximized, true) {}

QWidget* frmEditSpell::CreateWindow() {
    return authoring::MakeEditorWindow(*this, QStringLiteral("Edit Spelling List"), QStringLiteral("Edit Spelling List"),
                                       [this] { cmdBack_Click(); }, [this] { cmdMenu_Click(); });
}

void frmEditSpell::cmdBack_Click() {
    authoring::Trapped([this] {
        frmEdit::Instance().ListType = QStringLiteral("Spell");
        NavigateTo(frmEdit::Instance(), *this);
    });
}

void frmEditSpell::cmdMenu_Click() {
    authoring::Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmEditSpell::Form_Unload() { CloseAllHelp(this); }

void frmEditSpell::Form_Terminate() { Common::ReleaseAgent(); }
