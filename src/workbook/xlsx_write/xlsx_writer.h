#pragma once

#include <string>
#include <vector>

#include "workbook/sheet/new_worksheet.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {

// The bytes of a new package: every entry of `input` unchanged, plus `sheet` as a new worksheet
// after the last sheet, the active and only selected tab. Its name is `sheet.name` made unique
// among the sheet names, case-insensitively.
std::string packageWithNewSheet(const XlsxWorkbook& input, const NewWorksheet& sheet);

// The same with several new sheets, in order after the last sheet; the last of them is the
// active and only selected tab. Each name is made unique among those before it.
std::string packageWithNewSheets(const XlsxWorkbook& input,
                                 const std::vector<NewWorksheet>& sheets);

}  // namespace cs
