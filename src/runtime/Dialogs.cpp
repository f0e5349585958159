#include "runtime/Dialogs.h"
#include "runtime/Form.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace rt {
namespace {

QString& TitleHolder() {
    static QString title = QStringLiteral("Glimmerword");
    return title;
}

// The boxes belong to no window. A box is modal to the whole program anyway, and a window that
// owned it would take it along when it went: a screen can unload while a box is open (a handler
// that waits goes on meanwhile), and the active window may be no screen at all. The window
// manager is still told which screen a box is for (a link that goes when the screen does), so
// that it keeps the box with that screen and out of the task bar.
void ForTheActiveScreen(QWidget* box) {
    Form* form = Form::ActiveForm();
    QWidget* screen = form ? form->Window() : nullptr;
    if (!screen || !screen->isVisible() || !screen->windowHandle()) return;
    box->winId();
    box->windowHandle()->setTransientParent(screen->windowHandle());
}

struct Button {
    QMessageBox::StandardButton button;
    int result;
};

// The buttons of a box's style, in their order.
std::vector<Button> ButtonsOf(int style) {
    switch (style & 0x7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore: return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        QMessageBox box;
        ForTheActiveScreen(&box);
        box.setWindowTitle(title.isEmpty() ? AppTitle() : title);
        box.setText(prompt);
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        const std::vector<Button> buttons = ButtonsOf(style);
        QMessageBox::StandardButtons set;
        for (const Button& b : buttons) set |= b.button;
        box.setStandardButtons(set);
        size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
        // A box with a Cancel button answers Cancel to Escape; an OK-only box answers OK.
        box.exec();
        QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
        for (const Button& b : buttons)
            if (b.button == clicked) return b.result;
        return (style & 0x7) == vbYesNo ? vbNo : (set & QMessageBox::Cancel) ? vbCancel : vbOK;
    }

    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked) override {
        QInputDialog dlg;
        ForTheActiveScreen(&dlg);
        dlg.setWindowTitle(title.isEmpty() ? AppTitle() : title);
        dlg.setLabelText(prompt);
        dlg.setTextValue(defaultText);
        dlg.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        if (dlg.exec() != QDialog::Accepted) return QString();
        return dlg.textValue();
    }
};

std::unique_ptr<Dialogs>& Holder() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<QtDialogs>();
    return dialogs;
}

}  // namespace

Dialogs& Dlg() { return *Holder(); }

std::unique_ptr<Dialogs> SetDialogs(std::unique_ptr<Dialogs> dialogs) {
    if (!dialogs) dialogs = std::make_unique<QtDialogs>();
    std::swap(Holder(), dialogs);
    return dialogs;
}

QString AppTitle() { return TitleHolder(); }
void SetAppTitle(const QString& title) { TitleHolder() = title; }

}  // namespace rt
