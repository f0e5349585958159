/*
 * Implements the queue's status bookkeeping. StartNext and Finish set statuses directly, while
 * stops post interrupted statuses to the event loop. StopWhere removes all matches before aborting
 * any.
 */
#include "platform/agent/engine/ActionQueue.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <vector>

namespace agent::engine {

// Without an application there is no event loop, so the status is set at once.
void PostStatus(const RequestPtr& request, int status) {
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [request, status] { request->SetStatus(status); }, Qt::QueuedConnection);
    else
        request->SetStatus(status);
}

ActionQueue::~ActionQueue() {
    // Nothing is left without a final status, even when its character goes.
    StopWhere([](const Action&) { return true; }, [](Action&) {});
}

void ActionQueue::Push(std::unique_ptr<Action> action) { queue_.push_back(std::move(action)); }

Action* ActionQueue::StartNext() {
    // While an action runs it is returned again and nothing new starts.
    if (current_ || queue_.empty()) return current_.get();
    current_ = std::move(queue_.front());
    queue_.pop_front();
    current_->request->SetStatus(StatusInProgress);
    return current_.get();
}

std::unique_ptr<Action> ActionQueue::Finish(int status) {
    // Returns null and sets nothing when idle.
    std::unique_ptr<Action> done = std::move(current_);
    if (done) done->request->SetStatus(status);
    return done;
}

void ActionQueue::StopWhere(const std::function<bool(const Action&)>& pred, const std::function<void(Action&)>& abort) {
    std::vector<std::unique_ptr<Action>> stopped;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (pred(**it)) {
            stopped.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    if (current_ && pred(*current_)) stopped.push_back(std::move(current_));
    // abort runs for every dropped action, queued or running, before its interrupted status is
    // posted.
    for (auto& a : stopped) {
        abort(*a);
        PostStatus(a->request, StatusInterrupted);
    }
}

}  // namespace agent::engine
