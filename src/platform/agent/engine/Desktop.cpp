#include "platform/agent/engine/Desktop.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace agent::engine {

namespace {

QNativeInterface::QX11Application* X11() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

Display* X11Display() {
    auto* x11 = X11();
    return x11 ? x11->display() : nullptr;
}

// The connection Qt itself talks to the display through: requests sent on it go out together
// with Qt's own (Xlib requests would each be sent on their own).
xcb_connection_t* XcbConnection() {
    auto* x11 = X11();
    return x11 ? x11->connection() : nullptr;
}

// The selection a compositing manager owns while it runs (ICCCM's manager selections).
Atom CompositorSelection(Display* dpy) {
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
    return XInternAtom(dpy, name.constData(), False);
}

// The properties through which a window manager tells what the desktop shows, asked for once.
struct DesktopAtoms {
    // On the root: the order of the managed windows, the active one, the current workspace.
    xcb_atom_t stacking = 0, active = 0, currentDesktop = 0;
    // On each managed window: minimized (ICCCM, and EWMH's hidden state), its workspace.
    xcb_atom_t wmState = 0, netWmState = 0, hidden = 0, desktop = 0;
};

const DesktopAtoms& Atoms(xcb_connection_t* c) {
    static DesktopAtoms atoms;
    static bool asked = false;
    if (asked) return atoms;
    asked = true;
    const char* names[] = {"_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW", "_NET_CURRENT_DESKTOP", "WM_STATE",
                           "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_DESKTOP"};
    xcb_atom_t* fields[] = {&atoms.stacking, &atoms.active, &atoms.currentDesktop, &atoms.wmState,
                            &atoms.netWmState, &atoms.hidden, &atoms.desktop};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i) cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    for (size_t i = 0; i < std::size(names); ++i) {
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr)) {
            *fields[i] = reply->atom;
            std::free(reply);
        }
    }
    return atoms;
}

xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// A change of one of the root's windows, as told to a connection that watches only the root's
// children.
struct RootChange {
    quintptr window = 0;
    quintptr below = 0;
    bool configured = false;
};

std::optional<RootChange> RootChangeOf(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        return RootChange{e->window, e->above_sibling, true};
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_CIRCULATE_NOTIFY: {
        // Each of these tells the window heard from first, then the window.
        const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        return RootChange{e->window, 0, false};
    }
    // A window made or gone, or moved with its parent, changes nothing on the screen's order.
    default: return std::nullopt;
    }
}

}  // namespace

bool CompositorActive() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        Display* dpy = X11Display();
        if (!dpy) return false;
        return XGetSelectionOwner(dpy, CompositorSelection(dpy)) != None;
    }
    // Wayland always composites; so do the desktops of other systems. Offscreen and minimal
    // platforms have nothing to blend with, which exercises the shaped path.
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows") ||
           platform == QLatin1String("cocoa");
}

DesktopWatch* DesktopWatch::Instance() {
    static DesktopWatch* watch = nullptr;
    if (!watch && X11Display() && QCoreApplication::instance()) {
        watch = new DesktopWatch;
        watch->setParent(QCoreApplication::instance());
        QObject::connect(watch, &QObject::destroyed, [] { watch = nullptr; });
    }
    return watch;
}

DesktopWatch::DesktopWatch() {
    Display* dpy = X11Display();
    compositor_ = CompositorActive();
    int errorBase = 0, eventBase = 0;
    if (XFixesQueryExtension(dpy, &eventBase, &errorBase)) {
        // Told whenever the selection changes hands: a compositor started, stopped or died.
        XFixesSelectSelectionInput(dpy, DefaultRootWindow(dpy), CompositorSelection(dpy),
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
        XFlush(dpy);
        selectionNotify_ = eventBase + XFixesSelectionNotify;
    }
    // Qt already hears of every property change of the root and of our windows; the names of
    // those that tell what the desktop shows are asked for now rather than while an event is
    // handled.
    Atoms(XcbConnection());
    WatchRootWindows();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopWatch::~DesktopWatch() {
    if (rootWatch_) xcb_disconnect(static_cast<xcb_connection_t*>(rootWatch_));
}

void DesktopWatch::WatchRootWindows() {
    // A connection of its own: what the X server tells of the root's windows then reaches this
    // watch alone. Heard on Qt's connection, it would reach Qt too, with the messages that other
    // programs send the window manager through the root, which Qt would take for its own.
    auto* c = xcb_connect(XDisplayString(X11Display()), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    rootWatch_ = c;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, RootOf(c), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, c] {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const std::optional<RootChange> change = RootChangeOf(event);
            std::free(event);
            if (change) emit rootWindowChanged(change->window, change->below, change->configured);
        }
    });
}

