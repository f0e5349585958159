#pragma once
#include "platform/FolderHandle.h"
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The uninstaller vornuns: removes one installation of Glimmerword described by its
// installation log, whose full path is the whole command line.
namespace vornuns {

// The program's own title, the caption of every box that names none.
inline constexpr char kProgramTitle[] = "vornuns";

// The program's variables, one instance each.
inline QString LogPath;         // the whole command line: the log's full path
inline QString BaseName;        // base name of the uninstaller's installed files
inline QString NumOpt1;         // first value of numopt.dat (not used)
inline QString NumOpt2;         // second value of numopt.dat (not used)
inline QString StoredPassword;  // the uninstall password as numopt.dat holds it, shifted
inline QString TypedPassword;   // the typed password, in capitals, trimmed, then shifted
inline QString HeaderLine;      // the log's first line, trimmed
inline QString GroupName;       // the program group's name cut from HeaderLine
inline int Activated = 0;       // 1 once the form's first activation has run
inline int LineCount = 0;       // number of log lines after the header
inline QStringList LogLines;    // the log lines after the header, trimmed; line n is LogLines[n - 1]
inline QString BatchPath;               // the clean-up batch file the removal wrote, by its real path
inline platform::FileIdentity BatchFile;  // which file that was: only it is run

// The command line as the system handed it over (bytes, as a path is), and as text. The text
// names the same file only when the bytes survive the conversion (CommandLineIsText).
void SetCommandLine(const QByteArray& commandLine);
void SetCommandLine(const QString& commandLine);
QString CommandLine();
QByteArray CommandLineBytes();
bool CommandLineIsText();
// A fresh start of every variable.
void ResetState();

// A, the folder of the uninstaller's program file, as the system names it and as text. Unless
// set, the program folder.
void SetUninstallerFolder(const QByteArray& folder);
QByteArray UninstallerFolderBytes();
QString UninstallerFolder();

// For tests: called just before the program folder is looked up by its path (opened, and the log
// looked for), so that a test can swap the folder between the looks.
void SetBeforeProgramFolderLookup(std::function<void()> hook);
void BeforeProgramFolderLookup();

// The start-up procedure: shows Form1 modally and, once it has been unloaded, runs the clean-up.
void Main();

// Scales a form laid out for a 640 x 480 screen, and its controls, to the screen.
void ScaleToScreen(QWidget* frm);
void ScaleToScreen(QWidget* frm, QSize screen);

// Turns TypedPassword into its shifted form: each character's code plus its position.
void ShiftPassword();

// Waits that many seconds (on the monotonic clock) while processing pending window events.
void Pause(double seconds);

// After Form1 has been unloaded: waits two seconds, starts the clean-up batch file, which
// outlives the program, and ends the program.
void RunCleanupAndEnd();

}  // namespace vornuns
