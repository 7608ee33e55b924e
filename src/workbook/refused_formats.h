#pragma once

// What a refused workbook's report says, the same whichever reader finds it.

namespace cs {

// The report for a workbook encrypted with a password, in either format.
inline constexpr const char* kEncryptedWorkbook =
    "encrypted workbooks cannot be read; save it without a password";
// The report for an Excel 5/95 workbook (BIFF5/7), in either container.
inline constexpr const char* kExcel95Workbook =
    "Excel 5/95 workbooks are not supported; save it as .xlsx";

}  // namespace cs
