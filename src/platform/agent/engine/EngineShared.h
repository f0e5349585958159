#pragma once
// What the server and all its characters share. Characters hold it too, so a character kept
// alive by a handle outlives its server safely.

#include "platform/agent/engine/AudioOutput.h"
#include "platform/agent/engine/Settings.h"
#include <memory>

namespace agent::engine {

struct EngineShared {
    AudioOutputFactory audio;  // never null
    std::unique_ptr<SettingsStore> settings;
    // Tests run time faster: animations, moves and silent speech (the audio factory decides
    // how fast audio plays).
    double timeScale = 1.0;
};

}  // namespace agent::engine
