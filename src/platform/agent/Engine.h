#pragma once
// The real character engine behind the character control: Merlin, Genie and Peedy drawn from
// their character files, with voices and word balloons.

#include "platform/agent/Agent.h"
#include "platform/agent/engine/AudioOutput.h"
#include <QString>
#include <memory>

namespace agent {

struct EngineOptions {
    // Where voices go; the default audio device when not set.
    engine::AudioOutputFactory audio;
    // The property sheet's settings file; "" is the user's configuration folder.
    QString settingsFile;
    // Runs animations, moves and silent speech this many times faster (tests).
    double timeScale = 1.0;
};

std::unique_ptr<AgentServer> CreateEngineServer(EngineOptions options = EngineOptions());

}  // namespace agent
