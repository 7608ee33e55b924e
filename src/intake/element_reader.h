#pragma once

#include <cstdint>

#include "base/number_text.h"
#include "intake/element_table.h"
#include "intake/table_reading.h"
#include "run/host/host_reading.h"

namespace cs {

// Rows 1 to 3 of the used range are the export's headings.
inline constexpr std::int32_t kFirstElementRow = 4;
inline constexpr std::int32_t kRowsPerElement = 3;

// Walks the used range in steps of three rows from row 4 and makes one element of each step.
// `rowCount` is the used range's number of rows; `reading` says where the fields are, whether
// "O/S" marks an overstressed station, whether values are kept exact (--units), and the limits
// (the element capacity, the range of values and row cursors). Each cell is fetched by a read of
// its own: the three values first, then label, level key and section.
ElementTable readElements(const HostReading& host, std::int32_t rowCount,
                          const NumberLocale& locale, const TableReading& reading = TableReading());

}  // namespace cs
