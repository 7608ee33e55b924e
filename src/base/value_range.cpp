#include "base/value_range.h"

#include <cmath>
#include <string>

#include "base/failure.h"
#include "base/plain_number.h"

namespace cs {
namespace {

std::string bounds(const ValueRange& range) {
    return std::to_string(range.min) + " to " + std::to_string(range.max);
}

}  // namespace

std::int32_t toRange(long long value, const ValueRange& range, const char* what) {
    if (value < range.min || value > range.max) {
        throw Failure(ErrorNumber::Overflow, std::string(what) + " " + std::to_string(value) +
                                                 " is outside " + bounds(range))
            .ofLimit();
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t addInRange(std::int32_t a, std::int32_t b, const ValueRange& range) {
    return toRange(static_cast<long long>(a) + b, range, "the sum");
}

std::int32_t roundToRange(double value, const ValueRange& range) {
    // nearbyint uses the current rounding mode, which is round-half-even unless someone changed it;
    // the program never does.
    double rounded = std::nearbyint(value);
    if (!(rounded >= static_cast<double>(range.min) && rounded <= static_cast<double>(range.max))) {
        throw Failure(ErrorNumber::Overflow,
                      "the value " + plainNumberText(value, 15) + " is outside " + bounds(range))
            .ofLimit();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace cs
