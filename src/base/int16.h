#pragma once

#include <cstdint>
#include <string>

namespace cs {

// Every count, cursor, table index and stored value is a signed 16-bit integer; arithmetic or a
// conversion that leaves -32768..32767 is error 6 (overflow), never a wrap.
using int16 = std::int16_t;

// Any wider integer into 16 bits; `what` says what was being computed, for the report.
int16 toInt16(long long value, const char* what = "16-bit value");

int16 add16(int16 a, int16 b);
int16 subtract16(int16 a, int16 b);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), then
// checks the 16-bit range. NaN and infinities are overflow too.
int16 roundToInt16(double value);

}  // namespace cs
