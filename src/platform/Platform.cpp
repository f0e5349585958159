/*
 * Installs font substitutes, prefers the X11 platform when a display is set, and tags widgets as
 * message windows through a dynamic property that IsMessageWindow reads alongside the dialog type.
 */
#include "platform/Platform.h"
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <QtGlobal>

namespace platform {

void InstallFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

void PreferX11() {
    // A platform the user already chose wins; xcb is set only when a DISPLAY exists to connect to.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void MarkAsMessageWindow(QWidget* window) { window->setProperty("messageWindow", true); }

bool IsMessageWindow(const QWidget* window) {
    // Every QDialog counts without needing the property.
    return qobject_cast<const QDialog*>(window) || window->property("messageWindow").toBool();
}

}  // namespace platform
