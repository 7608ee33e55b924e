#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace cs {

// The two ways a bar size is named: by its diameter in mm, or by its US number (#8).
enum class BarSystem { Metric, US };

// One bar size, in mm and mm² whatever its system: an in² area is converted exactly (1 in =
// 25.4 mm, so 1 in² = 645.16 mm²).
struct BarSize {
    Text mark;              // as a schedule names it: "Ø20", "#8"
    double diameterMm = 0;  // nominal diameter, for the clear spacing
    double areaMm2 = 0;     // nominal area
    // The area as an exact integer among the sizes of one set: d² for a metric bar (its area is
    // π d² / 4), hundredths of in² for a US bar. Equal areas compare equal, as floating point
    // would not promise (18 Ø16 and 32 Ø12 are both 1152 π mm²).
    std::int64_t areaKey = 0;
};

// The sizes --bars offers, all of one system, smallest first, each once.
struct BarSet {
    BarSystem system = BarSystem::Metric;
    std::vector<BarSize> sizes;
};

// --bars: whole mm diameters from 1 to 100 ("12,16,20,25,32") or US sizes "#3" to "#11", "#14"
// and "#18" ("#5,#6,#8"), separated by commas, blanks around each allowed. nullopt with a
// one-line reason in `problem` for anything else, or for metric and US sizes mixed.
std::optional<BarSet> parseBarSizes(const std::string& text, std::string& problem);

// The set written back as --bars takes it: "12,16,20", "#5,#8".
std::string barSizesText(const BarSet& set);

}  // namespace cs
