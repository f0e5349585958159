#include "platform/DisplayDevice.h"
#include "platform/HelpViewer.h"
#include "platform/Platform.h"
#include "platform/ServerDrawnDialogs.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Engine.h"
#include "runtime/Form.h"
#include "shell/Common.h"
#include "shell/frmSplash.h"
#include <QApplication>

int main(int argc, char** argv) {
    platform::PreferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glimmerword"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::InstallFontSubstitutions();
    // On a display Qt cannot paint on, the boxes that refuse it are drawn by the X server itself.
    if (!platform::Display().CanDraw()) rt::SetDialogs(platform::MakeServerDrawnDialogs());
    agent::AgentServer::Install(agent::CreateEngineServer());
    platform::SetHelp(std::make_unique<platform::HelpViewer>());

    // The program starts on its splash screen; no other start-up procedure runs before it.
    rt::Form::Run([] { frmSplash::Instance().Show(); });
    const int code = app.exec();
    rt::Form::DestroyAll();
    platform::SetHelp(nullptr);
    // The characters' windows go while the application object still exists.
    Common::ResetState();
    agent::AgentServer::Install(nullptr);
    return code;
}
