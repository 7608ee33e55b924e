#include "base/int16.h"

#include <cmath>
#include <cstdio>

#include "base/failure.h"

namespace cs {

int16 toInt16(long long value, const char* what) {
    if (value < -32768 || value > 32767) {
        throw Failure(ErrorNumber::Overflow, std::string(what) + " " + std::to_string(value) +
                                                 " is outside -32768 to 32767");
    }
    return static_cast<int16>(value);
}

int16 add16(int16 a, int16 b) {
    return toInt16(static_cast<long long>(a) + b, "the sum");
}

int16 subtract16(int16 a, int16 b) {
    return toInt16(static_cast<long long>(a) - b, "the difference");
}

int16 roundToInt16(double value) {
    // nearbyint uses the current rounding mode, which is round-half-even unless someone changed it;
    // the program never does.
    double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15G", value);
        throw Failure(ErrorNumber::Overflow,
                      std::string("the value ") + buffer + " is outside -32768 to 32767");
    }
    return static_cast<int16>(rounded);
}

}  // namespace cs
