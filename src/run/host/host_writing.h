#pragma once

#include <cstdint>
#include <string>

#include "base/text.h"

namespace cs {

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

// The host's writing face: what the writers see, the result's new sheets and the files that go
// beside it. Each failure is thrown as a Failure by the operation that meets it.
class HostWriting {
  public:
    virtual ~HostWriting() = default;

    virtual std::int32_t sheetCount() const = 0;
    // Adds a new worksheet directly after sheet `index` (1-based); it becomes the active sheet.
    // It is called "Summary" unless named.
    virtual void addSheetAfter(std::int32_t index) = 0;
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
