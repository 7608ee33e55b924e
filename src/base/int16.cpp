#include "base/int16.h"

#include "base/value_range.h"

namespace cs {

int16 toInt16(long long value, const char* what) {
    return static_cast<int16>(toRange(value, k16BitRange, what));
}

int16 add16(int16 a, int16 b) {
    return toInt16(static_cast<long long>(a) + b, "the sum");
}

int16 subtract16(int16 a, int16 b) {
    return toInt16(static_cast<long long>(a) - b, "the difference");
}

int16 roundToInt16(double value) {
    return static_cast<int16>(roundToRange(value, k16BitRange));
}

}  // namespace cs
