#pragma once
#include <QString>
#include <memory>

namespace rt {

// Message box buttons and icons, combined by addition as the screens write them.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Message and input boxes. The real one shows Qt dialogs; tests install a scripted one that
// records every box and answers from a queue.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title means the program's title.
    virtual int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) = 0;
    // Returns the typed text; Cancel gives "".
    virtual QString InputBox(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString(), bool masked = false) = 0;
};

Dialogs& Dlg();
std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs);

// The program's title, the caption of every box that names none ("Glimmerword").
QString AppTitle();
void SetAppTitle(const QString& title);

// Short forms for the common boxes.
inline int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString()) {
    return Dlg().MsgBox(prompt, style, title);
}
inline QString InputBox(const QString& prompt, const QString& title = QString(), const QString& def = QString(),
                        bool masked = false) {
    return Dlg().InputBox(prompt, title, def, masked);
}

}  // namespace rt
