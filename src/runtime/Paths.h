#pragma once
#include <QString>

namespace rt {

// The program folder: the executable's folder unless a test sets another.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Resolves a relative name ("Lists/animals", "QList") inside a folder without regard to case,
// component by component, as on the file system the program was designed for. A component
// that exists in no case is kept as given, so a new file gets the name asked for.
QString ResolveIn(const QString& folder, const QString& relative);
// The same inside the program folder.
QString ProgramPath(const QString& relative);

// A name typed by the user that must stay inside its folder: no "/" or "\", not "." or "..",
// not empty. Returns "" when it is acceptable, else the sentence that says why not.
QString CheckPlainFileName(const QString& name);

}  // namespace rt
