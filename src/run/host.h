#pragma once

#include <cstdint>
#include <string>

#include "base/cell_value.h"
#include "base/int16.h"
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

// The spreadsheet host: every operation the run performs on a workbook. Each failure is thrown
// as a Failure by the operation that meets it.
class Host {
  public:
    virtual ~Host() = default;

    // Opens the workbook at `path`; it becomes the active workbook.
    virtual void openWorkbook(const std::string& path) = 0;
    // Takes sheet 1 of the workbook as the input worksheet (error 13 if it is not a worksheet).
    virtual void takeFirstWorksheet() = 0;
    virtual UsedRange usedRange() const = 0;
    // A cell of the input worksheet, `row` and `column` 1-based from the used range's top-left
    // cell. Cells outside the sheet's data read as Empty.
    virtual CellValue readCell(std::int32_t row, std::int32_t column) const = 0;
    // How a report names that cell: sheet "Columns" cell K7.
    virtual std::string cellPlace(std::int32_t row, std::int32_t column) const = 0;
    // How a report names rows of the input worksheet, counted as readCell counts them:
    // sheet "Columns" rows 13 to 15, or sheet "Columns" row 13.
    virtual std::string rowsPlace(std::int32_t first, std::int32_t last) const = 0;

    virtual int16 sheetCount() const = 0;
    // Adds a new worksheet directly after sheet `index` (1-based); it becomes the active sheet.
    virtual void addSheetAfter(int16 index) = 0;
    // Gives column A of the active sheet centred horizontal alignment.
    virtual void centreColumnA() = 0;
    // Writes a value into the active sheet; row and column are 1-based and absolute.
    virtual void writeCell(std::int32_t row, std::int32_t column, const Text& value) = 0;
    virtual void writeCell(std::int32_t row, std::int32_t column, std::int32_t value) = 0;
    // Makes the result visible to the user.
    virtual void show() = 0;
};

}  // namespace cs
