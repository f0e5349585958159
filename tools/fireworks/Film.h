#pragma once
// What every part of the fireworks film shares: its size, speed and length, and the one random
// generator that every choice is drawn from.
#include <cstdint>

namespace fireworks {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFps = 25;
constexpr double kSeconds = 16.0;
constexpr int kFrames = static_cast<int>(kSeconds * kFps);
constexpr int kRate = 44100;
constexpr double kGravity = 70.0;  // pixels per second squared
constexpr double kPi = 3.14159265358979323846;
constexpr uint64_t kSeed = 20260601;

// A small generator of our own, so the film does not depend on a library's distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Below(int n) { return static_cast<int>(Unit() * n); }

private:
    uint64_t s_;
};

}  // namespace fireworks
