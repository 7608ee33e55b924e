#pragma once

#include <string>

#include "base/cell_value.h"

namespace cs::test {

// A cell value as a short tag for comparing reads: "empty", "n:12.5", "t:C1", "b:1", "e:#N/A".
std::string describeCell(const CellValue& value);

}  // namespace cs::test
