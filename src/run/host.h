#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A sheet the user chose (--sheet): by its position from 1, or by its name.
struct ChosenSheet {
    std::int32_t number = 0;  // 0 when chosen by name
    // The name; with a number, the digits as given, which name the sheet when no sheet stands
    // at that position (a sheet may be called "2024").
    Text name;
};

// A sheet of the input workbook as its sheet list gives it.
struct InputSheet {
    Text name;
    bool worksheet = true;  // false for a chart, dialog or macro sheet
};

// How the active sheet is printed.
struct PrintLayout {
    bool landscape = false;
    bool onePageWide = false;    // fitted to the width of one page, as many pages tall as needed
    std::int32_t titleRows = 0;  // rows 1 to this repeated at the top of every printed page
    bool gridLines = false;      // the cell grid printed too, as the screen shows it
    // Without onePageWide: fitted to this many pages wide, as many tall as needed (0: not fitted).
    std::int32_t pagesWide = 0;
    std::int32_t titleColumns = 0;  // columns A to this repeated at the left of every page
    // A header naming the workbook and the sheet, and a footer "page N of M".
    bool pageHeader = false;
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
    // Takes the chosen sheet as the input worksheet. No such sheet is error 9 naming the sheets
    // there are; a sheet that is not a worksheet is error 13, as for sheet 1.
    virtual void takeWorksheet(const ChosenSheet& sheet) = 0;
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
    // It is called "Summary" unless named.
    virtual void addSheetAfter(int16 index) = 0;
    // Names the active sheet; the name is made unique among the workbook's when it is saved.
    virtual void nameSheet(const Text& name) = 0;
    // Gives column A of the active sheet centred horizontal alignment.
    virtual void centreColumnA() = 0;
    // Writes a value into the active sheet; row and column are 1-based and absolute.
    virtual void writeCell(std::int32_t row, std::int32_t column, const Text& value) = 0;
    virtual void writeCell(std::int32_t row, std::int32_t column, std::int32_t value) = 0;
    // A number that need not be whole (a value in cm², say).
    virtual void writeNumber(std::int32_t row, std::int32_t column, double value) = 0;
    // The same shown with `places` decimal places (0 to 9), as the format 0.00 shows two.
    virtual void writeNumber(std::int32_t row, std::int32_t column, double value, int places) = 0;
    // Formats of the active sheet. None changes a value, a text or a place.
    // Every cell of `row` bold.
    virtual void boldRow(std::int32_t row) = 0;
    // Each column as wide as its longest text, as the spreadsheet's autofit makes it; applies to
    // what the sheet holds when it is shown.
    virtual void autofitColumns() = 0;
    // The first `rows` rows frozen: they stay in view as the rest scrolls.
    virtual void freezeRows(std::int32_t rows) = 0;
    virtual void setPrintLayout(const PrintLayout& layout) = 0;
    // A solid fill of the colour `rgb` (0xRRGGBB) behind one cell.
    virtual void fillCell(std::int32_t row, std::int32_t column, std::uint32_t rgb) = 0;
    // A file that goes beside the result, named after it: the result's name without its
    // extension, then `suffix` ("-schedule.pdf"). Shown and saved with the result.
    virtual void addCompanionFile(const std::string& suffix, std::string bytes) = 0;
    // Merges the cells of rows `firstRow` to `lastRow` and columns `firstColumn` to `lastColumn`
    // of the active sheet (at least two cells, overlapping no earlier merge) into one, which
    // shows the top-left cell's value and format.
    virtual void mergeCells(std::int32_t firstRow, std::int32_t firstColumn, std::int32_t lastRow,
                            std::int32_t lastColumn) = 0;
    // Makes the result visible to the user.
    virtual void show() = 0;
};

}  // namespace cs
