#pragma once
// What the server and all its characters share. Characters hold it too, so a character kept
// alive by a handle outlives its server safely.

#include "platform/agent/engine/AudioOutput.h"
#include "platform/agent/engine/Settings.h"
#include <QElapsedTimer>
#include <memory>

namespace agent::engine {

struct EngineShared {
    AudioOutputFactory audio;  // never null
    std::unique_ptr<SettingsStore> settings;
    // Tests run time faster: animations, moves and silent speech (the audio factory decides
    // how fast audio plays).
    double timeScale = 1.0;
    // Every character's clock: frames of characters resting or speaking side by side change at
    // the same moments, so the program wakes once for all of them.
    QElapsedTimer clock;
};

}  // namespace agent::engine
