#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cell_value.h"

namespace cs {

// Which columns of a sheet's used range a reader keeps, counted from the range's first column
// (1-based): the run reads four of them, a test may want all.
class KeptColumns {
  public:
    // Columns 1 to `count`.
    static KeptColumns leftmost(std::int32_t count);
    // Exactly these columns, each 1 to 64.
    static KeptColumns only(const std::vector<std::int32_t>& columns);
    // The same columns, and every column of the range's first `rows` rows (its headings).
    KeptColumns withHeadingRows(std::int32_t rows) const {
        KeptColumns columns = *this;
        columns.headingRows_ = rows < 0 ? 0 : rows;
        return columns;
    }
    // The same columns, and each column whose text in heading row `row` (one of the heading
    // rows, counted from the range's first) `names` accepts: fields found by the names a
    // heading gives them, wherever they stand.
    using ColumnNames = std::function<bool(std::u16string_view text)>;
    KeptColumns withNamedColumns(std::int32_t row, ColumnNames names) const {
        KeptColumns columns = *this;
        columns.namingRow_ = row;
        columns.names_ = std::move(names);
        return columns;
    }
    // Keeps one more column, 1 and up.
    void keep(std::int32_t column) {
        if (column < 1) return;
        if (column <= 64) mask_ |= std::uint64_t{1} << (column - 1);
        if (column > last_) last_ = column;
    }

    bool has(std::int32_t column) const {
        if (column < 1 || column > last_) return false;
        return column > 64 || ((mask_ >> (column - 1)) & 1u) != 0;
    }
    // The rightmost kept column; 0 when none is kept.
    std::int32_t last() const { return last_; }
    // Bit i set when column i + 1 is kept, for columns 1 to 64.
    std::uint64_t mask() const { return mask_; }
    // How many of the range's first rows are kept whole.
    std::int32_t headingRows() const { return headingRows_; }
    // The heading row whose texts name further columns to keep; 0 for none.
    std::int32_t namingRow() const { return namingRow_; }
    bool namesColumn(std::u16string_view text) const { return names_ && names_(text); }

  private:
    std::int32_t last_ = 0;
    std::uint64_t mask_ = 0;
    std::int32_t headingRows_ = 0;
    std::int32_t namingRow_ = 0;
    ColumnNames names_;
};

// The values of one worksheet as the run needs them: the bounding box of every cell that holds
// a value, and the values of the cells in the kept columns of that box. Produced by the sheet
// readers of every workbook format. Values are held compactly (16 bytes a cell, texts end to
// end in one buffer) and made into a CellValue when asked for.
class SheetCells {
    friend class SheetCellsBuilder;
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error };
    struct Cell {
        std::uint32_t row;
        std::uint16_t column;
        Kind kind;
        bool boolean;
        struct TextSpan {
            std::uint32_t offset, length;  // in the text buffer
        };
        union {
            double number;
            TextSpan text;
        };
        std::uint64_t key() const { return (std::uint64_t{row} << 32) | column; }
    };
    static_assert(sizeof(Cell) == 16, "a kept cell is 16 bytes");

  public:
    bool empty = true;  // no cell holds a value
    std::int32_t firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;

    static std::uint64_t cellKey(std::int32_t row, std::int32_t column) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
               static_cast<std::uint32_t>(column);
    }

    // The kept value at an absolute, 1-based place; nullopt when none is kept there.
    std::optional<CellValue> cell(std::int32_t row, std::int32_t column) const;
    // The same, for inspecting a sheet (tests): the first call makes every kept value into a
    // CellValue, and the pointers stay valid as long as this object.
    const CellValue* find(std::int32_t row, std::int32_t column) const;
    // How many cells are kept.
    std::size_t size() const { return values.size(); }

    // The kept cells in row then column order, visited as (cellKey(row, column), value) pairs
    // whose values are made as they are visited.
    class Values {
      public:
        class iterator {
          public:
            using value_type = std::pair<std::uint64_t, CellValue>;
            using difference_type = std::ptrdiff_t;
            using reference = value_type;
            using pointer = void;
            using iterator_category = std::input_iterator_tag;

            value_type operator*() const { return {cell_->key(), owner_->valueOf(*cell_)}; }
            iterator& operator++() {
                ++cell_;
                return *this;
            }
            bool operator==(const iterator& other) const { return cell_ == other.cell_; }
            bool operator!=(const iterator& other) const { return cell_ != other.cell_; }

          private:
            friend class Values;
            iterator(const Values* owner, const Cell* cell) : owner_(owner), cell_(cell) {}
            const Values* owner_;
            const Cell* cell_;
        };

        std::size_t size() const { return cells_.size(); }
        bool empty() const { return cells_.empty(); }
        iterator begin() const { return iterator(this, cells_.data()); }
        iterator end() const { return iterator(this, cells_.data() + cells_.size()); }

      private:
        friend class SheetCells;
        friend class SheetCellsBuilder;

        CellValue valueOf(const Cell& cell) const;
        const Cell* locate(std::int32_t row, std::int32_t column) const;

        std::vector<Cell> cells_;  // ordered by key
        // Where each row's cells start in cells_, from row firstRow_ to one past the last.
        std::vector<std::uint32_t> rowStarts_;
        std::int32_t firstRow_ = 0;
        std::u16string texts_;                 // the text of every Text and Error cell, end to end
        mutable std::vector<CellValue> made_;  // for find(), made on its first call
    };
    Values values;
};

