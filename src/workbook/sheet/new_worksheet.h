#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "base/cell_value.h"
#include "base/text.h"

namespace cs {

// A worksheet the program writes: its cells (numbers and texts), keyed by (row, column),
// absolute and 1-based; a later write to a cell replaces the earlier one.
struct NewWorksheet {
    Text name;
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> cells;
    bool centreColumnA = false;
};

}  // namespace cs
