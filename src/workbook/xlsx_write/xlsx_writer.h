#pragma once

#include <string>
#include <vector>

#include "workbook/sheet/new_worksheet.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {

// The bytes of a new package: every entry of `input` unchanged, plus `sheets` as new worksheets
// in order after the last sheet, the last of them the active and only selected tab. Each name is
// made unique among the sheet names and those before it, case-insensitively. The sheets are
// taken, each released once its part is written.
std::string packageWithNewSheets(const XlsxWorkbook& input, std::vector<NewWorksheet> sheets);

}  // namespace cs
