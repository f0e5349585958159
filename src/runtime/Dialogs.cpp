#include "runtime/Dialogs.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rt {
namespace {

QString& TitleHolder() {
    static QString title = QStringLiteral("Glimmerword");
    return title;
}

// The boxes belong to no window. A box is modal to the whole program anyway, and a window that
// owned it would take it along when it went: a screen can unload while a box is open (a handler
// that waits goes on meanwhile), and the active window may be no screen at all.
class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        QMessageBox box;
        box.setWindowTitle(title.isEmpty() ? AppTitle() : title);
        box.setText(prompt);
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B { QMessageBox::StandardButton button; int result; };
        std::vector<B> buttons;
        switch (style & 0x7) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons set;
        for (const B& b : buttons) set |= b.button;
        box.setStandardButtons(set);
        size_t def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (def < buttons.size()) box.setDefaultButton(buttons[def].button);
        // A box with a Cancel button answers Cancel to Escape; an OK-only box answers OK.
        box.exec();
        QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
        for (const B& b : buttons)
            if (b.button == clicked) return b.result;
        return (style & 0x7) == vbYesNo ? vbNo : (set & QMessageBox::Cancel) ? vbCancel : vbOK;
    }

    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool masked) override {
        QInputDialog dlg;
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
