#pragma once
#include "platform/agent/Agent.h"
#include <memory>

namespace agent {

// A minimal engine: each character is a plain shape with its name, every action takes a short
// time on a timer, one queue per character. It keeps the request rules exact so the screens
// can run before the full character engine is installed.
std::unique_ptr<AgentServer> CreateSimpleServer();

}  // namespace agent
