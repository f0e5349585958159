#pragma once
#include <QString>
#include <cstdint>

namespace rt {

// 16-bit signed values as the screens count them: a value outside -32768..32767 raises error 6.
int16_t CheckedInt16(long long value);
int16_t AddInt16(int16_t a, long long b);

// Rounding to a whole number: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// Rounding then the 16-bit check, as an integer conversion of a measured value does.
int16_t CInt(double value);

// The whole number read from the start of a text, as a numeric conversion of a short piece of
// text does: surrounding blanks ignored; a text that is not a number raises error 13.
double ValStrict(const QString& text);

}  // namespace rt
