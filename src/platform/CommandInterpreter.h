#pragma once
#include "platform/FolderHandle.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// The command interpreter for clean-up batch files, a stand-in of our own with no shell behind
// it. It understands exactly the lines a clean-up batch file holds, keywords in any letter case:
//   Dir                                  a short pause
//   del "path"                           deletes the file (never a folder)
//   RMDIR "path"                         removes the folder when it is empty
//   IF NOT EXIST "path" GOTO :label      jumps to the label when nothing has that name
//   :label                               a jump target
// Every quoted path is taken literally: no wildcards, no variables, nothing else a shell would
// read into it. del and RMDIR reach their file or folder without following any link: a path that
// goes through a link does nothing, so a folder swapped for a link cannot send them elsewhere. A del or RMDIR path runs from the first to the last double quote of its line,
// and IF NOT EXIST's path up to its last "\" GOTO :", so a quote inside a path cannot end it.
// Any other line is passed over. The file is read as local file-name bytes (UTF-8).
//
// A batch file is run for the folders it was written for, held open by the program that wrote it
// (HeldFolder): every line then works in those very folders, whatever has taken their paths in
// the meantime, and a line that names any other folder does nothing. Run with no folders held (a
// batch file run by hand), each line goes down its path from the root.
namespace CommandInterpreter {

// A folder a batch file was written for: its path as the batch file names it (no closing "/"),
// and that folder held open.
struct HeldFolder {
    QString path;
    const FolderHandle* folder = nullptr;
};

// The hidden switch by which a program that embeds the interpreter is told to run a batch file.
inline constexpr char kRunBatchSwitch[] = "--run-cleanup-batch";

// How long one "Dir" line waits.
inline constexpr int kDirPauseMs = 100;

// Runs the batch file to its end in this process and returns 0, or 1 when it cannot be read. The
// file is reached without going through any link (through its held folder, where one is held)
// and, when `expected` is given, run only when it is that very file, unchanged: a file or link put
// in its place since is not run (1). A jump to a missing label ends the run, as does running more
// lines than any batch file of ours can need (a loop of jumps).
int RunBatchFile(const QString& path, int dirPauseMs = kDirPauseMs, const FileIdentity* expected = nullptr,
                 const QList<HeldFolder>& held = {});

// A line as a batch file holds it, ready to be joined with CR LF: the keyword text followed by
// the path in double quotes. Empty when the path cannot be written on one line (it holds a CR,
// LF or NUL), so such a line is left out rather than split into commands of its own.
QString QuotedCommand(const QString& keyword, const QString& path, const QString& after = QString());
// The bytes of a batch file: each line in local file-name bytes followed by CR LF.
QByteArray BatchFileBytes(const QStringList& lines);

// Starts a batch file in a process of its own that outlives the program, with no window. The
// process runs the file only when it is still the one written (`written`), and works only in the
// folders held, which it inherits.
class Starter {
public:
    virtual ~Starter() = default;
    // False when the process could not be started.
    virtual bool StartDetached(const QString& batchPath, const FileIdentity& written,
                               const QList<HeldFolder>& held) = 0;
};

// The starter in use; by default one that can start nothing (a program that embeds the
// interpreter installs SelfStarter).
Starter& CurrentStarter();
std::unique_ptr<Starter> SetStarter(std::unique_ptr<Starter> starter);

// Starts `program kRunBatchSwitch batchPath identity` detached, followed by a descriptor number
// and a path for each folder held, in the current folder, with its standard streams on the null
// device; the descriptors are inherited.
std::unique_ptr<Starter> ProgramStarter(const QString& program);
// The same with this program's own image, which stays startable even after its file was deleted.
std::unique_ptr<Starter> SelfStarter();

}  // namespace CommandInterpreter
}  // namespace platform
