#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/sheet/sheet_cells.h"
#include "workbook/xml/part_reading.h"

namespace cs {

class Package;
class SharedStrings;

// Streams a worksheet part (never held whole) and collects the cells that hold a value: a
// number, a text (shared, inline, a formula's text result, an ISO date kept as text), a truth
// value or an error value. A formula cell holds its cached result; a cell with no cached
// value, or with only a format, holds nothing and does not count toward the used range. Only
// the cells that can fall in the kept columns are decoded.
//
// Cells and rows without a reference continue after the previous one; rows and cells may come
// in any order. Faults are error 1004 naming the part and, where known, the cell: malformed
// XML, a DTD, invalid UTF-8, a malformed number or truth value, a reference outside the grid,
// a shared-string index past `strings`.
//
// The part goes through XmlScanner; a part that uses what the scanner leaves to expat is read
// again with expat from the start, so the result is the same either way (see part_reading.h).
SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, const KeptColumns& columns);
// The leftmost `keptColumns` columns.
SheetCells readWorksheetPart(const Package& package, const std::string& partName,
                             const SharedStrings& strings, std::int32_t keptColumns);

// The same reading from a part's XML in memory, for tests and fuzzing. nullopt only with
// PartParser::Scanner, when the scanner leaves the part to expat.
std::optional<SheetCells> readWorksheetXml(std::string_view xml, const SharedStrings& strings,
                                           const KeptColumns& columns,
                                           const PartXmlOptions& options = {});

}  // namespace cs