bool DesktopWatch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & 0x7f;
    if (kind == XCB_MAP_NOTIFY) {
        emit windowMapped(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
    } else if (kind == XCB_REPARENT_NOTIFY) {
        emit windowMapped(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
    } else if (kind == XCB_PROPERTY_NOTIFY) {
        const xcb_atom_t atom = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
        const DesktopAtoms& a = Atoms(XcbConnection());
        for (xcb_atom_t watched : {a.stacking, a.active, a.currentDesktop, a.wmState, a.netWmState, a.desktop})
            if (atom == watched && atom != XCB_ATOM_NONE) {
                emit desktopChanged();
                break;
            }
    } else if (kind == selectionNotify_) {
        const bool now = CompositorActive();
        if (now != compositor_) {
            compositor_ = now;
            emit compositorChanged(now);
        }
    }
    return false;
}

bool PlatformShapesWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

DisplayHold::DisplayHold(bool hold) {
    xcb_connection_t* c = XcbConnection();
    if (!c) return;
    connection_ = c;
    held_ = hold;
    if (held_) xcb_grab_server(c);
}

DisplayHold::~DisplayHold() {
    if (!connection_) return;
    auto* c = static_cast<xcb_connection_t*>(connection_);
    if (held_) xcb_ungrab_server(c);
    xcb_flush(c);
}

WindowPixels::WindowPixels(QWidget* window) {
    xcb_connection_t* c = XcbConnection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked once for the window's life: the server's answers are round trips.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    const int depth = geometry ? geometry->depth : 0;
    const xcb_visualid_t visual = attrs ? attrs->visual : 0;
    std::free(geometry);
    std::free(attrs);
    if (depth != 24 && depth != 32) return;
    bool whole32 = false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) whole32 = f.data->bits_per_pixel == 32;
    bool rgb = false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    rgb = v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
    if (!whole32 || !rgb || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return;
    connection_ = c;
    window_ = id;
    depth_ = depth;
    gc_ = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // Requests longer than the server takes are split by rows (a round trip the first time).
    maxBytes_ = size_t(xcb_get_maximum_request_length(c)) * 4 - sizeof(xcb_put_image_request_t);
}

WindowPixels::~WindowPixels() {
    // Without the application the connection is gone, and the server frees what it held.
    if (gc_ && qGuiApp) xcb_free_gc(static_cast<xcb_connection_t*>(connection_), gc_);
}

void WindowPixels::Put(const QImage& image, QPoint at, const QRect& area) {
    if (!gc_) return;
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const QRect picture = QRect(at, image.size()) & area;
    if (!picture.isEmpty()) {
        const size_t rowBytes = size_t(picture.width()) * 4;
        // Whole rows of the image go as they are; a narrower part is copied row by row.
        const bool whole = picture.width() == image.width() && size_t(image.bytesPerLine()) == rowBytes;
        const int rowsPerRequest = int(std::max<size_t>(1, maxBytes_ / rowBytes));
        for (int y = picture.top(); y <= picture.bottom(); y += rowsPerRequest) {
            const int rows = std::min(rowsPerRequest, picture.bottom() + 1 - y);
            const uchar* data = image.constScanLine(y - at.y()) + size_t(picture.left() - at.x()) * 4;
            if (!whole) {
                rows_.resize(rowBytes * size_t(rows));
                for (int r = 0; r < rows; ++r)
                    std::memcpy(rows_.data() + rowBytes * size_t(r), image.constScanLine(y - at.y() + r) + size_t(picture.left() - at.x()) * 4, rowBytes);
                data = rows_.data();
            }
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(picture.width()), uint16_t(rows),
                          int16_t(picture.left()), int16_t(y), 0, uint8_t(depth_), uint32_t(rowBytes * size_t(rows)), data);
        }
    }
    const QRegion clear = QRegion(area) - picture;
    if (!clear.isEmpty()) {
        const uint32_t transparent = 0;
        xcb_change_gc(c, gc_, XCB_GC_FOREGROUND, &transparent);
        std::vector<xcb_rectangle_t> rects;
        for (const QRect& r : clear) rects.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
        xcb_poly_fill_rectangle(c, window_, gc_, uint32_t(rects.size()), rects.data());
    }
}

void SetInputShape(QWidget* window, const QRegion& region) {
    Display* dpy = X11Display();
    if (!dpy || !window) return;
    std::vector<XRectangle> rects;
    for (const QRect& r : region) rects.push_back({short(r.x()), short(r.y()), ushort(r.width()), ushort(r.height())});
    XShapeCombineRectangles(dpy, static_cast<Window>(window->winId()), ShapeInput, 0, 0, rects.data(), int(rects.size()),
                            ShapeSet, Unsorted);
}

quintptr TopLevelOf(QWidget* window) {
    xcb_connection_t* c = XcbConnection();
    if (!c || !window) return 0;
    xcb_window_t w = static_cast<xcb_window_t>(window->winId());
    // A window manager may put frames inside frames: walk up to the root's child.
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree) return w;
        const xcb_window_t parent = tree->parent, root = tree->root;
        std::free(tree);
        if (parent == root || parent == XCB_NONE) return w;
        w = parent;
    }
    return w;
}

