#pragma once

#include <optional>
#include <vector>

#include "base/text.h"
#include "base/value_range.h"
#include "intake/section_tables.h"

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
    // The range of rows, columns and section dimensions: 16 bits, 32 with --wide-limits.
    ValueRange range = k16BitRange;
    // --circles: the prefixes of circular sections' texts (circle_section.h).
    std::vector<Text> circlePrefixes;
    // --sections workbook: the workbook's section definitions (section_tables.h), looked up
    // before the section text is read; nullopt without the option.
    std::optional<SectionTable> sections;
};

}  // namespace cs
