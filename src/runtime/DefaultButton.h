#pragma once
#include <functional>

class QAbstractButton;
class QWidget;

namespace rt {

// Enter on a form's window, as on every desktop: it presses the command button that has the
// focus; where none has it, the window's default button, if the window has one. A control that
// uses Enter itself (a multi-line text box) keeps it. Every form's window gets this when it loads.
void HandleEnterKeys(QWidget* window);

// Makes a button the window's default button: Enter pressed anywhere in the window presses it,
// unless another command button has the focus.
void SetDefaultButton(QWidget* window, QAbstractButton* button);

// Enter never presses this button, even when it has the focus: there Enter goes to the window's
// default button. For a button whose click cannot be taken back. A click, Space and its access
// key still press it.
void KeepEnterFrom(QAbstractButton* button);

// While the condition holds, Space does not press this button either, though it has the focus:
// for a button that holds the focus only because the program put it there. A click and its
// access key still press it.
void KeepSpaceFrom(QAbstractButton* button, std::function<bool()> condition);

}  // namespace rt
