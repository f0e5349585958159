/*
 * Lists the files of one list folder in File1, asks for confirmation before deleting the chosen
 * file, removes that file from disk and refreshes the list. The folder is chosen from ListType at
 * each activation. Every button's work runs inside authoring::Trapped. Back and Main Menu go to
 * the list maintenance menu or the main menu. Unloading closes the help, and termination releases
 * the agent.
 */
#include "authoring/frmDelete.h"
#include "authoring/Authoring.h"
#include "authoring/frmList.h"
#include "platform/FileControls.h"
#include "platform/ReSize.h"
#include "runtime/Dialogs.h"
#include "runtime/RuntimeError.h"
#include "shell/Common.h"
#include "shell/Conventions.h"
#include "shell/frmMenu1.h"
#include <QFile>
#include <QFileInfo>

using authoring::Trapped;
using PictureButtons::Picture;

frmDelete::frmDelete() : FormOf(QStringLiteral("frmDelete"), WindowStyle::Maximized, false) {}

QWidget* frmDelete::CreateWindow() {
    QWidget* w = authoring::MakeChooserWindow(
        *this, QStringLiteral("Delete a List"), QStringLiteral("Select a List to Delete"),
        {{"cmdDel", "&Delete List", Picture::Delete, [this] { cmdDel_Click(); }},
         {"cmdback", "&Back", Picture::Back, [this] { cmdback_Click(); }},
         {"cmdExit", "&Main Menu", Picture::MainMenu, [this] { cmdExit_Click(); }},
         {"cmdHelp", "&Help !", Picture::Help, [this] { cmdHelp_Click(); }}});
    // Every control scales with the window.
    new platform::ReSize(w, QSize(800, 600));
    return w;
}

lists::ListKind frmDelete::Kind() const {
    // Only the exact text "Spell" selects spelling lists; any other value, the empty string
    // included, selects quizzes.
    return ListType == QLatin1String("Spell") ? lists::ListKind::Spelling : lists::ListKind::Quiz;
}

void frmDelete::Form_Activate() {
    // The path is set again on every activation, so a ListType changed between two showings takes
    // effect.
    Trapped([this] { Control<platform::FileListBox>(QStringLiteral("File1"))->SetPath(lists::ListFolder(Kind())); });
}

void frmDelete::cmdDel_Click() {
    Trapped([this] {
        auto* files = Control<platform::FileListBox>(QStringLiteral("File1"));
        const QString name = files->FileName();
        // Any answer but Yes, closing the box included, leaves the file untouched.
        if (rt::MsgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"), rt::vbYesNo,
                       QStringLiteral("Confirm Delete")) != rt::vbYes)
            return;
        // Gone at once, not into a waste basket.
        const QString path = lists::ListPath(Kind(), name);
        const QFileInfo file(path);
        // A file that has gone since the list was filled raises file-not-found with its path; a
        // folder of that name, or a removal that fails, raises a path or file access error
        // instead.
        if (!file.exists()) rt::Raise(rt::errFileNotFound, QString(), path);
        if (file.isDir() || !QFile::remove(path)) rt::Raise(rt::errPathFileAccess, QString(), path);
        // The list is refreshed only after a successful removal, so a failed deletion leaves the
        // file visible.
        files->Refresh();
    });
}

void frmDelete::cmdback_Click() {
    Trapped([this] { NavigateTo(frmList::Instance(), *this); });
}

void frmDelete::cmdExit_Click() {
    Trapped([this] { NavigateTo(frmMenu1::Instance(), *this); });
}

void frmDelete::cmdHelp_Click() {
    Trapped([] { ShowHelpTopic(QStringLiteral("Adding, Editing and Deleting Lists.htm")); });
}

void frmDelete::Form_Unload() { CloseAllHelp(this); }

void frmDelete::Form_Terminate() { Common::ReleaseAgent(); }
