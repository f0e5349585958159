/*
 * Holds the behaviour every screen shares. NavigateTo shows the target before unloading the
 * current form. Help topics come from a help file resolved in the program folder. Three resize
 * handlers copy a control's current geometry and font size into their out-parameters, but only for
 * the control types each one covers; other controls leave the values untouched.
 */
#include "shell/Conventions.h"
#include "platform/Help.h"
#include "runtime/Form.h"
#include "runtime/Paths.h"
#include <QWidget>

void NavigateTo(rt::Form& target, rt::Form& current) {
    target.Show();
    current.Unload();
}

void ShowHelpTopic(const QString& topic) {
    platform::Help().DisplayTopic(rt::ProgramPath(QStringLiteral("GlimmerwordHelp.chm")), topic);
}

void CloseAllHelp(rt::Form*) { platform::Help().CloseAll(); }

namespace {

// A null top leaves the caller's top unchanged, which is how KeepButtonSizeOnly lets a button's
// top follow the form.
void Keep(QWidget* control, int* top, int& width, int& height, double& fontSize) {
    if (top) *top = control->y();
    width = control->width();
    height = control->height();
    fontSize = control->font().pointSizeF();
}

}  // namespace

void KeepControlSize(const QString& typeName, int& top, int& width, int& height, double& fontSize, QWidget* control) {
    if (typeName == QLatin1String("CommandButton")) Keep(control, &top, width, height, fontSize);
}

void KeepLabelAndButtonSize(const QString& typeName, int& top, int& width, int& height, double& fontSize,
                            QWidget* control) {
    if (typeName == QLatin1String("CommandButton") || typeName == QLatin1String("Label"))
        Keep(control, &top, width, height, fontSize);
}

void KeepButtonSizeOnly(const QString& typeName, int& top, int& width, int& height, double& fontSize,
                        QWidget* control) {
    if (typeName == QLatin1String("CommandButton")) Keep(control, nullptr, width, height, fontSize);
}