// Collects cells as a reader meets them, in any order. The first column of the used range is
// known only at the end, but it can only move left: a cell is stored when its column, counted
// from the leftmost value cell so far, is a kept one, and the filter is applied again at the
// end. When the first column moves left past a cell that was dropped and that the moved count
// now keeps (rare: a value left of every earlier one, with kept columns that are not
// contiguous), missedCells() says so, and the reader reads the sheet again with the first
// column known. With leftmost columns that never happens.
class SheetCellsBuilder {
  public:
    explicit SheetCellsBuilder(std::int32_t keptColumns)
        : SheetCellsBuilder(KeptColumns::leftmost(keptColumns)) {}
    explicit SheetCellsBuilder(KeptColumns columns) : columns_(columns) {}
    // A second read, with the first column found by the first.
    SheetCellsBuilder(KeptColumns columns, std::int32_t firstColumn)
        : columns_(columns), anchor_(firstColumn) {}

    // Whether a value cell at `column` would be kept; readers use it to skip decoding.
    bool wouldKeep(std::int32_t column) const {
        if (anchor_ == kNoAnchor || column <= anchor_) return columns_.has(1);
        return columns_.has(column - anchor_ + 1);
    }
    // The same for a cell at `row`, which may be one of the heading rows kept whole.
    bool wouldKeep(std::int32_t row, std::int32_t column) const {
        return inHeadingRows(row) || wouldKeep(column);
    }
    // Records that a cell holds a value without storing it (wouldKeep said no).
    void extend(std::int32_t row, std::int32_t column) { place(row, column); }
    // Records a value cell; a later value for the same cell replaces the earlier one.
    void add(std::int32_t row, std::int32_t column, const CellValue& value);
    void addNumber(std::int32_t row, std::int32_t column, double number);
    void addBoolean(std::int32_t row, std::int32_t column, bool boolean);
    void addText(std::int32_t row, std::int32_t column, std::u16string_view text);
    void addError(std::int32_t row, std::int32_t column, std::u16string_view code);
    // A text from a table of strings: its `index` lets every cell that names the same entry
    // share one copy of the text.
    void addTableText(std::int32_t row, std::int32_t column, std::uint32_t index,
                      std::u16string_view text);

    // See the class comment; firstColumn() is then where the second read counts from.
    bool missedCells() const { return missed_; }
    std::int32_t firstColumn() const { return cells_.firstColumn; }

    SheetCells finish() &&;

  private:
    static constexpr std::int32_t kNoAnchor = INT32_MAX;

    // Grows the box to hold the cell; true when the cell is to be stored.
    bool place(std::int32_t row, std::int32_t column) {
        SheetCells& box = cells_;
        if (box.empty) {
            box.empty = false;
            box.firstRow = box.lastRow = row;
            box.firstColumn = box.lastColumn = column;
        } else {
            if (row < box.firstRow) box.firstRow = row;
            if (row > box.lastRow) box.lastRow = row;
            if (column < box.firstColumn) box.firstColumn = column;
            if (column > box.lastColumn) box.lastColumn = column;
        }
        if (column < anchor_) moveAnchor(column);
        if (inHeadingRows(row)) return true;
        const std::int32_t relative = column - anchor_ + 1;
        if (columns_.has(relative)) return true;
        if (relative <= 64) dropped_ |= std::uint64_t{1} << (relative - 1);
        return false;
    }
    // Whether `row` is one of the heading rows counted from the first row so far. That row
    // can only move up, so a cell that is a heading cell at the end was one when it came.
    bool inHeadingRows(std::int32_t row) const {
        const std::int32_t rows = columns_.headingRows();
        if (rows == 0) return false;
        return cells_.empty || row < cells_.firstRow ||
               static_cast<std::int64_t>(row) - cells_.firstRow < rows;
    }
    void moveAnchor(std::int32_t column);
    // A text cell kept at (row, column): in the naming row, a name that keeps its column.
    void noteName(std::int32_t row, std::int32_t column, std::u16string_view text);
    SheetCells::Cell& store(std::int32_t row, std::int32_t column, SheetCells::Kind kind);
    void storeText(std::int32_t row, std::int32_t column, SheetCells::Kind kind,
                   std::u16string_view text);
    std::uint32_t appendText(std::u16string_view text);

    KeptColumns columns_;
    // The column that kept columns count from: the leftmost value cell so far, or the first
    // column given for a second read.
    std::int32_t anchor_ = kNoAnchor;
    // Bit i set when a value cell i columns right of the anchor was dropped.
    std::uint64_t dropped_ = 0;
    bool missed_ = false;
    // A column was kept for its name, counted from the anchor as it stood then.
    bool named_ = false;
    bool ordered_ = true;  // every stored cell came after the one before it
    SheetCells cells_;
    // Where each table entry's text already is in the text buffer, plus one; 0 when not yet.
    std::vector<std::uint32_t> tableTextAt_;
};

}  // namespace cs
