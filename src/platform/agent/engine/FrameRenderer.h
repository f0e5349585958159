#pragma once
// Draws a character's frames from its SVG parts and keeps them, with their window shapes, so a
// looping animation costs a lookup after its first round. The frames of the loops a character
// rests and speaks in stay for good; those of other animations make room for each other.

#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/Pose.h"
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSet>
#include <QSvgRenderer>
#include <list>
#include <memory>

namespace agent::engine {

class FrameRenderer {
public:
    explicit FrameRenderer(CharacterDefPtr def);

    // The size frames are drawn at (the character's Width and Height); clears the cache.
    void SetSize(QSize size);
    QSize Size() const { return size_; }
    // Without a compositor half-transparent pixels show dark, so parts are drawn either fully or
    // not at all there, and the shape keeps only pixels that are mostly opaque.
    void SetOpaqueOnly(bool opaqueOnly);
    bool OpaqueOnly() const { return opaqueOnly_; }

    // Draws a pose at a size, uncached.
    QImage Render(const Pose& pose, QSize size) const;

    struct Frame {
        QImage image;    // the part of the frame the shape covers, premultiplied ARGB32 (what windows take as it is)
        QPoint offset;   // where that part sits in the frame
        QRegion shape;   // in frame coordinates; never empty: an empty shape would show the whole window
        bool empty = false;  // nothing of the character is visible in this frame
        uint64_t picture = 0;  // the same for frames that look the same (pixels, place and shape)
    };
    // The frame for a spec, from the cache when it is there. Where only whole pixels show
    // (OpaqueOnly), the frame's outermost pixels are drawn as a dark outline that follows the
    // shape's edge, so the edge's steps read as part of the drawing.
    const Frame& FrameFor(const FrameSpec& spec);
    int CachedFrames() const { return int(kept_.size() + lru_.size()); }
    // Room for every frame of the resting and speaking loops (each mouth shape, blinking or not)
    // and for every frame of the longest other animation.
    int CacheLimit() const { return keptLimit_ + limit_; }
    // How many frames FrameFor has drawn (cache misses).
    int FramesDrawn() const { return drawn_; }
    // How many of those had been drawn before and had left the cache.
    int FramesDrawnAgain() const { return drawnAgain_; }

    // The pixels at least this opaque belong to the window's shape.
    static QRegion ShapeOf(const QImage& image, int alphaThreshold, bool* empty);
    // Makes a frame whole-pixel: pixels below half cover become clear, the rest opaque over the
    // outline colour, and the pixels on the edge of what remains take the outline colour.
    static void OutlineEdge(QImage& image, QRgb outline);

private:
    CharacterDefPtr def_;
    mutable QSvgRenderer svg_;
    std::vector<QRectF> bounds_;  // per part and variant element, in drawing coordinates
    QHash<QString, QRectF> elementBounds_;
    QSize size_;
    bool opaqueOnly_ = false;
    std::vector<bool> resting_;  // per animation: a loop the character rests or speaks in
    int keptLimit_ = 0;
    int limit_ = 0;
    int drawn_ = 0;
    int drawnAgain_ = 0;
    QSet<uint64_t> everDrawn_;
    void Clear();
    Frame Draw(const FrameSpec& spec);
    QHash<uint64_t, Frame> kept_;  // frames of resting and speaking loops
    struct Entry {
        uint64_t key;
        Frame frame;
    };
    std::list<Entry> lru_;  // frames of other animations, most recent first
    QHash<uint64_t, std::list<Entry>::iterator> index_;
};

}  // namespace agent::engine
