#pragma once
// One character's queue of actions: first in, first out, one running at a time. It owns the
// request rules: a request starts pending, turns in progress when its action starts, and ends
// complete, failed or interrupted; requests that a stop drops are marked interrupted from the
// event loop, after the call that stopped them.

#include "platform/agent/Agent.h"
#include <deque>
#include <functional>
#include <memory>

namespace agent::engine {

struct Action {
    virtual ~Action() = default;
    RequestPtr request;
};

class ActionQueue {
public:
    ~ActionQueue();

    void Push(std::unique_ptr<Action> action);
    bool Idle() const { return !current_; }
    bool Empty() const { return queue_.empty(); }
    int Size() const { return int(queue_.size()) + (current_ ? 1 : 0); }
    Action* Current() const { return current_.get(); }

    // Starts the next action (its request turns in progress); null when none waits.
    Action* StartNext();
    // Ends the running action with a final status and hands it back for cleaning up.
    std::unique_ptr<Action> Finish(int status);

    // Drops every queued or running action that matches. The running one is handed to abort
    // before it goes; all dropped requests end interrupted from the event loop.
    void StopWhere(const std::function<bool(const Action&)>& pred, const std::function<void(Action&)>& abort);

private:
    std::deque<std::unique_ptr<Action>> queue_;
    std::unique_ptr<Action> current_;
};

// Sets a request's status from the event loop.
void PostStatus(const RequestPtr& request, int status);

}  // namespace agent::engine
