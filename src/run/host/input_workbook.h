#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/cell_value.h"
#include "base/text.h"
#include "run/host/result_saving.h"
#include "workbook/sheet/new_worksheet.h"
#include "workbook/sheet/sheet_cells.h"
#include "workbook/sheet/sheet_entry.h"
#include "workbook/xls/biff8_reader.h"
#include "workbook/xlsx_read/shared_strings.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs {

// The workbook a run reads, .xlsx (or .xlsm) or Excel 97-2003 .xls, told by its content: its
// sheet list, the cells of a sheet, each sheet's first cell, and the result it makes with a new
// summary sheet. The file itself is only ever read.
class InputWorkbook {
  public:
    // Opens the workbook at `path`; a failure names the file.
    explicit InputWorkbook(const std::string& path);

    const std::string& path() const { return path_; }
    // An Excel 97-2003 workbook, read whole into memory when opened.
    bool legacy() const { return legacy_.has_value(); }
    std::size_t sheetCount() const;
    Text sheetName(std::size_t index) const;  // 0-based, as every index here
    SheetEntry::Kind sheetKind(std::size_t index) const;

    // The cells of sheet `index` in the columns kept, counted from the used range's first.
    SheetCells readSheet(std::size_t index, const KeptColumns& columns) const;
    // The same for a small sheet read besides the input worksheet (a section table): its
    // texts come from the shared strings that the first cells' reading keeps.
    SheetCells readOtherSheet(std::size_t index, const KeptColumns& columns) const;
    // The value of sheet `index`'s cell A1, read from the sheet itself; empty for a sheet that
    // is not a worksheet.
    CellValue firstCell(std::size_t index) const;

    // How many sheets the result holds before the summary: a legacy workbook's result holds
    // its worksheets only.
    std::size_t resultSheetCount() const;
    // The same with several new sheets in order, the last of them the active one.
    ResultWorkbook withNewSheets(std::vector<NewWorksheet> sheets) const;

  private:
    // The shared strings, read on the first call and kept.
    const SharedStrings& sharedStrings() const;

    std::string path_;
    // The input is one of the two formats.
    std::optional<XlsxWorkbook> workbook_;
    std::optional<BiffWorkbook> legacy_;
    // The shared strings, read only when other sheets than the input worksheet are asked for.
    mutable std::optional<SharedStrings> strings_;
};

}  // namespace cs
