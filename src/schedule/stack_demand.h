#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/text.h"
#include "schedule/bar_arrangement.h"

namespace cs {

// What one storey of a column label asks of its bars, in mm and mm² whatever the export's units.
struct StoreyDemand {
    Text storey;        // the level key
    Text section;       // the member's own section text
    ColumnShape shape;  // that section read as the summary reads it, in mm
    double requiredMm2 = 0;
    bool overstressed = false;  // the member's value is O/S: no bars are chosen for it
    // The element's height (its last station) where the export gives one.
    std::optional<double> heightMm;
    // Shear reinforcement per length along each direction where the export gives it, in mm² per
    // mm: major (legs parallel to h, the restrained bars of a face of length b) and minor.
    std::optional<double> shearMajorMm2PerMm;
    std::optional<double> shearMinorMm2PerMm;
    // The storey's column in the summary and schedule sheets.
    std::int32_t column = 0;
};

// One column label's storeys, bottom storey first (the summary's storey column order).
struct LabelDemand {
    Text label;
    std::vector<StoreyDemand> storeys;
};

}  // namespace cs
