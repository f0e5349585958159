#pragma once
// The film's sound: the rockets' rush and whistle, the bangs of the bursts and the crackle of the
// glitter, mixed in stereo by where they happen.
#include "Film.h"
#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <vector>

namespace fireworks {

class Sound {
public:
    Sound() : left_(static_cast<size_t>(kSeconds * kRate) + kRate, 0.0), right_(left_.size(), 0.0) {}

    void Add(double t, double value, double pan) {
        const auto i = static_cast<size_t>(t * kRate);
        if (i >= left_.size()) return;
        left_[i] += value * std::cos(pan * kPi / 2);
        right_[i] += value * std::sin(pan * kPi / 2);
    }

    // The rocket's rush of air, rising and falling over its flight; some also whistle.
    void Rocket(Rng& rng, double t0, double flight, double pan, bool whistle) {
        double low = 0, band = 0;
        const int n = static_cast<int>(flight * kRate);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            const double u = static_cast<double>(i) / n;
            const double env = std::sin(kPi * std::min(1.0, u * 1.3)) * (1.0 - 0.5 * u);
            const double noise = rng.Range(-1, 1);
            low += 0.08 * (noise - low);
            band += 0.3 * ((noise - low) - band);
            double v = band * env * 0.16;
            if (whistle) {
                const double f = 1500 + 1300 * u + 40 * std::sin(2 * kPi * 7 * i / kRate);
                phase += 2 * kPi * f / kRate;
                v += std::sin(phase) * 0.055 * std::sin(kPi * u) * (0.6 + 0.4 * u);
            }
            Add(t0 + static_cast<double>(i) / kRate, v, pan);
        }
    }

    // A burst: a sharp crack, a deep thump and the rumble that rolls after it.
    void Bang(Rng& rng, double t0, double size, double pan) {
        const int n = static_cast<int>(2.2 * kRate);
        double low = 0, low2 = 0, hiPrev = 0;
        const double f0 = rng.Range(48, 70);
        double phase = 0;
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double noise = rng.Range(-1, 1);
            low += 0.05 * (noise - low);
            low2 += 0.012 * (noise - low2);
            const double crack = (noise - hiPrev) * std::exp(-t / 0.012) * 0.5;
            hiPrev = noise;
            phase += 2 * kPi * f0 * (1.0 - 0.3 * std::min(1.0, t / 0.3)) / kRate;
            const double thump = std::sin(phase) * std::exp(-t / 0.22) * 0.9;
            const double body = low * std::exp(-t / 0.3) * 2.2;
            const double rumble = low2 * (t > 0.08 ? std::exp(-(t - 0.08) / 0.7) : t / 0.08) * 6.0;
            Add(t0 + t, (crack + thump + body + rumble) * size, pan);
        }
    }

    // One tiny pop of the glitter.
    void Crackle(Rng& rng, double t0, double loudness, double pan) {
        const int n = static_cast<int>(0.006 * kRate);
        double prev = 0;
        for (int i = 0; i < n; ++i) {
            const double noise = rng.Range(-1, 1);
            const double v = (noise - prev) * std::exp(-static_cast<double>(i) / (0.0012 * kRate)) * loudness;
            prev = noise;
            Add(t0 + static_cast<double>(i) / kRate, v, pan);
        }
    }

    // 16-bit stereo, gently limited and brought to a comfortable level.
    QByteArray Pcm(double seconds) const {
        const auto n = std::min(left_.size(), static_cast<size_t>(seconds * kRate));
        double peak = 1e-9;
        for (size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(left_[i]), std::abs(right_[i])});
        const double drive = 2.2 / peak;
        const double norm = 0.89 / std::tanh(2.2);
        QByteArray out;
        out.resize(static_cast<int>(n * 4));
        auto* p = reinterpret_cast<int16_t*>(out.data());
        for (size_t i = 0; i < n; ++i) {
            // The last half second fades out with the picture.
            const double tail = std::min(1.0, (seconds - static_cast<double>(i) / kRate) / 0.6);
            *p++ = static_cast<int16_t>(std::tanh(left_[i] * drive) * norm * tail * 32767);
            *p++ = static_cast<int16_t>(std::tanh(right_[i] * drive) * norm * tail * 32767);
        }
        return out;
    }

private:
    std::vector<double> left_, right_;
};

}  // namespace fireworks
