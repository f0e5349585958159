/*
 * Holds the uninstaller's start-up procedure and the helpers around its state. The command line
 * and the uninstaller's folder are kept as raw bytes in function-local statics and decoded to text
 * only when read. Main shows Form1 and waits until it has been unloaded. RunCleanupAndEnd then
 * pauses, starts the clean-up batch file detached if the removal wrote one, and ends the program.
 * ResetState clears every variable and the stored folder, so UninstallerFolderBytes falls back to
 * the program folder until SetUninstallerFolder is called again.
 */
#include "uninstaller/Uninstall.h"
#include "platform/CommandInterpreter.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "runtime/Events.h"
#include "runtime/Paths.h"
#include "uninstaller/Form1.h"
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace vornuns {
namespace {

// The bytes as the system gave them; CommandLine decodes them on each call, so the exact bytes
// stay available through CommandLineBytes even when they do not survive as text.
QByteArray& CommandLineHolder() {
    static QByteArray commandLine;
    return commandLine;
}

QByteArray& UninstallerFolderHolder() {
    static QByteArray folder;
    return folder;
}

std::function<void()>& LookupHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void SetCommandLine(const QByteArray& commandLine) { CommandLineHolder() = commandLine; }
void SetCommandLine(const QString& commandLine) { CommandLineHolder() = QFile::encodeName(commandLine); }
QString CommandLine() { return QFile::decodeName(CommandLineHolder()); }
QByteArray CommandLineBytes() { return CommandLineHolder(); }
bool CommandLineIsText() { return platform::SurvivesAsText(CommandLineHolder()); }

void ResetState() {
    LogPath.clear();
    BaseName.clear();
    NumOpt1.clear();
    NumOpt2.clear();
    StoredPassword.clear();
    TypedPassword.clear();
    HeaderLine.clear();
    GroupName.clear();
    Activated = 0;
    LineCount = 0;
    LogLines.clear();
    BatchPath.clear();
    BatchFile = platform::FileIdentity();
    // An empty folder means "not set", so after a reset UninstallerFolderBytes answers with the
    // program folder.
    UninstallerFolderHolder().clear();
}

void SetUninstallerFolder(const QByteArray& folder) { UninstallerFolderHolder() = folder; }
QByteArray UninstallerFolderBytes() {
    const QByteArray& set = UninstallerFolderHolder();
    // Empty is taken as unset: the program folder, encoded as a file name, stands in until a
    // folder is set.
    return set.isEmpty() ? QFile::encodeName(rt::ProgramFolder()) : set;
}
QString UninstallerFolder() { return QFile::decodeName(UninstallerFolderBytes()); }

void SetBeforeProgramFolderLookup(std::function<void()> hook) { LookupHook() = std::move(hook); }
// With no hook set, nothing happens.
void BeforeProgramFolderLookup() {
    if (LookupHook()) LookupHook()();
}

void Main() {
    rt::SetAppTitle(QString::fromLatin1(kProgramTitle));
    Form1::Instance().Show();
    // Shown modally: the start-up procedure goes on once the form has been unloaded.
    rt::WaitUntil([] { return !Form1::Instance().IsLoaded(); });
    RunCleanupAndEnd();
}

void ScaleToScreen(QWidget* frm) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) ScaleToScreen(frm, screen->geometry().size());
}

void ScaleToScreen(QWidget* frm, QSize screen) {
    // A null form or an empty screen size leaves everything as it is.
    if (!frm || screen.isEmpty()) return;
    // Factors against the 640 x 480 layout: a 1280 x 960 screen gives 2.0 and 2.0, so a control at
    // (10, 20) sized 100 x 30 becomes (20, 40) sized 200 x 60.
    const double xf = screen.width() / 640.0;
    const double yf = screen.height() / 480.0;
    // On a 640 x 480 screen there is nothing to scale.
    if (xf == 1.0 && yf == 1.0) return;
    auto scaled = [xf, yf](const QRect& r) {
        return QRect(qRound(r.x() * xf), qRound(r.y() * yf), qRound(r.width() * xf), qRound(r.height() * yf));
    };
    frm->setGeometry(scaled(frm->geometry()));
    // Only the form's direct children are moved and resized; their own children keep their
    // geometry. Each font is scaled by the horizontal factor alone.
    const QList<QWidget*> controls = frm->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        control->setGeometry(scaled(control->geometry()));
        QFont font = control->font();
        font.setPointSizeF(font.pointSizeF() * xf);
        control->setFont(font);
    }
}

void ShiftPassword() {
    // An empty password stays empty.
    if (TypedPassword.isEmpty()) return;
    QByteArray shifted;
    const QByteArray codes = rt::ToAnsi(TypedPassword);
    for (int i = 0; i < codes.size(); ++i) {
        // Position counts from 1: "AB" has codes 65 and 66, which become 66 and 68, giving "BD".
        const int code = static_cast<unsigned char>(codes[i]) + i + 1;
        // A code past the character set cannot be made into a character; that one is left out.
        if (code <= 255) shifted.append(static_cast<char>(code));
    }
    TypedPassword = rt::FromAnsi(shifted);
}

// Rounded to whole milliseconds: 0.0004 s waits 0 ms, and 1.5 s waits 1500 ms.
void Pause(double seconds) { rt::WaitMs(static_cast<int>(std::lround(seconds * 1000))); }

void RunCleanupAndEnd() {
    // Two seconds before the batch file starts.
    Pause(2);
    // Only the file this run wrote: whatever else has the name is not ours to start, and the
    // interpreter checks once more that it is that very file.
    if (!BatchPath.isEmpty())
        platform::CommandInterpreter::CurrentStarter().StartDetached(BatchPath, BatchFile,
                                                                     Form1::Instance().Folders().HeldForBatch());
    rt::End();
}

}  // namespace vornuns
