#pragma once
#include <memory>

namespace rt {

// The one random generator. Draws are r in [0, 1); a draw among n choices is the whole part of r * n.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Randomize() = 0;  // reseed from the clock
    virtual double Rnd() = 0;      // next r in [0, 1)
};

RandomSource& Random();
// Installs another source (tests inject a sequence); returns the previous one.
std::unique_ptr<RandomSource> SetRandom(std::unique_ptr<RandomSource> source);

// Convenience for the usual pattern: reseed from the clock, then draw a whole number 0..n-1.
int RandomIndex(int n, bool reseed = true);

}  // namespace rt
