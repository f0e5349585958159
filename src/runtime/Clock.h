#pragma once
#include <cstdint>
#include <memory>

namespace rt {

// Time as the screens use it: the time of day for rules that compare times, and a monotonic
// clock for every elapsed-time wait, so no wait hangs at midnight.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double SecondsSinceMidnight() = 0;
    virtual int64_t MonotonicMs() = 0;
};

Clock& SystemClock();
std::unique_ptr<Clock> SetClock(std::unique_ptr<Clock> clock);  // tests inject a clock

}  // namespace rt
