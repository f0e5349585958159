#include "platform/CommandInterpreter.h"
#include "platform/Platform.h"
#include "runtime/Form.h"
#include "uninstaller/Uninstall.h"
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstring>

namespace CI = platform::CommandInterpreter;

int main(int argc, char** argv) {
    // Started again by itself, detached, to run the clean-up batch file once the uninstaller
    // has ended; this needs no display.
    if (argc == 3 && std::strcmp(argv[1], CI::kRunBatchSwitch) == 0)
        return CI::RunBatchFile(QFile::decodeName(argv[2]));

    // The command line taken whole, before the application object takes out options of its own.
    QStringList words;
    for (int i = 1; i < argc; ++i) words.append(QString::fromLocal8Bit(argv[i]));
    vornuns::SetCommandLine(words.join(QLatin1Char(' ')));

    platform::PreferX11();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(vornuns::kProgramTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    rt::Form::SetLastFormClosedHandler(nullptr);  // the start-up procedure decides when the program ends
    platform::InstallFontSubstitutions();
    CI::SetStarter(CI::SelfStarter());

    rt::Form::Run([] { vornuns::Main(); });
    return 0;
}
