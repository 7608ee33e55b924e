#pragma once

#include <vector>

#include "base/int16.h"
#include "base/text.h"

namespace cs {

// One element of the input table: its three station rows reduced to one record.
struct ElementRecord {
    Text label;       // column 2 of the element's first row
    Text levelKey;    // column 1 of the element's first row (the storey)
    Text section;     // column 4 of the element's first row
    int16 value = 0;  // the largest of the three station values, never below 0
};

inline constexpr int16 kElementCapacity = 10000;

// Slots 1..count hold the elements in reading order; slot 0 exists and is never filled, so the
// table's indices are those of the rows' reports and of the ordering passes.
struct ElementTable {
    std::vector<ElementRecord> slots = std::vector<ElementRecord>(1);
    int16 count = 0;
};

}  // namespace cs
