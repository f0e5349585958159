#include "runtime/DefaultButton.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

namespace rt {
namespace {

// Sees the Enter keys that the focused control left unused on their way up to the window.
class DefaultButtonFilter : public QObject {
public:
    DefaultButtonFilter(QWidget* window, QAbstractButton* button) : QObject(window), window_(window), button_(button) {
        setObjectName(QStringLiteral("qt_default_button"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QAbstractButton* target = button_;
        auto* focused = qobject_cast<QAbstractButton*>(window_->focusWidget());
        if (focused && !qobject_cast<QRadioButton*>(focused) && !qobject_cast<QCheckBox*>(focused)) target = focused;
        if (!target || !target->isVisible() || !target->isEnabled()) return false;
        target->click();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> button_;
};

}  // namespace

void SetDefaultButton(QWidget* window, QAbstractButton* button) {
    window->installEventFilter(new DefaultButtonFilter(window, button));
}

}  // namespace rt
