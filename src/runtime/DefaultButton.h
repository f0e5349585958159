#pragma once
class QAbstractButton;
class QWidget;

namespace rt {

// Makes a button the window's default button: Enter pressed anywhere in the window presses it.
// When another command button has the focus, Enter presses that one instead, as on a classic
// form; a control that uses Enter itself (a multi-line text box) keeps it.
void SetDefaultButton(QWidget* window, QAbstractButton* button);

}  // namespace rt
