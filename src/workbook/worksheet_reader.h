#pragma once

#include <cstdint>
#include <string>

#include "workbook/sheet_cells.h"

namespace cs {

class Package;
class SharedStrings;

// Streams a worksheet part (never held whole) and collects the cells that hold a value: a
// number, a text (shared, inline, a formula's text result, an ISO date kept as text), a truth
// value or an error value. A formula cell holds its cached result; a cell with no cached
// value, or with only a format, holds nothing and does not count toward the used range. Only
// the cells that can fall in the leftmost `keptColumns` columns are decoded.
//
// Cells and rows without a reference continue after the previous one; rows and cells may come
// in any order. Faults are error 1004 naming the part and, where known, the cell: malformed
// XML, a DTD, invalid UTF-8, a malformed number or truth value, a reference outside the grid,
// a shared-string index past `strings`.
SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, std::int32_t keptColumns);

}  // namespace cs
