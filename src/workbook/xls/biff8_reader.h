#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cell_value.h"
#include "base/text.h"
#include "workbook/sheet/copied_worksheet.h"
#include "workbook/sheet/sheet_cells.h"
#include "workbook/sheet/sheet_entry.h"
#include "workbook/xls/biff8_strings.h"

namespace cs {

// Safety limits of the .xls reader; each breach is error 1004.
// The Workbook stream is read whole; a real Excel 97-2003 workbook is a few tens of MB at most.
inline constexpr std::uint64_t kMaxWorkbookStreamBytes = 256ull * 1024 * 1024;
// Value cells of all worksheets together: a full Excel 97-2003 sheet holds 16.7 million, a real
// export well under a million; each cell is also kept for the new package.
inline constexpr std::size_t kMaxWorkbookCells = 10'000'000;
// Sheets: the run counts them in 16 bits.
inline constexpr std::size_t kMaxWorkbookSheets = 32767;

enum class BiffValue : std::uint8_t { Number, Text, Boolean, Error };

// A cell that holds a value (a formula cell holds its cached result). Cells that carry only a
// format (BLANK, MULBLANK) are not kept.
struct BiffCell {
    std::int32_t row = 0;     // 1-based
    std::int32_t column = 0;  // 1-based
    BiffValue kind = BiffValue::Number;
    std::uint8_t code = 0;   // Boolean: 0 or 1; Error: the error's code (0x07 is #DIV/0!)
    std::uint32_t text = 0;  // Text: an index into BiffWorkbook::strings
    double number = 0;       // Number
};

struct BiffSheet {
    Text name;
    SheetEntry::Kind kind = SheetEntry::Kind::Worksheet;  // a VB module is Other
    std::uint32_t streamOffset = 0;  // of the sheet's BOF record in the Workbook stream
    // Worksheets only, in stream order; a later cell at the same place replaces an earlier one.
    std::vector<BiffCell> cells;
};

// What the reader takes from an Excel 97-2003 workbook: its sheets in tab order, and the values
// of its worksheets.
struct BiffWorkbook {
    std::string path;
    std::vector<BiffSheet> sheets;
    BiffStrings strings;

    CellValue value(const BiffCell& cell) const;
};

// Reads the Workbook stream of the Excel 97-2003 workbook at `path`. A missing file is error 53,
// an unreadable one 70; an encrypted, damaged or cut-short workbook, or one over a safety limit,
// is 1004 naming the file and stream.
BiffWorkbook readBiff8Workbook(const std::string& path);

// Reads a Workbook stream already in memory; `path` names the file in reports.
BiffWorkbook parseBiff8Stream(std::string_view stream, const std::string& path);

// The values of `sheet` for the run: its used range (the bounding box of the cells that hold a
// value) and the values of the leftmost `keptColumns` columns of it.
SheetCells biffSheetCells(const BiffWorkbook& workbook, const BiffSheet& sheet,
                          std::int32_t keptColumns);
// The same with the given columns (and heading rows) of the used range kept.
SheetCells biffSheetCells(const BiffWorkbook& workbook, const BiffSheet& sheet,
                          const KeptColumns& columns);

// The worksheets, in tab order, to write into a new package: each one's name and the value of
// every cell, texts by their index in `workbook`'s strings, which must outlive the result. Chart
// sheets, macro sheets, dialog sheets and VB modules hold no values to keep and are left out.
CopiedWorksheets biffWorksheets(const BiffWorkbook& workbook);

// The text of a BIFF error code ("#DIV/0!" for 0x07); nullptr for a code Excel does not write.
const char16_t* biffErrorText(std::uint8_t code);

}  // namespace cs
