#include "platform/CommandInterpreter.h"
#include "platform/Platform.h"
#include "runtime/Form.h"
#include "uninstaller/Uninstall.h"
#include <QApplication>
#include <QFile>
#include <algorithm>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace CI = platform::CommandInterpreter;

int main(int argc, char** argv) {
    // Started again by itself, detached, to run the clean-up batch file once the uninstaller
    // has ended; this needs no display. It runs only the very file the uninstaller wrote, in the
    // folders it was written for, which come as inherited descriptors, each with the path the
    // batch file names it by.
    if (argc >= 2 && std::strcmp(argv[1], CI::kRunBatchSwitch) == 0) {
        const auto written = argc >= 4 ? platform::FileIdentity::FromText(QString::fromLatin1(argv[3])) : std::nullopt;
        if (!written || argc < 6 || argc % 2 != 0) return 1;
        std::vector<platform::FolderHandle> folders;
        folders.reserve(argc);  // the held list points into it
        QList<CI::HeldFolder> held;
        for (int i = 4; i + 1 < argc; i += 2) {
            bool number = false;
            const int fd = QByteArray(argv[i]).toInt(&number);
            folders.push_back(number ? platform::FolderHandle::Adopt(fd) : platform::FolderHandle());
            if (!folders.back().IsOpen()) return 1;
            held.append(CI::HeldFolder{QFile::decodeName(argv[i + 1]), &folders.back()});
        }
        return CI::RunBatchFile(QFile::decodeName(argv[2]), CI::kDirPauseMs, &*written, held);
    }

    // The command line taken whole, as the bytes the system gave, before the application object
    // takes out options of its own; and the folder of the running program likewise.
    QByteArrayList words;
    for (int i = 1; i < argc; ++i) words.append(QByteArray(argv[i]));
    vornuns::SetCommandLine(words.join(' '));
    char self[PATH_MAX + 1] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, PATH_MAX);
    if (n > 0) {
        const QByteArray program(self, n);
        vornuns::SetUninstallerFolder(program.left(std::max<qsizetype>(program.lastIndexOf('/'), 1)));
    }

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
