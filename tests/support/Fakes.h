#pragma once
#include "runtime/Clock.h"
#include "runtime/Random.h"
#include <QList>

// Random draws from a list the test gives; Randomize calls are counted. When the list runs out,
// draws are 0.
class SequenceRandom : public rt::RandomSource {
public:
    explicit SequenceRandom(QList<double> values = {}) : values_(std::move(values)) {}
    void Randomize() override { ++reseeds; }
    double Rnd() override { return values_.isEmpty() ? 0.0 : values_.takeFirst(); }
    void Push(double v) { values_.append(v); }
    int Remaining() const { return values_.size(); }
    int reseeds = 0;

private:
    QList<double> values_;
};

// A clock the test sets. Each read of the monotonic clock advances it by a step, so an
// elapsed-time wait ends quickly without sleeping.
class FakeClock : public rt::Clock {
public:
    double SecondsSinceMidnight() override { return secondsOfDay; }
    int64_t MonotonicMs() override {
        monotonic += stepMs;
        return monotonic;
    }
    double secondsOfDay = 12 * 3600.0;
    int64_t monotonic = 0;
    int64_t stepMs = 50;
};
