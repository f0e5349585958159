#include "shell/frmMenu1.h"
#include "runtime/Events.h"
#include <QPushButton>

frmMenu1::frmMenu1() : FormOf(QStringLiteral("frmMenu1"), WindowStyle::MaximizedFrameless, false) {}

QWidget* frmMenu1::CreateWindow() {
    auto* w = new QWidget;
    w->setWindowTitle(QStringLiteral("Menu"));
    w->resize(800, 600);
    auto* quit = new QPushButton(QStringLiteral("Q&uit"), w);
    quit->setObjectName(QStringLiteral("Command1"));
    quit->setGeometry(340, 500, 120, 40);
    OnClick(quit, [this] { Command1_Click(); });
    return w;
}

void frmMenu1::Command1_Click() { rt::End(); }
