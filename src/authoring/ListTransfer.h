#pragma once
// Copying a list file between the program's list folders and any folder of the computer: the
// checks on what the user chose and typed, the target's path, the question before an existing
// file is replaced, the byte-for-byte copy and the messages around it.

#include <QString>

namespace ListTransfer {

// The file of that name in the folder, found without regard to case, with one separator between
// them however the folder ends. A name the file system cannot hold ("." or "..", a NUL, more
// than 255 bytes) raises error 52.
QString PathIn(const QString& folder, const QString& name);

// Both paths lead to one file, through whatever links and letter case.
bool SameFile(const QString& a, const QString& b);

struct Transfer {
    QString noFileMessage;  // the complaint when no file is chosen
    QString sourceFolder;
    QString fileName;  // the chosen file, "" when none
    QString name;  // the name to save as
    QString targetFolder;  // "" when the copy has nowhere to go: then nothing happens
    bool questionShowsPath = false;  // the overwrite question names the whole target path
    // The name becomes a list's name, so a name of blanks only counts as none: nobody could
    // see it in the choosers.
    bool namesAList = false;
    QString successMessage;
};

// Copies the chosen file to the target under the typed name, with every message on the way:
// the collected complaints, the file-name message, the refusal to copy a list onto itself, the
// overwrite question (No stops without a word), the problem report of a failed copy, and the
// success message. Only an ordinary file is copied: anything else (a named pipe, a device) is
// refused before it is opened. The copy replaces an existing target only once it is whole, so a
// failed copy leaves the old file as it was.
void CopyList(const Transfer& transfer);

}  // namespace ListTransfer
