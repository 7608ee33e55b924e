#pragma once

#include <cstdint>

#include "base/value_range.h"

namespace cs {

// The number range and the table capacities of a run. By default those the tables were built
// with: 16-bit values, counts and cursors, 10000 elements, 30 storey runs, 3333 groups and 30
// members a group. With --wide-limits: 32-bit values, counts and cursors, 1000 storey runs and
// 1000 members a group, and as many elements and groups as the sheet's rows hold. Reaching a
// limit fails the run with error 9 (a capacity) or 6 (the range), marked as a limit.
struct RunLimits {
    ValueRange values = k16BitRange;
    std::int32_t elements = 10000;
    std::int32_t levels = 30;
    std::int32_t groups = 3333;
    std::int32_t members = 30;

    static constexpr RunLimits standard() { return RunLimits{}; }
    static constexpr RunLimits wide() {
        return RunLimits{k32BitRange, INT32_MAX, 1000, INT32_MAX, 1000};
    }
};

}  // namespace cs
