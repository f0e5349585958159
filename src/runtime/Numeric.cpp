/*
 * Range-checked 16-bit arithmetic, half-to-even rounding and strict text-to-number conversion;
 * each reports a bad value by raising a runtime error, and CInt puts the rounding before the same
 * range test.
 */
#include "runtime/Numeric.h"
#include "runtime/RuntimeError.h"
#include <cmath>

namespace rt {

int16_t CheckedInt16(long long value) {
    if (value < -32768 || value > 32767) Raise(errOverflow);
    return static_cast<int16_t>(value);
}

int16_t AddInt16(int16_t a, long long b) { return CheckedInt16(static_cast<long long>(a) + b); }

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double floorV = std::floor(value);
    double diff = value - floorV;
    if (diff > 0.5) return floorV + 1.0;
    if (diff < 0.5) return floorV;
    // An exact half keeps the even neighbour: 3.5 floors to 3, which is odd, so gives 4; -2.5
    // floors to -3, fmod gives -1, so gives -2.
    return std::fmod(floorV, 2.0) == 0.0 ? floorV : floorV + 1.0;
}

int16_t CInt(double value) {
    if (!std::isfinite(value)) Raise(errOverflow);
    double r = RoundHalfEven(value);
    if (r < -32768.0 || r > 32767.0) Raise(errOverflow);
    return static_cast<int16_t>(r);
}

double ValStrict(const QString& text) {
    QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || t.isEmpty()) Raise(errTypeMismatch);
    return v;
}

}  // namespace rt
