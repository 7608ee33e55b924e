#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/run_limits.h"
#include "base/text.h"

namespace cs {

// What the schedule reads of an element beside the summary's fields (--bars), as the export's
// cells give it, in the units of their row 3; nullopt where the export has no such field or
// the element's cells are empty.
struct ElementDetail {
    std::optional<double> lastStation;  // the last station row's value: the element's height
    // The largest of its stations' shear reinforcement per length, each direction.
    std::optional<double> shearMajor;
    std::optional<double> shearMinor;
};

// One element of the input table: its three station rows reduced to one record.
struct ElementRecord {
    Text label;     // column 2 of the element's first row
    Text levelKey;  // column 1 of the element's first row (the storey)
    Text section;   // column 4 of the element's first row
    // The largest of the three station values, never below 0.
    std::int32_t value = 0;
    // The largest station value as the cells hold it, unrounded, never below 0; with --units
    // `value` stays 0.
    double exactValue = 0;
    // A station's value cell holds the export's mark "O/S" (read with --overstressed).
    bool overstressed = false;
};

inline constexpr std::int32_t kElementCapacity = RunLimits::standard().elements;

// Slots 1..count hold the elements in reading order; slot 0 exists and is never filled, so the
// table's indices are those of the rows' reports and of the ordering passes.
struct ElementTable {
    std::vector<ElementRecord> slots = std::vector<ElementRecord>(1);
    std::int32_t count = 0;
    // With --bars, the same slots' details (slot 0 unused); empty without, so that a run
    // without the schedule holds no more than it did.
    std::vector<ElementDetail> details;
};

}  // namespace cs
