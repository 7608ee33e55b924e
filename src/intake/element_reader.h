#pragma once

#include "base/int16.h"
#include "base/number_text.h"
#include "intake/element_table.h"
#include "intake/field_columns.h"
#include "run/host.h"

namespace cs {

// Rows 1 to 3 of the used range are the export's headings.
inline constexpr int16 kFirstElementRow = 4;
inline constexpr int16 kRowsPerElement = 3;

// Walks the used range in steps of three rows from row 4 and makes one element of each step.
// `rowCount` is the used range's number of rows; `columns` say where the fields are. Each cell
// is fetched by a read of its own: the three values first, then label, level key and section.
ElementTable readElements(const Host& host, int16 rowCount, const NumberLocale& locale,
                          const FieldColumns& columns = FieldColumns());

}  // namespace cs
