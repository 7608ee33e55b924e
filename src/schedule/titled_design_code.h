#pragma once

#include <optional>

#include "base/cell_value.h"
#include "schedule/design_code.h"

namespace cs {

// The design code a table's title names after its "TABLE:" (any letter case, blanks and
// punctuation between the words aside): "ACI 318" (ACI 318-14), "Eurocode 2" or "EN 1992", "IS
// 456" (IS 456:2000), "BS 8110"; the first named when several are. nullopt for a title naming
// none, and for a cell that is no table title.
std::optional<DesignCode> titleDesignCode(const CellValue& firstCell);

}  // namespace cs
