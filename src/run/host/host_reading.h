#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/cell_value.h"
#include "base/text.h"

namespace cs {

// The used range of a worksheet: the bounding box of the cells that hold a value. An empty
// sheet has the one-cell range A1, as the spreadsheet application reports it.
struct UsedRange {
    std::int32_t firstRow = 1;     // absolute, 1-based
    std::int32_t firstColumn = 1;  // absolute, 1-based
    std::int32_t rowCount = 1;
    std::int32_t columnCount = 1;
};

// A sheet of the input workbook as its sheet list gives it.
struct InputSheet {
    Text name;
    bool worksheet = true;  // false for a chart, dialog or macro sheet
};

// The host's reading face: what the stages that only read see of the input workbook, its
// input worksheet and its other sheets. Each failure is thrown as a Failure by the operation
// that meets it.
class HostReading {
  public:
    virtual ~HostReading() = default;

    // The input workbook's sheets in tab order, every kind; sheet numbers count in this list.
    virtual std::vector<InputSheet> inputSheets() const = 0;
    // Cell A1 of input sheet `number` (1-based), where an export puts its table's title. Reads
    // no more of a sheet than its first row; Empty for a sheet that is not a worksheet.
    virtual CellValue firstCell(std::int32_t number) const = 0;
    // Cells of input sheet `number` (1-based), for the small tables an export writes on sheets
    // of their own: every cell of the first `headingRows` rows, and below them the cells of
    // `columns` (each 1 to 64). Rows and columns count from the sheet's used range, as readCell
    // counts them, which on a sheet whose A1 holds a value is as the sheet names them. Each
    // value cell goes to `visit` in row then column order; only those cells are kept while the
    // sheet is read. Nothing for a sheet that is not a worksheet.
    using CellVisitor =
        std::function<void(std::int32_t row, std::int32_t column, const CellValue& value)>;
    virtual void visitSheetCells(std::int32_t number, std::int32_t headingRows,
                                 const std::vector<std::int32_t>& columns,
                                 const CellVisitor& visit) const = 0;
    // The name of the input worksheet taken, as the workbook spells it.
    virtual Text inputSheetName() const = 0;
    virtual UsedRange usedRange() const = 0;
    // A cell of the input worksheet, `row` and `column` 1-based from the used range's top-left
    // cell. Cells outside the sheet's data read as Empty.
    virtual CellValue readCell(std::int32_t row, std::int32_t column) const = 0;
    // How a report names that cell: sheet "Columns" cell K7.
    virtual std::string cellPlace(std::int32_t row, std::int32_t column) const = 0;
    // How a report names rows of the input worksheet, counted as readCell counts them:
    // sheet "Columns" rows 13 to 15, or sheet "Columns" row 13.
    virtual std::string rowsPlace(std::int32_t first, std::int32_t last) const = 0;
};

}  // namespace cs
