#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/cell_value.h"
#include "base/notices.h"
#include "base/number_text.h"
#include "intake/table_reading.h"
#include "run/host/host_reading.h"

namespace cs {

// The ways the sheet departs from the layout the run reads, one warning each (with the option
// that reads the sheet rightly, where one does), so that no
// misshapen export gives a summary without a word (the run itself is not changed):
// - row 2, when it holds texts, does not name a field where it is read (and where another
//   column of row 2 does, that column: --fields auto reads it there);
// - rows below the three heading rows that are not a multiple of three, or no element at all
//   (a tidy export whose heading rows name the fields and that lists none is no fault: a
//   remark, not a warning, says that its summary holds only the heading row);
// - an element's three rows that do not agree on storey and label (and unique name, where
//   the table has one), as when a station row is missing or extra above them;
// - an element whose value cell is empty at all three stations, which counts as 0;
// - a storey that comes back after another one: the table is not listed storey by storey
//   (--storeys distinct gives each storey one column, and then it is no fault);
// - row 3 of the value column naming a unit other than mm² (--units reads the values in it),
//   or, with --units, a unit it does not know.
// Each kind gives a few lines at most, then one that counts the rest. `rowCount` and
// `columnCount` are the used range's; `valueUnit` is row 3 of the value column.
std::vector<Notice> checkLayout(const HostReading& host, std::int32_t rowCount,
                                std::int32_t columnCount, const TableReading& reading,
                                const CellValue& valueUnit, const NumberLocale& locale);

}  // namespace cs
