#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/cell_value.h"
#include "base/text.h"
#include "workbook/sheet/cell_map.h"

namespace cs {

// A rectangle of cells, absolute and 1-based, corners included.
struct CellRange {
    std::int32_t firstRow = 0;
    std::int32_t firstColumn = 0;
    std::int32_t lastRow = 0;
    std::int32_t lastColumn = 0;
};

// A worksheet the program writes: its cells (numbers and texts), keyed by (row, column),
// absolute and 1-based; a later write to a cell replaces the earlier one.
struct NewWorksheet {
    Text name;
    CellMap<CellValue> cells;
    bool centreColumnA = false;

    // Formats that change no value; none by default.
    std::int32_t boldRow = 0;            // every cell of this row bold; 0 for none
    bool fitColumns = false;             // each column as wide as its longest text (autofit)
    std::int32_t frozenRows = 0;         // rows kept in view above a frozen pane
    bool landscape = false;              // printed landscape
    bool onePageWide = false;            // printed fitted to one page wide
    bool printGridLines = false;         // the cell grid printed
    std::int32_t printTitleRows = 0;     // rows 1 to this printed at the top of every page
    std::int32_t printTitleColumns = 0;  // columns A to this printed at the left of every page
    std::int32_t pagesWide = 0;  // without onePageWide, fitted to this many pages wide; 0 none
    bool pageHeader = false;     // a header with the workbook and sheet, a footer page N of M
    // Solid fills behind single cells, by place: the colour as 0xRRGGBB.
    CellMap<std::uint32_t> fills;
    // Numbers shown with a fixed number of decimal places (0 to 9), by place.
    CellMap<int> numberPlaces;
    // Merged cells, in the order merged: each shows its top-left cell's value and format across
    // the range. They do not overlap.
    std::vector<CellRange> merges;
};

}  // namespace cs
