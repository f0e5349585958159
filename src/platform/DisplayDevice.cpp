/*
 * Reports the screen's size, depth, refresh rate, logical resolution and display modes, lists
 * installed font families, and can switch the display mode, all behind the DisplayDevice
 * interface. Display() builds one device on first use: an XRandR-backed X11Device under Qt's xcb
 * platform, otherwise a ScreenDevice that reads the primary QScreen and offers only its current
 * mode. SetDisplay swaps in another device and hands back the old one. X11Device builds its mode
 * table once, when Open makes a new connection. TwipsPerPixel opens the device, reads one value
 * and closes it again.
 */
#include "platform/DisplayDevice.h"
#include "runtime/AnsiText.h"
#include <QBackingStore>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
// Xlib defines names that clash with Qt and the standard library.
#undef Bool
#undef None
#undef Status
#undef Success

namespace platform {

// Builds one record per family from a 12-point font. Height and average width come from
// QFontMetrics, the other fields are constants, and the pitch value depends only on whether the
// family is fixed-pitch. At most 31 bytes of the ANSI-converted name are copied. A callback result
// of 0 ends the walk.
void EnumerateSystemFonts(const std::function<int(const LogFontRecord&, int32_t)>& callback) {
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        LogFontRecord rec;
        QFont font(family, 12);
        QFontMetrics metrics(font);
        rec.Height = metrics.height();
        rec.Width = metrics.averageCharWidth();
        rec.Weight = 400;
        rec.CharSet = 0;       // ANSI
        rec.OutPrecision = 3;  // stroke
        rec.ClipPrecision = 2;
        rec.Quality = 1;
        const bool fixed = QFontDatabase::isFixedPitch(family);
        rec.PitchAndFamily = fixed ? (1 | 0x30) : (2 | 0x20);
        const QByteArray name = rt::ToAnsi(family).left(31);
        std::memcpy(rec.FaceName, name.constData(), static_cast<size_t>(name.size()));
        const int32_t type = QFontDatabase::isSmoothlyScalable(family) ? 4 : 1;  // outline or raster
        if (callback(rec, type) == 0) return;
    }
}

// With no primary screen this returns false without creating anything. Otherwise it answers
// whether the backing store of a 1x1 window yields a paint device that has a paint engine.
bool QtCanDrawOnScreen() {
    if (!QGuiApplication::primaryScreen()) return false;
    // A window that is never shown, and the image its contents would be painted into.
    QWindow probe;
    probe.setGeometry(0, 0, 1, 1);
    probe.create();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    QPaintDevice* device = store.paintDevice();
    return device && device->paintEngine();
}

