/*
 * Handles Enter through one event filter per window and lets single buttons refuse Space through
 * filters of their own. The Enter filter clicks the focused command button, unless it is a radio
 * button, a check box or one marked by the property. Otherwise it clicks the default button.
 */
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
        // Finding the named direct child first means repeated calls for one window reuse a single
        // filter and install it only once.
        auto* keys = window->findChild<EnterKeys*>(QStringLiteral("qt_enter_keys"), Qt::FindDirectChildrenOnly);
        if (!keys) {
            keys = new EnterKeys(window);
            window->installEventFilter(keys);
        }
        return keys;
    }

    void SetDefault(QAbstractButton* button) { default_ = button; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses delivered to the window itself count, meaning ones the focused control
        // passed up.
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Only the keypad modifier may be down, so Ctrl+Enter or Shift+Enter pass through
        // untouched.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QAbstractButton* target = default_;
        auto* focused = qobject_cast<QAbstractButton*>(window_->focusWidget());
        if (focused && !qobject_cast<QRadioButton*>(focused) && !qobject_cast<QCheckBox*>(focused) &&
            !focused->property(kKeptFromEnter).toBool())
            target = focused;
        // With no visible, enabled target the key is left to go on as usual rather than being
        // consumed.
        if (!target || !target->isVisible() || !target->isEnabled()) return false;
        target->click();
        return true;
    }

private:
    QWidget* window_;
    // QPointer turns null when the default button is destroyed, so a deleted button is never
    // clicked.
    QPointer<QAbstractButton> default_;
};

}  // namespace

void HandleEnterKeys(QWidget* window) { EnterKeys::Of(window); }

void SetDefaultButton(QWidget* window, QAbstractButton* button) { EnterKeys::Of(window)->SetDefault(button); }

void KeepEnterFrom(QAbstractButton* button) { button->setProperty(kKeptFromEnter, true); }

namespace {

// Swallows the Space presses that would press a button, while its condition holds.
class SpaceKeys : public QObject {
public:
    SpaceKeys(QAbstractButton* button, std::function<bool()> condition)
        : QObject(button), condition_(std::move(condition)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both press and release are filtered, and the condition is asked anew for each.
        return (key == Qt::Key_Space || key == Qt::Key_Select) && condition_();
    }

private:
    std::function<bool()> condition_;
};

}  // namespace

void KeepSpaceFrom(QAbstractButton* button, std::function<bool()> condition) {
    button->installEventFilter(new SpaceKeys(button, std::move(condition)));
}

}  // namespace rt
