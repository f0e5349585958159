#include "platform/agent/engine/FrameRenderer.h"
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <vector>

namespace agent::engine {

namespace {

// The outline drawn along the edge of whole-pixel frames.
constexpr QRgb kOutline = 0xff2a2140;

}  // namespace

FrameRenderer::FrameRenderer(CharacterDefPtr def) : def_(std::move(def)), svg_(def_->drawing), size_(def_->size) {
    // The loops a character rests in (its idle, and whatever an animation leaves it in) and the
    // speaking loop are kept whole: every frame, in every mouth shape when speaking, blinking or
    // not, so neither ever draws a frame twice. Other animations share room for the longest of
    // them, so one played again, or a move's loop, comes from the cache too (the odd frame with
    // closed eyes makes room for itself).
    const int mouths = std::max<int>(1, int(def_->mouthLevels.size()));
    const int speaking = def_->FindAnimation(QStringLiteral("Speaking"));
    resting_.assign(def_->animations.size(), false);
    auto rest = [&](int a) {
        if (a >= 0) resting_[size_t(a)] = true;
    };
    rest(def_->FindAnimation(QStringLiteral("Idle")));
    rest(speaking);
    for (const Animation& a : def_->animations)
        if (!a.rest.isEmpty()) rest(def_->FindAnimation(a.rest));
    int longest = 1;
    for (size_t i = 0; i < def_->animations.size(); ++i) {
        const int frames = def_->animations[i].FrameCount();
        if (resting_[i]) keptLimit_ += 2 * frames * (int(i) == speaking ? mouths + 1 : 1);
        else longest = std::max(longest, frames);
    }
    keptLimit_ += 2;  // the rest pose, for a character without an idle loop
    limit_ = longest;
    // The drawing's parts are top-level groups without transforms of their own, so their bounds
    // are drawing coordinates; drawing each one onto its own bounds keeps it in place.
    for (const Part& p : def_->parts) {
        if (p.id == QLatin1String("root")) continue;
        if (p.variants.empty()) elementBounds_.insert(p.id, svg_.boundsOnElement(p.id));
        for (const Variant& v : p.variants) elementBounds_.insert(v.element, svg_.boundsOnElement(v.element));
    }
}

void FrameRenderer::Clear() {
    kept_.clear();
    lru_.clear();
    index_.clear();
    everDrawn_.clear();
}

void FrameRenderer::SetSize(QSize size) {
    if (size == size_) return;
    size_ = size;
    Clear();
}

void FrameRenderer::SetOpaqueOnly(bool opaqueOnly) {
    if (opaqueOnly == opaqueOnly_) return;
    opaqueOnly_ = opaqueOnly;
    Clear();
}

QImage FrameRenderer::Render(const Pose& pose, QSize size) const {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform toDevice = QTransform::fromScale(double(size.width()) / def_->size.width(),
                                                      double(size.height()) / def_->size.height());
    const std::vector<QTransform> world = WorldTransforms(*def_, pose);
    const std::vector<double> opacity = WorldOpacities(*def_, pose);
    for (size_t i = 1; i < def_->parts.size(); ++i) {
        const Part& part = def_->parts[i];
        double o = opacity[i];
        if (opaqueOnly_) o = o >= 0.5 ? 1.0 : 0.0;
        if (o <= 0.004) continue;
        const QString& element = part.variants.empty() ? part.id : part.variants[static_cast<size_t>(pose.parts[i].variant)].element;
        const QRectF bounds = elementBounds_.value(element);
        if (bounds.width() <= 0 || bounds.height() <= 0) continue;
        painter.setTransform(world[i] * toDevice);
        painter.setOpacity(o);
        svg_.render(&painter, element, bounds);
    }
    painter.end();
    return image;
}

QRegion FrameRenderer::ShapeOf(const QImage& image, int alphaThreshold, bool* empty) {
    const QImage img = image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_ARGB32
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<QRect> rects;
    rects.reserve(size_t(img.height()) * 2);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int x = 0;
        const int w = img.width();
        while (x < w) {
            while (x < w && qAlpha(line[x]) < alphaThreshold) ++x;
            const int start = x;
            while (x < w && qAlpha(line[x]) >= alphaThreshold) ++x;
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    if (empty) *empty = rects.empty();
    if (rects.empty()) {
        // An empty mask means the whole window; a single corner pixel is the smallest shape.
        return QRegion(0, 0, 1, 1);
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

void FrameRenderer::OutlineEdge(QImage& image, QRgb outline) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // Which pixels stay, with a clear border around the frame so edges need no bounds checks.
    std::vector<uchar> in(size_t(w + 2) * size_t(h + 2), 0);
    auto at = [w](int x, int y) { return size_t(y + 1) * size_t(w + 2) + size_t(x + 1); };
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) in[at(x, y)] = qAlpha(line[x]) >= 128;
    }
    const int oR = qRed(outline), oG = qGreen(outline), oB = qBlue(outline);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!in[at(x, y)]) {
                line[x] = 0;
                continue;
            }
            const QRgb c = line[x];
            const int a = qAlpha(c);
            // Opaque over the outline colour: soft edges inside the outline stay soft.
            int r = qRed(c) + oR * (255 - a) / 255;
            int g = qGreen(c) + oG * (255 - a) / 255;
            int b = qBlue(c) + oB * (255 - a) / 255;
            const bool edge = !in[at(x - 1, y)] || !in[at(x + 1, y)] || !in[at(x, y - 1)] || !in[at(x, y + 1)];
            if (edge) {
                // Mostly outline, a little of the colour beneath so it keeps the part's hue.
                r = (r + 3 * oR) / 4;
                g = (g + 3 * oG) / 4;
                b = (b + 3 * oB) / 4;
            }
            line[x] = qRgba(std::min(r, 255), std::min(g, 255), std::min(b, 255), 255);
        }
    }
}

