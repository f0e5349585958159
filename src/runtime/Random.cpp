/*
 * Holds the process-wide random source, a clock-seeded Mersenne Twister unless tests install
 * another, and turns draws into indices.
 */
#include "runtime/Random.h"
#include <chrono>
#include <random>

namespace rt {
namespace {

class ClockRandom : public RandomSource {
public:
    ClockRandom() { Randomize(); }
    void Randomize() override {
        auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        // The high bits of the tick count are folded into the low ones, so both halves affect the
        // seed.
        engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
    }
    double Rnd() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937 engine_;
};

std::unique_ptr<RandomSource>& Holder() {
    static std::unique_ptr<RandomSource> source = std::make_unique<ClockRandom>();
    return source;
}

}  // namespace

RandomSource& Random() { return *Holder(); }

std::unique_ptr<RandomSource> SetRandom(std::unique_ptr<RandomSource> source) {
    // A null source is replaced by a fresh clock-seeded one, so the holder is never left empty.
    if (!source) source = std::make_unique<ClockRandom>();
    std::swap(Holder(), source);
    return source;
}

int RandomIndex(int n, bool reseed) {
    if (reseed) Random().Randomize();
    double r = Random().Rnd();
    // For n = 3 and r = 0.5 the index is 1; should r * n ever reach n, the last index is used.
    int i = static_cast<int>(r * n);
    return i >= n ? n - 1 : i;
}

}  // namespace rt
