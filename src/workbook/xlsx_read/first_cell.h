#pragma once

#include "base/cell_value.h"
#include "workbook/sheet/sheet_entry.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {

// Cell A1 of a worksheet, where an export writes its table's title, reading the part only as
// far as its first row: asking every sheet of a large export costs little. Rows come in order
// in every writer's sheets, so a first row that is not row 1 means A1 is empty. Faults met on
// the way are those of readXlsxWorksheet; `strings` is the workbook's shared-string table.
CellValue readXlsxCellA1(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                         const SharedStrings& strings);

}  // namespace cs
