#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/cell_value.h"

namespace cs {

// The values of one worksheet as the run needs them: the bounding box of every cell that holds
// a value, and the values of the cells in the leftmost `keptColumns` columns of that box.
// Produced by the sheet readers of every workbook format.
struct SheetCells {
    bool empty = true;  // no cell holds a value
    std::int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
    // Keyed by cellKey(row, column), absolute and 1-based.
    std::unordered_map<std::uint64_t, CellValue> values;

    static std::uint64_t cellKey(std::int32_t row, std::int32_t column) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(column);
    }
    const CellValue* find(std::int32_t row, std::int32_t column) const {
        auto it = values.find(cellKey(row, column));
        return it == values.end() ? nullptr : &it->second;
    }
};

// Collects cells as a reader meets them, in any order. Only cells that can still fall in the
// kept columns are stored: the leftmost column is known only at the end, but it can only move
// left, so a cell right of (leftmost so far + kept - 1) can never be needed.
class SheetCellsBuilder {
  public:
    explicit SheetCellsBuilder(std::int32_t keptColumns) : keptColumns_(keptColumns) {}

    // Whether a value cell at `column` would be kept; readers use it to skip decoding.
    bool wouldKeep(std::int32_t column) const {
        return cells_.empty || column < cells_.firstColumn + keptColumns_;
    }
    // Records that a cell holds a value without storing it (it lies right of the kept columns).
    void extend(std::int32_t row, std::int32_t column);
    // Records a value cell; a later value for the same cell replaces the earlier one.
    void add(std::int32_t row, std::int32_t column, CellValue value);
    SheetCells finish() &&;

  private:
    std::int32_t keptColumns_;
    SheetCells cells_;
};

}  // namespace cs
