#pragma once
#include "runtime/Form.h"
#include "runtime/VbTimer.h"
#include "uninstaller/Containment.h"
#include <QPointer>
#include <optional>

namespace vornuns {

// The uninstaller's one form: the banded blue background with the program group's name, the
// checks on its first activation and, one second later, the whole removal in one timer event.
class Form1 : public rt::FormOf<Form1> {
    Q_OBJECT
public:
    Form1();

    // The two confirmations and the removal of the program group.
    void removgroup();

    rt::VbTimer* Timer1() const { return timer1_; }
    // The folders the removal works in, held from the form's load on.
    const RemovalFolders& Folders() const { return folders_; }

protected:
    QWidget* CreateWindow() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Timer1_Timer();
    [[noreturn]] void RefuseLog();
    [[noreturn]] void LogMissing();

    QPointer<rt::VbTimer> timer1_;
    // The folders the removal works in, opened when the form loads, and each log line's file as
    // the check found it (none for a line that deletes no file).
    RemovalFolders folders_;
    QList<std::optional<CheckedFile>> checkedFiles_;
};

}  // namespace vornuns
