#pragma once
// A pose: where every part of a character is at one moment, sampled from an animation's
// key-frame tracks, plus the overlays that run beside any animation (blinking, the mouth
// following the voice).

#include "platform/agent/engine/CharacterFile.h"
#include <QTransform>
#include <cstdint>
#include <vector>

namespace agent::engine {

struct PartState {
    double rotate = 0, x = 0, y = 0, scale = 1, sx = 1, sy = 1, opacity = 1;
    int variant = 0;
};

struct Pose {
    std::vector<PartState> parts;
};

// The rest pose: every part at its default.
Pose RestPose(const CharacterDef& def);
// Applies an animation at a time (ms from its start) to a pose that starts at rest.
void ApplyAnimation(const CharacterDef& def, const Animation& anim, int ms, Pose& pose);

// What one frame shows: an animation's frame with optional overlays. Equal frames draw the same
// picture, so a frame doubles as the key of the frame cache.
struct FrameSpec {
    int animation = -1;  // -1: rest pose
    int frame = 0;
    int mouth = -1;      // variant forced on the mouth part, -1: as the animation says
    bool blink = false;  // eyes closed for a blink (only where the animation shows its default eyes)
    uint64_t Key() const;
    bool operator==(const FrameSpec& o) const {
        return animation == o.animation && frame == o.frame && mouth == o.mouth && blink == o.blink;
    }
    bool operator!=(const FrameSpec& o) const { return !(*this == o); }
};

Pose PoseFor(const CharacterDef& def, const FrameSpec& spec);

// Each part's transform from natural drawing coordinates, parents first.
std::vector<QTransform> WorldTransforms(const CharacterDef& def, const Pose& pose);
// Each part's effective opacity (its own times its parents'), 0 for parts a variant hides.
std::vector<double> WorldOpacities(const CharacterDef& def, const Pose& pose);

}  // namespace agent::engine
