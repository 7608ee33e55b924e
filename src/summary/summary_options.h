#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/remedy.h"
#include "base/text.h"
#include "base/value_range.h"
#include "intake/section_tables.h"
#include "intake/units.h"

namespace cs {

// The reinforcement limits of --limits, in percent of the section area.
struct ReinforcementLimits {
    double min = 0;
    double max = 0;
};

// --units: the unit of the values (row 3 of the value column) and of the section dimensions.
struct SummaryUnits {
    AreaUnit values = AreaUnit::SquareMillimetre;
    LengthUnit sections = LengthUnit::Millimetre;
    // --section-unit other than mm: the sections' dimensions read as decimal numbers.
    bool decimalSections = false;
};

// What the command line asks of the summary's computation beyond the default.
struct SummaryOptions {
    // --dimensions-anywhere: section dimensions read where they stand (dimensions_anywhere.h).
    bool dimensionsAnywhere = false;
    // --limits: percentages outside them filled (limit_marks.h).
    std::optional<ReinforcementLimits> limits;
    // The range of rows, columns and section dimensions: 16 bits, 32 with --wide-limits.
    ValueRange range = k16BitRange;
    // --units: values written exact in their unit, rounded to its places, the unit named in the
    // critical value's heading, and percentages of the exact critical value.
    std::optional<SummaryUnits> units;
    // --circles: the prefixes of circular sections' texts (circle_section.h).
    std::vector<Text> circlePrefixes;
    // --sections workbook: the workbook's section definitions (section_tables.h), looked up
    // before the section text is read; nullopt without the option.
    std::optional<SectionTable> sections;
    // The hint of the units the run's warnings name (--units --section-unit m), which a failed
    // percentage gives after the workbook's table: a section read in the wrong unit may read as
    // zero ("0.45X0.9" as 0 by 0 mm).
    std::optional<std::pair<std::string, Remedy>> unitsHint;
};

}  // namespace cs
