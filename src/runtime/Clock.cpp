/*
 * Keeps one process-wide clock that tests may swap out. The real clock reads the time of day and
 * measures elapsed milliseconds from a timer started when it is built.
 */
#include "runtime/Clock.h"
#include <QElapsedTimer>
#include <QTime>

namespace rt {
namespace {

class RealClock : public Clock {
public:
    RealClock() { timer_.start(); }
    double SecondsSinceMidnight() override { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }
    int64_t MonotonicMs() override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

std::unique_ptr<Clock>& Holder() {
    static std::unique_ptr<Clock> clock = std::make_unique<RealClock>();
    return clock;
}

}  // namespace

Clock& SystemClock() { return *Holder(); }

std::unique_ptr<Clock> SetClock(std::unique_ptr<Clock> clock) {
    // A null clock installs a fresh real clock, so SystemClock always has one; its monotonic count
    // starts again from zero.
    if (!clock) clock = std::make_unique<RealClock>();
    std::swap(Holder(), clock);
    return clock;
}

}  // namespace rt
