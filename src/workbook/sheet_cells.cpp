/*
 * Gathers a sheet's bounding box and the values of its leftmost columns, filtering on arrival and
 * again in finish(), when the first column is final.
 */
#include "workbook/sheet_cells.h"

namespace cs {

void SheetCellsBuilder::extend(std::int32_t row, std::int32_t column) {
    if (cells_.empty) {
        cells_.empty = false;
        cells_.firstRow = cells_.lastRow = row;
        cells_.firstColumn = cells_.lastColumn = column;
        return;
    }
    if (row < cells_.firstRow) cells_.firstRow = row;
    if (row > cells_.lastRow) cells_.lastRow = row;
    if (column < cells_.firstColumn) cells_.firstColumn = column;
    if (column > cells_.lastColumn) cells_.lastColumn = column;
}

void SheetCellsBuilder::add(std::int32_t row, std::int32_t column, CellValue value) {
    // The box grows first, so the test below counts from a first column that includes this cell.
    extend(row, column);
    if (column < cells_.firstColumn + keptColumns_) {
        cells_.values[SheetCells::cellKey(row, column)] = std::move(value);
    }
}

SheetCells SheetCellsBuilder::finish() && {
    // Keeping 4 columns from column 3 makes 6 the last; cells stored before the first column moved
    // left can lie beyond it.
    std::int32_t last = cells_.firstColumn + keptColumns_ - 1;
    for (auto it = cells_.values.begin(); it != cells_.values.end();) {
        if (static_cast<std::int32_t>(it->first & 0xFFFFFFFFu) > last) {
            it = cells_.values.erase(it);
        } else {
            ++it;
        }
    }
    return std::move(cells_);
}

}  // namespace cs
