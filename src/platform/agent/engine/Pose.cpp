/*
 * Turns a character's key-frame animation into per-part state, then into drawing transforms and
 * opacities. PoseFor starts from RestPose, lets ApplyAnimation overwrite the animated channels and
 * slot variants at the frame's time, and then applies the mouth and blink overlays.
 * WorldTransforms and WorldOpacities both walk def.transformOrder and combine each part with its
 * parent's result, so parents must come before their children in that order.
 */
#include "platform/agent/engine/Pose.h"
#include <algorithm>
#include <cmath>

namespace agent::engine {

namespace {

// Holds the first value before the first key and the last value after the last key. Example: keys
// (0, 0) and (100, 10) at ms 25 give f = 0.25, so linear returns 2.5 and Smooth returns 0.5 -
// 0.5·cos(π/4) ≈ 0.146, about 1.46.
double Sample(const Track& tr, int ms) {
    const auto& k = tr.keys;
    if (ms <= k.front().t) return k.front().v;
    if (ms >= k.back().t) return k.back().v;
    // Keys are few per track: a linear scan is quicker than anything clever.
    size_t i = 1;
    while (i < k.size() && k[i].t < ms) ++i;
    // The scan stops at the first key whose time is not below ms. If ms equals a key's time, b is
    // that key and f comes out as 1.
    const Key& a = k[i - 1];
    const Key& b = k[i];
    // Step tracks and keys sharing a time jump rather than blend. They return b's value only once
    // ms has reached b.
    if (b.t == a.t || tr.ease == Ease::Step) return ms >= b.t ? b.v : a.v;
    double f = double(ms - a.t) / double(b.t - a.t);
    if (tr.ease == Ease::Smooth) f = 0.5 - 0.5 * std::cos(f * M_PI);
    return a.v + (b.v - a.v) * f;
}

// Returns the variant of the last key whose time is at or before ms. Before the first key, the
// first key's variant holds. This assumes the keys are sorted by time.
int SampleSlot(const SlotTrack& st, int ms) {
    int v = st.keys.front().variant;
    for (const SlotKey& k : st.keys) {
        if (k.t > ms) break;
        v = k.variant;
    }
    return v;
}

}  // namespace

// Only opacity and variant come from the definition. Offsets, rotation and scales stay at the
// PartState defaults.
Pose RestPose(const CharacterDef& def) {
    Pose pose;
    pose.parts.resize(def.parts.size());
    for (size_t i = 0; i < def.parts.size(); ++i) {
        pose.parts[i].opacity = def.parts[i].opacity;
        pose.parts[i].variant = def.parts[i].defaultVariant;
    }
    return pose;
}

// Tracks are applied in list order, so a later track on the same part and channel wins. Channels
// that no track names keep their incoming values.
void ApplyAnimation(const CharacterDef& def, const Animation& anim, int ms, Pose& pose) {
    for (const Track& tr : anim.tracks) {
        PartState& s = pose.parts[static_cast<size_t>(tr.part)];
        const double v = Sample(tr, ms);
        switch (tr.channel) {
        case Channel::Rotate: s.rotate = v; break;
        case Channel::X: s.x = v; break;
        case Channel::Y: s.y = v; break;
        case Channel::Scale: s.scale = v; break;
        case Channel::ScaleX: s.sx = v; break;
        case Channel::ScaleY: s.sy = v; break;
        // Only opacity is clamped, to 0..1. Overshooting eases on other channels pass through
        // unchanged.
        case Channel::Opacity: s.opacity = std::clamp(v, 0.0, 1.0); break;
        }
    }
    for (const SlotTrack& st : anim.switches) pose.parts[static_cast<size_t>(st.part)].variant = SampleSlot(st, ms);
    (void)def;
}

// Packs the spec into bits. Animation+1 sits from bit 40 and frame from bit 12. Mouth+1, masked to
// 10 bits, sits from bit 2, and blink is bit 0. Example: animation 2, frame 5, mouth -1, blink on
// gives (3<<40) ^ (5<<12) ^ 0 ^ 1.
uint64_t FrameSpec::Key() const {
    return (uint64_t(uint32_t(animation + 1)) << 40) ^ (uint64_t(uint32_t(frame)) << 12) ^
           (uint64_t(uint32_t(mouth + 1) & 0x3ff) << 2) ^ uint64_t(blink ? 1 : 0);
}

Pose PoseFor(const CharacterDef& def, const FrameSpec& spec) {
    Pose pose = RestPose(def);
    // An animation index outside the list leaves the rest pose, the same as -1.
    if (spec.animation >= 0 && spec.animation < int(def.animations.size())) {
        const Animation& a = def.animations[static_cast<size_t>(spec.animation)];
        // The frame becomes a time: frame × the animation's frame length in ms.
        ApplyAnimation(def, a, spec.frame * a.FrameMs(), pose);
    }
    // The mouth override only applies when the definition's mouth part index is above zero.
    if (spec.mouth >= 0 && def.mouthPart > 0) pose.parts[static_cast<size_t>(def.mouthPart)].variant = spec.mouth;
    if (spec.blink && def.blink.part > 0) {
        PartState& eyes = pose.parts[static_cast<size_t>(def.blink.part)];
        // A blink closes eyes that are simply open; eyes an animation has set (wide, shut, happy)
        // keep their expression.
        if (eyes.variant == def.parts[static_cast<size_t>(def.blink.part)].defaultVariant) eyes.variant = def.blink.variant;
    }
    return pose;
}

// A part missing from transformOrder keeps the identity transform that the vector starts with.
std::vector<QTransform> WorldTransforms(const CharacterDef& def, const Pose& pose) {
    std::vector<QTransform> world(def.parts.size());
    for (int index : def.transformOrder) {
        const size_t i = size_t(index);
        const Part& p = def.parts[i];
        const PartState& s = pose.parts[i];
        // Offset, then rotation and scale about the pivot (Qt composes left to right: the last
        // call applies first).
        QTransform local;
        local.translate(s.x, s.y);
        local.translate(p.pivot.x(), p.pivot.y());
        local.rotate(s.rotate);
        local.scale(s.scale * s.sx, s.scale * s.sy);
        local.translate(-p.pivot.x(), -p.pivot.y());
        // local * parent applies the part's own transform first, then its parent's.
        world[i] = p.parent >= 0 ? local * world[static_cast<size_t>(p.parent)] : local;
    }
    return world;
}

std::vector<double> WorldOpacities(const CharacterDef& def, const Pose& pose) {
    std::vector<double> op(def.parts.size());
    for (int index : def.transformOrder) {
        const size_t i = size_t(index);
        const Part& p = def.parts[i];
        op[i] = pose.parts[i].opacity * (p.parent >= 0 ? op[static_cast<size_t>(p.parent)] : 1.0);
    }
    // This runs after all opacities are known, so a hiding variant zeroes its targets whatever
    // their place in the order.
    for (size_t i = 0; i < def.parts.size(); ++i) {
        const Part& p = def.parts[i];
        if (p.variants.empty()) continue;
        for (int h : p.variants[static_cast<size_t>(pose.parts[i].variant)].hides) op[static_cast<size_t>(h)] = 0;
    }
    return op;
}

}  // namespace agent::engine
