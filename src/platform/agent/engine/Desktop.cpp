#include "platform/agent/engine/Desktop.h"
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace agent::engine {

namespace {

Display* X11Display() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace

bool CompositorActive() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        Display* dpy = X11Display();
        if (!dpy) return false;
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
        const Atom selection = XInternAtom(dpy, name.constData(), False);
        return XGetSelectionOwner(dpy, selection) != None;
    }
    // Wayland always composites; so do the desktops of other systems. Offscreen and minimal
    // platforms have nothing to blend with, which exercises the shaped path.
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

bool PlatformShapesWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

DisplayHold::DisplayHold() {
    Display* dpy = X11Display();
    if (!dpy) return;
    XGrabServer(dpy);
    display_ = dpy;
}

DisplayHold::~DisplayHold() {
    if (!display_) return;
    auto* dpy = static_cast<Display*>(display_);
    XUngrabServer(dpy);
    XFlush(dpy);
}

void KeepOutOfTaskbar(QWidget* window) {
    Display* dpy = X11Display();
    if (!dpy || !window) return;
    // Qt merges the states it sets on mapping with those already on the window.
    const Window id = static_cast<Window>(window->winId());
    Atom states[2] = {XInternAtom(dpy, "_NET_WM_STATE_SKIP_TASKBAR", False), XInternAtom(dpy, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(dpy, id, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
    XFlush(dpy);
}

void KeepInAboveLayer(QWidget* window) {
    Display* dpy = X11Display();
    if (!dpy || !window) return;
    Atom above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(dpy, static_cast<Window>(window->winId()), XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeAppend, reinterpret_cast<unsigned char*>(&above), 1);
    XFlush(dpy);
}

}  // namespace agent::engine