namespace {

// The current QScreen's mode, for platforms without XRandR.
class ScreenDevice : public DisplayDevice {
public:
    bool Open() override { return QGuiApplication::primaryScreen() != nullptr; }
    int ScreenWidth() override { return screen()->geometry().width(); }
    int ScreenHeight() override { return screen()->geometry().height(); }
    int BitsPerPixel() override {
        int d = screen()->depth();
        // A depth of 24 reports as 32, the same rule as X11Device::Bpp.
        return d == 24 ? 32 : d;
    }
    // Qt gives a fractional rate, so 59.94 Hz becomes 60.
    int VerticalRefresh() override { return static_cast<int>(std::lround(screen()->refreshRate())); }
    int LogPixelsX() override { return static_cast<int>(std::lround(screen()->logicalDotsPerInchX())); }
    int LogPixelsY() override { return static_cast<int>(std::lround(screen()->logicalDotsPerInchY())); }
    bool EnumDisplaySettings(int index, DisplayModeRecord* mode) override {
        // Only index 0 exists, and it describes the current mode.
        if (index != 0) return false;
        mode->BitsPerPel = BitsPerPixel();
        mode->PelsWidth = ScreenWidth();
        mode->PelsHeight = ScreenHeight();
        mode->DisplayFlags = 0;
        mode->DisplayFrequency = VerticalRefresh();
        return true;
    }
    void EnumFonts(const std::function<int(const LogFontRecord&, int32_t)>& callback) override {
        EnumerateSystemFonts(callback);
    }
    // This device cannot switch modes. It reports success only when the requested size and depth
    // are already current, ignoring refresh, so asking for the mode in use is not an error.
    int32_t ChangeDisplaySettings(const DisplayModeRecord& mode) override {
        DisplayModeRecord current;
        EnumDisplaySettings(0, &current);
        const bool same = mode.PelsWidth == current.PelsWidth && mode.PelsHeight == current.PelsHeight &&
                          mode.BitsPerPel == current.BitsPerPel;
        return same ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
    }
    bool CanDraw() override { return QtCanDrawOnScreen(); }

private:
    static QScreen* screen() { return QGuiApplication::primaryScreen(); }
};

// The refresh in Hz is dotClock / (hTotal * vTotal), with vTotal doubled for double-scan and
// halved for interlace. For example, 148500000 / (2200 * 1125) = 60. A zero total gives 0 instead
// of dividing by zero.
int RefreshOf(const XRRModeInfo& m) {
    if (m.hTotal == 0 || m.vTotal == 0) return 0;
    double v = static_cast<double>(m.vTotal);
    if (m.modeFlags & RR_DoubleScan) v *= 2;
    if (m.modeFlags & RR_Interlace) v /= 2;
    return static_cast<int>(std::lround(static_cast<double>(m.dotClock) / (static_cast<double>(m.hTotal) * v)));
}

// XRandR on an X server: each mode at each depth the server offers; a 24-bit visual counts
// as 32 bits per pixel (true colour).
class X11Device : public DisplayDevice {
public:
    ~X11Device() override { Close(); }
    // A second Open while connected keeps the existing table; Collect runs only on a fresh
    // connection.
    bool Open() override {
        if (dpy_) return true;
        dpy_ = XOpenDisplay(nullptr);
        if (!dpy_) return false;
        screen_ = DefaultScreen(dpy_);
        Collect();
        return true;
    }
    void Close() override {
        if (dpy_) XCloseDisplay(dpy_);
        dpy_ = nullptr;
    }
    // These read through dpy_, so they need a successful Open first.
    int ScreenWidth() override { return DisplayWidth(dpy_, screen_); }
    int ScreenHeight() override { return DisplayHeight(dpy_, screen_); }
    int BitsPerPixel() override { return Bpp(DefaultDepth(dpy_, screen_)); }
    // This is the value Collect recorded at Open, not re-read from the server.
    int VerticalRefresh() override { return currentRefresh_; }
    int LogPixelsX() override { return Dpi(true); }
    int LogPixelsY() override { return Dpi(false); }
    bool EnumDisplaySettings(int index, DisplayModeRecord* mode) override {
        // Indices run over every depth crossed with every size, in the order Collect appended
        // them.
        if (index < 0 || index >= static_cast<int>(modes_.size())) return false;
        *mode = modes_[static_cast<size_t>(index)].rec;
        return true;
    }
    void EnumFonts(const std::function<int(const LogFontRecord&, int32_t)>& callback) override {
        EnumerateSystemFonts(callback);
    }
    int32_t ChangeDisplaySettings(const DisplayModeRecord& mode) override {
        if (!dpy_) return DISP_CHANGE_FAILED;
        // The depth must equal the current one, and a mode must match width, height and refresh.
        // When several match, the last one is used; a size listed under several depths carries the
        // same XRandR id in each.
        if (mode.BitsPerPel != BitsPerPixel()) return DISP_CHANGE_BADMODE;  // X cannot change depth live
        const Mode* target = nullptr;
        for (const Mode& m : modes_)
            if (m.rec.PelsWidth == mode.PelsWidth && m.rec.PelsHeight == mode.PelsHeight &&
                m.rec.DisplayFrequency == mode.DisplayFrequency)
                target = &m;
        if (!target) return DISP_CHANGE_BADMODE;
        Window root = RootWindow(dpy_, screen_);
        XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy_, root);
        if (!res) return DISP_CHANGE_FAILED;
        int32_t result = DISP_CHANGE_FAILED;
        RRCrtc crtc = CurrentCrtc(res);
        if (crtc) {
            XRRCrtcInfo* info = XRRGetCrtcInfo(dpy_, res, crtc);
            if (info) {
                // Only the CRTC's mode changes; its position, rotation and outputs are passed back
                // unchanged.
                const int ok = XRRSetCrtcConfig(dpy_, res, crtc, CurrentTime, info->x, info->y, target->id,
                                                info->rotation, info->outputs, info->noutput);
                if (ok == 0) {
                    // The screen takes the new pixel size but keeps its current millimetre size.
                    XRRSetScreenSize(dpy_, root, mode.PelsWidth, mode.PelsHeight, DisplayWidthMM(dpy_, screen_),
                                     DisplayHeightMM(dpy_, screen_));
                    result = DISP_CHANGE_SUCCESSFUL;
                }
                XRRFreeCrtcInfo(info);
            }
        }
        XRRFreeScreenResources(res);
        // Waits until the server has processed the requests before the result is returned.
        XSync(dpy_, 0);
        return result;
    }
    bool CanDraw() override {
        // The probe runs once per device, and its answer stays in canDraw_.
        if (canDraw_ < 0) canDraw_ = QtCanDrawOnScreen() ? 1 : 0;
        return canDraw_ == 1;
    }

private:
    struct Mode {
        DisplayModeRecord rec;
        RRMode id;
    };

    static int Bpp(int depth) { return depth == 24 ? 32 : depth; }

    // Qt's logical DPI is used whenever a primary screen exists. Otherwise DPI comes from X's
    // pixel and millimetre sizes, so 1920 px over 508 mm gives 96; 96 is also the fallback when X
    // reports no millimetres.
    int Dpi(bool x) {
        const double mm = x ? DisplayWidthMM(dpy_, screen_) : DisplayHeightMM(dpy_, screen_);
        const double px = x ? DisplayWidth(dpy_, screen_) : DisplayHeight(dpy_, screen_);
        if (QGuiApplication::primaryScreen()) {
            QScreen* s = QGuiApplication::primaryScreen();
            return static_cast<int>(std::lround(x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()));
        }
        return mm > 0 ? static_cast<int>(std::lround(px * 25.4 / mm)) : 96;
    }

