#pragma once

#include <optional>

namespace cs {

// The reinforcement limits of --limits, in percent of the section area.
struct ReinforcementLimits {
    double min = 0;
    double max = 0;
};

// What the command line asks of the summary beyond the default.
struct SummaryOptions {
    // --dimensions-anywhere: section dimensions read where they stand (dimensions_anywhere.h).
    bool dimensionsAnywhere = false;
    // --limits: percentages outside them filled (limit_marks.h).
    std::optional<ReinforcementLimits> limits;
};

}  // namespace cs