FrameRenderer::Frame FrameRenderer::Draw(const FrameSpec& spec) {
    Frame frame;
    QImage image;
    const Pose pose = PoseFor(*def_, spec);
    // Qt's painter shares each large fill out among the threads of the global pool and waits for
    // them, which wakes the program scores of times a frame; a painter already on a pool thread
    // fills by itself. So the whole frame is drawn as one task on one pool thread.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool && !pool->contains(QThread::currentThread())) {
        QSemaphore done;
        pool->start([&] {
            image = Render(pose, size_);
            done.release();
        });
        done.acquire();
    } else {
        image = Render(pose, size_);
    }
    ++drawn_;
    if (everDrawn_.contains(spec.Key())) ++drawnAgain_;
    everDrawn_.insert(spec.Key());
    if (opaqueOnly_) OutlineEdge(image, kOutline);
    frame.shape = ShapeOf(image, opaqueOnly_ ? 128 : 1, &frame.empty);
    // Only what the shape covers is kept: a character fills about half of its frame.
    const QRect covered = frame.shape.boundingRect();
    frame.offset = covered.topLeft();
    frame.image = image.copy(covered);
    // The shape follows from the pixels, so pixels and place tell frames apart.
    size_t h = qHashBits(frame.image.constBits(), size_t(frame.image.sizeInBytes()));
    h = qHashMulti(h, frame.offset.x(), frame.offset.y(), frame.image.width(), frame.image.height());
    frame.picture = uint64_t(h);
    return frame;
}

const FrameRenderer::Frame& FrameRenderer::FrameFor(const FrameSpec& spec) {
    const uint64_t key = spec.Key();
    if (auto kept = kept_.constFind(key); kept != kept_.constEnd()) return *kept;
    auto hit = index_.find(key);
    if (hit != index_.end()) {
        lru_.splice(lru_.begin(), lru_, hit.value());
        return lru_.front().frame;
    }
    const bool resting = spec.animation < 0 || (size_t(spec.animation) < resting_.size() && resting_[size_t(spec.animation)]);
    if (resting && kept_.size() < keptLimit_) return *kept_.insert(key, Draw(spec));
    lru_.push_front(Entry{key, Draw(spec)});
    index_.insert(key, lru_.begin());
    while (int(lru_.size()) > std::max(1, limit_)) {
        index_.remove(lru_.back().key);
        lru_.pop_back();
    }
    return lru_.front().frame;
}

}  // namespace agent::engine
