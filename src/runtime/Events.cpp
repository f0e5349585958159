#include "runtime/Events.h"
#include "runtime/Clock.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {

std::function<void()>& EndHandler() {
    static std::function<void()> handler;
    return handler;
}
bool g_endRequested = false;
int g_waitDepth = 0;

// Keeps the loop from sleeping longer than this while any wait is active.
constexpr int kHeartbeatMs = 100;

QTimer* Heartbeat() {
    static QTimer* timer = nullptr;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(kHeartbeatMs);
    }
    return timer;
}

struct WaitScope {
    WaitScope() {
        if (g_waitDepth++ == 0) Heartbeat()->start();
    }
    ~WaitScope() {
        if (--g_waitDepth == 0) Heartbeat()->stop();
    }
};

}  // namespace

void End() {
    g_endRequested = true;
    if (EndHandler()) {
        EndHandler()();
        throw ProgramEnded{};
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void SetEndHandler(std::function<void()> handler) { EndHandler() = std::move(handler); }
bool EndRequested() { return g_endRequested; }
void ClearEndRequest() { g_endRequested = false; }

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (g_endRequested) throw ProgramEnded{};
}

void SleepForEvents() {
    WaitScope scope;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (g_endRequested) throw ProgramEnded{};
}

void WaitUntil(const std::function<bool()>& condition) {
    if (condition()) return;
    WaitScope scope;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (g_endRequested) throw ProgramEnded{};
    } while (!condition());
}

void WaitMs(int milliseconds) {
    const int64_t until = SystemClock().MonotonicMs() + milliseconds;
    // A precise timer wakes the loop when the time is up, armed again for what is left whenever
    // it went off early, so the wait ends on time and not on the next heartbeat.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    WaitUntil([&] {
        const int64_t left = until - SystemClock().MonotonicMs();
        if (left <= 0) return true;
        if (!wake.isActive()) wake.start(static_cast<int>(left));
        return false;
    });
}

}  // namespace rt
