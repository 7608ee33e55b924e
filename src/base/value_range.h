#pragma once

#include <cstdint>

namespace cs {

// The range a run's counts, cursors and stored values must stay in: 16 bits, as the tables
// were built for, or 32 bits with --wide-limits. Leaving it is error 6 (overflow), never a
// wrap, and such a failure is marked as one of a limit (Failure::isLimit).
struct ValueRange {
    std::int64_t min;
    std::int64_t max;
};

inline constexpr ValueRange k16BitRange{-32768, 32767};
inline constexpr ValueRange k32BitRange{INT32_MIN, INT32_MAX};

// Any wider integer into the range; `what` says what was being computed, for the report.
std::int32_t toRange(long long value, const ValueRange& range, const char* what);
std::int32_t addInRange(std::int32_t a, std::int32_t b, const ValueRange& range);
// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), then checks
// the range. NaN and infinities are overflow too.
std::int32_t roundToRange(double value, const ValueRange& range);

}  // namespace cs
