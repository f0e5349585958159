#include "platform/agent/engine/Desktop.h"
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QSysInfo>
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

WindowPixels::WindowPixels(QWidget* window) {
    Display* dpy = X11Display();
    if (!dpy || !window) return;
    const Window id = static_cast<Window>(window->winId());
    // Asked once for the window's life: the server's answer is a round trip.
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(dpy, id, &attrs) || !attrs.visual) return;
    if (attrs.depth != 24 && attrs.depth != 32) return;
    if (attrs.visual->red_mask != 0xff0000 || attrs.visual->green_mask != 0xff00 || attrs.visual->blue_mask != 0xff) return;
    int count = 0;
    bool whole32 = false;
    if (XPixmapFormatValues* formats = XListPixmapFormats(dpy, &count)) {
        for (int i = 0; i < count; ++i)
            if (formats[i].depth == attrs.depth) whole32 = formats[i].bits_per_pixel == 32;
        XFree(formats);
    }
    if (!whole32) return;
    XGCValues values{};
    values.graphics_exposures = False;
    display_ = dpy;
    window_ = id;
    depth_ = attrs.depth;
    gc_ = XCreateGC(dpy, id, GCGraphicsExposures, &values);
}

WindowPixels::~WindowPixels() {
    // Without the application the connection is gone, and the server frees what it held.
    if (gc_ && qGuiApp) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

void WindowPixels::Put(const QImage& image, QPoint at, const QRect& area) {
    if (!gc_) return;
    auto* dpy = static_cast<Display*>(display_);
    auto* gc = static_cast<GC>(gc_);
    const QRect picture = QRect(at, image.size()) & area;
    if (!picture.isEmpty()) {
        XImage x{};
        x.width = image.width();
        x.height = image.height();
        x.format = ZPixmap;
        x.data = const_cast<char*>(reinterpret_cast<const char*>(image.constBits()));
        x.byte_order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? LSBFirst : MSBFirst;
        x.bitmap_unit = 32;
        x.bitmap_bit_order = x.byte_order;
        x.bitmap_pad = 32;
        x.depth = depth_;
        x.bytes_per_line = int(image.bytesPerLine());
        x.bits_per_pixel = 32;
        x.red_mask = 0xff0000;
        x.green_mask = 0xff00;
        x.blue_mask = 0xff;
        if (XInitImage(&x))
            XPutImage(dpy, window_, gc, &x, picture.x() - at.x(), picture.y() - at.y(), picture.x(), picture.y(),
                      unsigned(picture.width()), unsigned(picture.height()));
    }
    const QRegion clear = QRegion(area) - picture;
    if (!clear.isEmpty()) {
        XSetForeground(dpy, gc, 0);
        for (const QRect& r : clear) XFillRectangle(dpy, window_, gc, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()));
    }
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

}  // namespace agent::engine
