#pragma once
// What every screen does the same way: leaving for another screen, its help topic, closing the
// help windows, and keeping its buttons' size while the form is resized.

#include <QString>

class QWidget;
namespace rt {
class Form;
}

// Shows the target (loading it first), then unloads the current form.
void NavigateTo(rt::Form& target, rt::Form& current);

// Opens a topic of "GlimmerwordHelp.chm" in the program folder in a help window that belongs to
// no screen, so it stays open when the screen that opened it unloads.
void ShowHelpTopic(const QString& topic);
// Closes every help window the program opened (a form's Unload, Quit, Exit Game).
void CloseAllHelp(rt::Form* form = nullptr);

// The per-control handlers of the resize control used by the screens.
// Command buttons keep their top, width, height and font size.
void KeepControlSize(const QString& typeName, int& top, int& width, int& height, double& fontSize, QWidget* control);
// Labels and command buttons keep their top, width, height and font size.
void KeepLabelAndButtonSize(const QString& typeName, int& top, int& width, int& height, double& fontSize,
                            QWidget* control);
// Command buttons keep their width, height and font size; their top follows the form.
void KeepButtonSizeOnly(const QString& typeName, int& top, int& width, int& height, double& fontSize,
                        QWidget* control);
