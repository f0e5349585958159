/*
 * Copies a chosen list file from one folder into another under a typed name. CopyList first
 * gathers the complaints about a missing selection or name into one message, then refuses bad
 * names, then asks before overwriting. PathIn checks the name and resolves the target, and
 * SameFile stops a list being copied onto itself.
 */
#include "authoring/ListTransfer.h"
#include "authoring/Authoring.h"
#include "runtime/AnsiText.h"
#include "runtime/Dialogs.h"
#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include <QFileInfo>

namespace ListTransfer {

QString PathIn(const QString& folder, const QString& name) {
    constexpr int kNameMax = 255;
    // The limit counts UTF-8 bytes, not characters: 128 two-byte characters make 256 bytes and are
    // refused. The raised errBadFileName is shown by CopyList as the file-name message.
    if (authoring::IsRefusedListName(name) || name.contains(QChar(0)) || name.toUtf8().size() > kNameMax)
        rt::Raise(rt::errBadFileName, QString(), name);
    return rt::ResolveIn(folder, name);
}

bool SameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    // A path that does not exist gives an empty canonical path, so two missing files never count
    // as the same.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

void CopyList(const Transfer& t) {
    QString complaints;
    if (t.fileName.isEmpty()) complaints += t.noFileMessage;
    // Only a name for a list counts blanks-only as empty.
    if (t.namesAList ? t.name.trimmed().isEmpty() : t.name.isEmpty())
        complaints += QStringLiteral("Please enter a name for the list to be saved as. ");
    if (!complaints.isEmpty()) {
        rt::MsgBox(complaints, rt::vbOKOnly);
        return;
    }
    if (authoring::IsRefusedListName(t.name)) {
        rt::MsgBox(QString::fromLatin1(authoring::FileNameMessage), rt::vbOKOnly);
        return;
    }
    // An empty target folder ends the copy without any message.
    if (t.targetFolder.isEmpty()) return;
    try {
        const QString target = PathIn(t.targetFolder, t.name);
        const QString source = rt::ResolveIn(t.sourceFolder, t.fileName);
        const QString shown = t.questionShowsPath ? target : t.name;
        if (QFileInfo(target).isFile()) {
            // Replacing a list with itself would only risk it.
            if (SameFile(source, target)) {
                rt::MsgBox(QStringLiteral("This list is already there: ") + shown +
                               QStringLiteral(" is the list itself, so nothing was copied."),
                           rt::vbOKOnly);
                return;
            }
            if (rt::MsgBox(QStringLiteral("The file ") + shown +
                               QStringLiteral(" already exists. Do you wish to overwrite it?"),
                           rt::vbYesNo) != rt::vbYes)
                return;
        }
        // The whole source is read before the target is written.
        rt::WriteWholeFile(target, rt::ReadAllBytes(source));
    } catch (const rt::RuntimeError& e) {
        if (e.Number() == rt::errBadFileName)
            rt::MsgBox(QString::fromLatin1(authoring::FileNameMessage), rt::vbOKOnly);
        else
            Common::ProblemReport(e);
        return;
    }
    rt::MsgBox(t.successMessage, rt::vbOKOnly);
}

}  // namespace ListTransfer
