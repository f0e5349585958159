/*
 * Reads what the X server shows in given screen rectangles on a background thread and keeps each
 * new picture with its time, then sorts those pictures against what a character can show.
 * FrameWatch::Start resets the per-area lists and starts Run. Run appends to them without a lock,
 * so Changes and Reads are read after Stop has joined the thread. CheckFrames renders every frame
 * the character may show, as the screen would show it over the backdrop, and indexes these by
 * hash. Seen pictures that match none exactly or nearly are ghosts. CheckMove instead counts
 * pictures whose drawn rows span more than the window's height.
 */
#include "FrameCheck.h"
#include "platform/agent/engine/FrameRenderer.h"
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstring>

using namespace agent::engine;

// Returns an empty string when the display cannot be opened or no check window is announced, and
// "unnamed" when a manager announces itself without a name.
QString WindowManagerName() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return QString();
    // The manager names a window of its own on the root, and gives that window its name.
    auto windowProperty = [dpy](Window w, const char* name) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        Window found = 0;
        // Asks for one 32-bit item of type WINDOW; a window is taken only when exactly one such
        // item comes back, so an absent or differently typed property gives 0.
        if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1, False, XA_WINDOW, &type, &format, &n, &after,
                               &data) == Success && data && n == 1 && format == 32)
            found = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return found;
    };
    QString name;
    const Window check = windowProperty(DefaultRootWindow(dpy), "_NET_SUPPORTING_WM_CHECK");
    if (check) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads at most 64 longs (256 bytes) of UTF-8, so a longer name is cut there; with format
        // 8, n is the byte count.
        if (XGetWindowProperty(dpy, check, XInternAtom(dpy, "_NET_WM_NAME", False), 0, 64, False,
                               XInternAtom(dpy, "UTF8_STRING", False), &type, &format, &n, &after, &data) == Success && data)
            name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(n));
        if (data) XFree(data);
        if (name.isEmpty()) name = QStringLiteral("unnamed");
    }
    XCloseDisplay(dpy);
    return name;
}

// Fails without starting a thread when the display cannot be opened; the probe is closed at once
// because Run opens its own connection on its own thread.
bool FrameWatch::Start(const std::vector<QRect>& areas) {
    areas_ = areas;
    // One list per area, indexed like areas_.
    changes_.assign(areas.size(), {});
    stop_ = false;
    reads_ = 0;
    // A connection of its own: the server serves it as it would serve any other program.
    Display* probe = XOpenDisplay(nullptr);
    if (!probe) return false;
    XCloseDisplay(probe);
    thread_ = std::thread([this] { Run(); });
    return true;
}

// The loop checks stop_ only between sweeps, so Stop waits for the current sweep over all areas; a
// second call, as from the destructor, finds nothing joinable.
void FrameWatch::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void FrameWatch::Run() {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    const Window root = DefaultRootWindow(dpy);
    QElapsedTimer clock;
    clock.start();
    // Areas are read back to back with no pause, so the read rate is whatever the server answers.
    while (!stop_) {
        for (size_t i = 0; i < areas_.size(); ++i) {
            const QRect& r = areas_[i];
            XImage* x = XGetImage(dpy, root, r.x(), r.y(), unsigned(r.width()), unsigned(r.height()), AllPlanes, ZPixmap);
            // A failed read skips that area for this sweep and is not counted in reads_.
            if (!x) continue;
            ++reads_;
            QImage picture(r.size(), QImage::Format_RGB32);
            for (int y = 0; y < r.height(); ++y) {
                auto* line = reinterpret_cast<quint32*>(picture.scanLine(y));
                // 32-bit images are copied row by row using bytes_per_line as the stride, and the
                // top byte is forced to 0xff so equal colours compare equal whatever the server
                // leaves there; other depths go pixel by pixel through XGetPixel.
                if (x->bits_per_pixel == 32) {
                    std::memcpy(line, x->data + qsizetype(y) * x->bytes_per_line, size_t(r.width()) * 4);
                    for (int k = 0; k < r.width(); ++k) line[k] |= 0xff000000u;
                } else {
                    for (int k = 0; k < r.width(); ++k) line[k] = 0xff000000u | quint32(XGetPixel(x, k, y));
                }
            }
            XDestroyImage(x);
            auto& seen = changes_[i];
            // Only a picture unlike the last one kept is stored, so a run of identical reads
            // collapses to one entry at the time of its first read.
            if (seen.empty() || seen.back().picture != picture) seen.push_back({clock.elapsed(), picture});
        }
    }
    XCloseDisplay(dpy);
}

