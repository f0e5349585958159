#pragma once
// What the character windows need to know about the desktop they appear on.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class QImage;
class QPoint;
class QRect;
class QRegion;
class QWidget;

namespace agent::engine {

// A compositing manager runs, so translucent windows blend with what is beneath them. Without
// one (plain X servers, Xvfb) transparent pixels show black and windows must be shaped.
bool CompositorActive();

// Tells when a compositing manager starts or stops (the owner of its selection changes), when
// the X server maps or reparents one of our windows (a window manager answering a window shown),
// when the window manager changes what the desktop shows: the order of its windows or the
// active one, the current workspace, or whether a window is minimized or on which workspace, and
// whenever a window of the root (ours, a window manager's frame, another program's window) is
// configured, mapped, unmapped or restacked, which is how the order of windows changes whoever
// changes it, also where no property says so. Exists on X11 only: Instance() is nullptr elsewhere.
class DesktopWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static DesktopWatch* Instance();
    bool Compositor() const { return compositor_; }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

signals:
    void compositorChanged(bool active);
    void windowMapped(quintptr window);
    void desktopChanged();
    // A window of the root was configured ('configured', with the sibling now directly below it,
    // 0 when none), or mapped, unmapped, reparented or circulated (the order changed in any case).
    void rootWindowChanged(quintptr window, quintptr below, bool configured);

private:
    DesktopWatch();
    ~DesktopWatch() override;
    // Asks the X server for the changes of the root's windows.
    void WatchRootWindows();
    int selectionNotify_ = -1;  // the event type of XFixes' selection notices
    void* rootWatch_ = nullptr;  // the connection that hears of the root's windows
    bool compositor_ = false;
};

// The platform can shape windows (offscreen and minimal platforms cannot).
bool PlatformShapesWindows();

// Sends the requests made to the display while it lives together when it goes. Holding, it also
// holds back every other program's requests to the display meanwhile (X11 only), so that changes
// made meanwhile, such as a window's outline and its picture, reach the screen together. Keep it
// short: the whole desktop waits.
class DisplayHold {
public:
    explicit DisplayHold(bool hold = true);
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    void* connection_ = nullptr;
    bool held_ = false;
};

// Puts pictures straight into one of our windows on the X server, where the window takes 32-bit
// pixels in the layout of premultiplied ARGB32 images: nothing is painted or converted on our side
// and nothing waits for the server. Not Ready elsewhere (other platforms, other pixel layouts).
class WindowPixels {
public:
    explicit WindowPixels(QWidget* window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    bool Ready() const { return gc_ != 0; }
    // Shows 'area' of the window (window coordinates) from image, whose top left sits at 'at';
    // where the image does not reach, the area becomes clear. Sent with the next DisplayHold's end.
    void Put(const QImage& image, QPoint at, const QRect& area);
    // The same in a single request, so that whoever reads the window meanwhile (a compositor)
    // sees all of 'area' from one picture.
    void PutAtOnce(const QImage& image, QPoint at, const QRect& area);

private:
    void* connection_ = nullptr;
    uint32_t window_ = 0;
    uint32_t gc_ = 0;
    int depth_ = 0;
    size_t maxBytes_ = 0;
    std::vector<uchar> rows_;
};

// Lets the pointer reach a window only within 'region' (window coordinates); its picture is not
// cut. Where a compositor blends windows, the outline need not cut the picture, and then a click
// beside the character still reaches the window beneath.
void SetInputShape(QWidget* window, const QRegion& region);

// The window of the X server's root that holds a window of ours: the window manager's frame
// around it where one manages it, the window itself where none does. 0 off X11.
quintptr TopLevelOf(QWidget* window);
// Every window of the root from the bottom of the stack to the top, as the X server keeps them.
std::vector<quintptr> RootStack();
// Puts each of these windows of the root (bottom first) just below 'sibling', a window of the
// root. They may belong to another program of ours; a window that has gone meanwhile is passed
// over.
void PlaceBelow(const std::vector<quintptr>& windows, quintptr sibling);
// Puts these windows of the root (bottom first) just above 'sibling', a window of the root, in
// their order. Like PlaceBelow, a window that has gone meanwhile is passed over.
void PlaceAbove(const std::vector<quintptr>& windows, quintptr sibling);
// Puts each of these windows of the root (bottom first) on top of the stack.
void Raise(const std::vector<quintptr>& windows);
// Whether a window of ours shows on the desktop as far as a window manager says: not minimized
// (WM_STATE iconic, _NET_WM_STATE hidden) and on the current workspace (_NET_WM_DESKTOP against
// the root's _NET_CURRENT_DESKTOP). Without a window manager, which sets none of these, and off
// X11 it is always true.
bool ShownOnDesktop(QWidget* window);
// Maps or unmaps one of our windows on the X server without telling Qt, for which the window
// stays shown. Sent with the next DisplayHold's end.
void SetMapped(QWidget* window, bool mapped);
// Returns once the display has carried out every request sent to it so far.
void WaitForDisplay();

// Makes a window of ours the kind that stays out of the task bar and the pager. Call it before
// the window is first shown.
void KeepOutOfTaskbar(QWidget* window);

// Asks the window manager to keep a window in the "above" layer with the characters, where the
// one shown later lies on top. Call it before the window is mapped.
void KeepInAboveLayer(QWidget* window);

}  // namespace agent::engine