    // Returns the first CRTC that has a mode and drives the primary output, or the first CRTC with
    // a mode when no primary is set. It returns 0 when there is none.
    RRCrtc CurrentCrtc(XRRScreenResources* res) {
        RROutput primary = XRRGetOutputPrimary(dpy_, RootWindow(dpy_, screen_));
        for (int i = 0; i < res->ncrtc; ++i) {
            XRRCrtcInfo* info = XRRGetCrtcInfo(dpy_, res, res->crtcs[i]);
            if (!info) continue;
            bool match = info->mode != 0 && (primary == 0 || std::find(info->outputs, info->outputs + info->noutput, primary) != info->outputs + info->noutput);
            XRRFreeCrtcInfo(info);
            if (match) return res->crtcs[i];
        }
        return 0;
    }

    // Builds modes_ as every usable depth crossed with every distinct (width, height, refresh)
    // from XRandR. Depths 24 and 16 with three sizes give six records, with 24 stored as 32.
    void Collect() {
        modes_.clear();
        currentRefresh_ = 0;
        int ndepths = 0;
        int* depths = XListDepths(dpy_, screen_, &ndepths);
        std::vector<int> bpps;
        for (int i = 0; i < ndepths; ++i) {
            int b = Bpp(depths[i]);
            // Depths below 4 are dropped, and 24 and 32 merge into one entry.
            if (b >= 4 && std::find(bpps.begin(), bpps.end(), b) == bpps.end()) bpps.push_back(b);
        }
        if (depths) XFree(depths);
        // With no usable depth the current one is used, so the depth list is never empty.
        if (bpps.empty()) bpps.push_back(BitsPerPixel());

        Window root = RootWindow(dpy_, screen_);
        int eventBase = 0, errorBase = 0;
        // Without the extension no resources are read, and sizes stays empty until the fallback
        // below.
        XRRScreenResources* res = XRRQueryExtension(dpy_, &eventBase, &errorBase) ? XRRGetScreenResourcesCurrent(dpy_, root) : nullptr;
        struct Size { int w, h, hz; RRMode id; };
        std::vector<Size> sizes;
        if (res) {
            for (int i = 0; i < res->nmode; ++i) {
                const XRRModeInfo& m = res->modes[i];
                Size s{static_cast<int>(m.width), static_cast<int>(m.height), RefreshOf(m), m.id};
                bool dup = false;
                // Modes that differ only in timings, with the same size and rounded refresh, are
                // kept once under the first one's id.
                for (const Size& o : sizes) dup = dup || (o.w == s.w && o.h == s.h && o.hz == s.hz);
                if (!dup) sizes.push_back(s);
            }
            if (RRCrtc crtc = CurrentCrtc(res)) {
                XRRCrtcInfo* info = XRRGetCrtcInfo(dpy_, res, crtc);
                if (info) {
                    for (int i = 0; i < res->nmode; ++i)
                        if (res->modes[i].id == info->mode) currentRefresh_ = RefreshOf(res->modes[i]);
                    XRRFreeCrtcInfo(info);
                }
            }
            XRRFreeScreenResources(res);
        }
        // The fallback is the current screen size with the refresh found above and a mode id of 0.
        if (sizes.empty()) sizes.push_back(Size{ScreenWidth(), ScreenHeight(), currentRefresh_, 0});
        for (int bpp : bpps)
            for (const Size& s : sizes) modes_.push_back(Mode{DisplayModeRecord{bpp, s.w, s.h, 0, s.hz}, s.id});
    }

    ::Display* dpy_ = nullptr;
    int screen_ = 0;
    int currentRefresh_ = 0;
    int canDraw_ = -1;  // not yet probed
    std::vector<Mode> modes_;
};

std::unique_ptr<DisplayDevice> DefaultDevice() {
    // "xcb" is Qt's X11 platform name; every other platform gets the QScreen device.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return std::make_unique<X11Device>();
    return std::make_unique<ScreenDevice>();
}

std::unique_ptr<DisplayDevice>& Holder() {
    static std::unique_ptr<DisplayDevice> device;
    return device;
}

}  // namespace

DisplayDevice& Display() {
    // The device is created on first call and kept until SetDisplay replaces it.
    if (!Holder()) Holder() = DefaultDevice();
    return *Holder();
}

// Passing null empties the holder, so the next Display() builds a default device again. The
// previous device goes back to the caller.
std::unique_ptr<DisplayDevice> SetDisplay(std::unique_ptr<DisplayDevice> device) {
    std::swap(Holder(), device);
    return device;
}

double TwipsPerPixel(bool horizontal) {
    DisplayDevice& dc = Display();
    if (!dc.Open()) return 0;
    const int logPixels = horizontal ? dc.LogPixelsX() : dc.LogPixelsY();
    dc.Close();
    // A twip is 1/1440 inch, so at 96 logical pixels per inch one pixel is 15 twips. The result is
    // 0 when the device cannot open or reports no DPI.
    return logPixels > 0 ? 1440.0 / logPixels : 0;
}

}  // namespace platform