namespace {

// What the screen shows of a frame: without a compositor the window's pixels inside its shape
// as they are, the backdrop outside; with one, the frame blended over the backdrop.
QImage OnScreen(const FrameRenderer::Frame& frame, QSize size, bool translucent, QColor backdrop) {
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(backdrop);
    // A frame with nothing drawn shows as the bare backdrop; CheckFrames relies on this for the
    // hidden character.
    if (frame.empty) return screen;
    QImage window(size, QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    {
        QPainter p(&window);
        // Source copies the frame's alpha as it is instead of blending it into the transparent
        // window.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(frame.offset, frame.image);
    }
    QPainter p(&screen);
    // Outside the frame's shape the backdrop stays untouched.
    p.setClipRegion(frame.shape);
    if (translucent) {
        p.drawImage(0, 0, window);
    } else {
        // The display takes the window's pixels as colours, alpha ignored (so half-covered
        // pixels show darker).
        QImage raw(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            const auto* from = reinterpret_cast<const quint32*>(window.constScanLine(y));
            auto* to = reinterpret_cast<quint32*>(raw.scanLine(y));
            // Colour is premultiplied, so a white pixel at half alpha, 0x80808080, becomes
            // 0xff808080, mid grey.
            for (int x = 0; x < size.width(); ++x) to[x] = from[x] | 0xff000000u;
        }
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, raw);
    }
    return screen;
}

// Hashes the raw bytes, so pictures match only when their size and format also agree.
size_t Hash(const QImage& image) { return qHashBits(image.constBits(), size_t(image.sizeInBytes())); }

// Pixels that differ noticeably between two pictures of the same size.
int Differing(const QImage& a, const QImage& b, int stopAt) {
    // Counts a pixel only when a channel differs by more than 2, and gives up once the count
    // passes stopAt, so any result above stopAt means only "more than stopAt".
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (la[x] == lb[x]) continue;
            if (std::abs(qRed(la[x]) - qRed(lb[x])) > 2 || std::abs(qGreen(la[x]) - qGreen(lb[x])) > 2 ||
                std::abs(qBlue(la[x]) - qBlue(lb[x])) > 2)
                if (++n > stopAt) return n;
        }
    }
    return n;
}

}  // namespace

FrameCheckResult CheckFrames(const CharacterDef& def, QSize size, bool translucent, QColor backdrop,
                             const QStringList& animations, const std::vector<FrameWatch::Seen>& seen,
                             const QString& saveFolder) {
    // Every picture the character may show while it plays these.
    auto defPtr = std::make_shared<CharacterDef>(def);
    FrameRenderer renderer(defPtr);
    renderer.SetSize(size);
    renderer.SetOpaqueOnly(!translucent);
    std::vector<QImage> frames;
    QHash<size_t, int> byHash;
    auto add = [&](const QImage& image) {
        const size_t h = Hash(image);
        if (!byHash.contains(h)) {
            byHash.insert(h, int(frames.size()));
            frames.push_back(image);
        }
    };
    // The bare backdrop goes in first, so a picture taken while the character is hidden matches.
    add(OnScreen(FrameRenderer::Frame{}, size, translucent, backdrop));
    QStringList names = animations;
    // Idle is always added; names the character lacks are skipped.
    names << QStringLiteral("Idle");
    for (const QString& name : names) {
        const int a = def.FindAnimation(name);
        if (a < 0) continue;
        for (int f = 0; f < def.animations[size_t(a)].FrameCount(); ++f)
            for (bool blink : {false, true}) {
                FrameSpec spec;
                spec.animation = a;
                spec.frame = f;
                spec.blink = blink;
                add(OnScreen(renderer.FrameFor(spec), size, translucent, backdrop));
            }
    }

    FrameCheckResult result;
    std::vector<qint64> gaps;
    for (size_t i = 0; i < seen.size(); ++i) {
        // changes is seen.size() - 1, and gaps holds the time between consecutive pictures.
        if (i > 0) {
            ++result.changes;
            gaps.push_back(seen[i].ms - seen[i - 1].ms);
        }
        if (byHash.contains(Hash(seen[i].picture))) continue;
        // A near match (a pixel or two rounded differently) is still the frame.
        int best = INT_MAX;
        // Counting stops past the best so far, and never past 40. If one frame differs in 12
        // pixels, every later frame is cut off after 13.
        for (const QImage& f : frames) best = std::min(best, Differing(f, seen[i].picture, std::min(best, 40)));
        // A match within 24 pixels counts as the frame.
        if (best <= 24) continue;
        ++result.ghosts;
        if (!saveFolder.isEmpty()) {
            QDir().mkpath(saveFolder);
            seen[i].picture.save(QStringLiteral("%1/ghost-%2-%3ms.png").arg(saveFolder, def.name).arg(seen[i].ms));
        }
    }
    if (!gaps.empty()) {
        std::sort(gaps.begin(), gaps.end());
        // Takes the upper middle gap: for gaps 30, 40, 50 and 60 ms it picks 50, giving 20 frames
        // a second.
        const qint64 median = gaps[gaps.size() / 2];
        result.framesPerSecond = median > 0 ? 1000.0 / double(median) : 0;
    }
    return result;
}

int CheckMove(const QString& name, int windowHeight, QColor backdrop, const std::vector<FrameWatch::Seen>& seen,
              const QString& saveFolder) {
    // The alpha byte is ignored on both sides of the comparison.
    const QRgb plain = backdrop.rgb() | 0xff000000u;
    int trails = 0;
    for (const FrameWatch::Seen& s : seen) {
        int first = -1, last = -1;
        for (int y = 0; y < s.picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(s.picture.constScanLine(y));
            for (int x = 0; x < s.picture.width(); ++x)
                if ((line[x] | 0xff000000u) != plain) {
                    if (first < 0) first = y;
                    last = y;
                    // The first differing pixel is enough to mark the row as drawn.
                    break;
                }
        }
        // A picture of only backdrop is skipped. With a windowHeight of 200, drawing on rows 100
        // to 320 spans 221 rows and is a trail.
        if (first < 0 || last - first + 1 <= windowHeight) continue;
        ++trails;
        if (!saveFolder.isEmpty()) {
            QDir().mkpath(saveFolder);
            s.picture.save(QStringLiteral("%1/trail-%2-%3ms.png").arg(saveFolder, name).arg(s.ms));
        }
    }
    return trails;
}