std::vector<quintptr> RootStack() {
    xcb_connection_t* c = XcbConnection();
    std::vector<quintptr> stack;
    if (!c) return stack;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, RootOf(c)), nullptr);
    if (!tree) return stack;
    // The root's children come from the bottom of the stack to the top.
    const xcb_window_t* children = xcb_query_tree_children(tree);
    stack.assign(children, children + xcb_query_tree_children_length(tree));
    std::free(tree);
    return stack;
}

namespace {

// Restacks a window of the root that may belong to another program and may have gone: an error
// for a window that has gone is dropped, not reported.
void RestackWindow(xcb_connection_t* c, quintptr window, quintptr sibling, uint32_t mode) {
    const uint32_t values[] = {uint32_t(sibling), mode};
    const uint16_t mask = sibling ? XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE : XCB_CONFIG_WINDOW_STACK_MODE;
    const xcb_void_cookie_t cookie =
        xcb_configure_window_checked(c, static_cast<xcb_window_t>(window), mask, sibling ? values : values + 1);
    xcb_discard_reply(c, cookie.sequence);
}

}  // namespace

void PlaceBelow(const std::vector<quintptr>& windows, quintptr sibling) {
    xcb_connection_t* c = XcbConnection();
    if (!c) return;
    for (quintptr w : windows) RestackWindow(c, w, sibling, XCB_STACK_MODE_BELOW);
    xcb_flush(c);
}

void PlaceAbove(const std::vector<quintptr>& windows, quintptr sibling) {
    xcb_connection_t* c = XcbConnection();
    if (!c) return;
    // The top one first: each next one goes between the sibling and those placed before it.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) RestackWindow(c, *w, sibling, XCB_STACK_MODE_ABOVE);
    xcb_flush(c);
}

void Raise(const std::vector<quintptr>& windows) {
    xcb_connection_t* c = XcbConnection();
    if (!c) return;
    for (quintptr w : windows) RestackWindow(c, w, 0, XCB_STACK_MODE_ABOVE);
    xcb_flush(c);
}

namespace {

// A property of 32-bit values; empty when the window has none (or has gone).
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    std::vector<uint32_t> values;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

}  // namespace

bool ShownOnDesktop(QWidget* window) {
    xcb_connection_t* c = XcbConnection();
    if (!c || !window) return true;
    const DesktopAtoms& a = Atoms(c);
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Asked together: one wait for all four answers.
    auto ask = [c](xcb_window_t w, xcb_atom_t atom) { return xcb_get_property(c, 0, w, atom, XCB_ATOM_ANY, 0, 64); };
    const auto wmState = ask(id, a.wmState), netWmState = ask(id, a.netWmState), desktop = ask(id, a.desktop),
               current = ask(RootOf(c), a.currentDesktop);
    const std::vector<uint32_t> state = Values(c, wmState), states = Values(c, netWmState), on = Values(c, desktop),
                                shown = Values(c, current);
    constexpr uint32_t kIconic = 3, kAllDesktops = 0xFFFFFFFF;
    if (!state.empty() && state[0] == kIconic) return false;
    if (a.hidden && std::find(states.begin(), states.end(), a.hidden) != states.end()) return false;
    return on.empty() || shown.empty() || on[0] == kAllDesktops || on[0] == shown[0];
}

void SetMapped(QWidget* window, bool mapped) {
    xcb_connection_t* c = XcbConnection();
    if (!c || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (mapped) xcb_map_window(c, id);
    else xcb_unmap_window(c, id);
}

void WaitForDisplay() {
    xcb_connection_t* c = XcbConnection();
    if (c) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void WindowPixels::PutAtOnce(const QImage& image, QPoint at, const QRect& area) {
    if (!gc_ || area.isEmpty()) return;
    const QRect picture = QRect(at, image.size()) & area;
    const size_t rowBytes = size_t(area.width()) * 4;
    rows_.assign(rowBytes * size_t(area.height()), 0);
    for (int y = picture.top(); y <= picture.bottom() && !picture.isEmpty(); ++y)
        std::memcpy(rows_.data() + rowBytes * size_t(y - area.top()) + size_t(picture.left() - area.left()) * 4,
                    image.constScanLine(y - at.y()) + size_t(picture.left() - at.x()) * 4, size_t(picture.width()) * 4);
    // One request where the server takes it (nearly always: big requests hold megabytes).
    const int rowsPerRequest = int(std::max<size_t>(1, maxBytes_ / rowBytes));
    for (int y = 0; y < area.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, area.height() - y);
        xcb_put_image(static_cast<xcb_connection_t*>(connection_), XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, uint16_t(area.width()),
                      uint16_t(rows), int16_t(area.left()), int16_t(area.top() + y), 0, uint8_t(depth_),
                      uint32_t(rowBytes * size_t(rows)), rows_.data() + rowBytes * size_t(y));
    }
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
