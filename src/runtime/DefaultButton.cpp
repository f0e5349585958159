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

constexpr char kKeptFromEnter[] = "gwKeptFromEnter";

// Sees the Enter keys that the focused control left unused on their way up to the window.
class EnterKeys : public QObject {
public:
    explicit EnterKeys(QWidget* window) : QObject(window), window_(window) { setObjectName(QStringLiteral("qt_enter_keys")); }

    static EnterKeys* Of(QWidget* window) {
        auto* keys = window->findChild<EnterKeys*>(QStringLiteral("qt_enter_keys"), Qt::FindDirectChildrenOnly);
        if (!keys) {
            keys = new EnterKeys(window);
            window->installEventFilter(keys);
        }
        return keys;
    }

    void SetDefault(QAbstractButton* button) { default_ = button; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QAbstractButton* target = default_;
        auto* focused = qobject_cast<QAbstractButton*>(window_->focusWidget());
        if (focused && !qobject_cast<QRadioButton*>(focused) && !qobject_cast<QCheckBox*>(focused) &&
            !focused->property(kKeptFromEnter).toBool())
            target = focused;
        if (!target || !target->isVisible() || !target->isEnabled()) return false;
        target->click();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> default_;
};

}  // namespace

void HandleEnterKeys(QWidget* window) { EnterKeys::Of(window); }

void SetDefaultButton(QWidget* window, QAbstractButton* button) { EnterKeys::Of(window)->SetDefault(button); }

void KeepEnterFrom(QAbstractButton* button) { button->setProperty(kKeptFromEnter, true); }

}  // namespace rt
