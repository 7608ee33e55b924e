#include "workbook/sheet/sheet_cells.h"

#include <algorithm>

#include "base/failure.h"

namespace cs {

KeptColumns KeptColumns::leftmost(std::int32_t count) {
    KeptColumns columns;
    if (count <= 0) return columns;
    columns.last_ = count;
    columns.mask_ = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    return columns;
}

KeptColumns KeptColumns::only(const std::vector<std::int32_t>& list) {
    KeptColumns columns;
    for (std::int32_t column : list) {
        if (column < 1 || column > 64) continue;
        columns.mask_ |= std::uint64_t{1} << (column - 1);
        columns.last_ = std::max(columns.last_, column);
    }
    return columns;
}

CellValue SheetCells::Values::valueOf(const Cell& cell) const {
    switch (cell.kind) {
        case Kind::Empty:
            break;
        case Kind::Number:
            return CellValue::makeNumber(cell.number);
        case Kind::Boolean:
            return CellValue::makeBoolean(cell.boolean);
        case Kind::Text:
            return CellValue::makeText(texts_.substr(cell.text.offset, cell.text.length));
        case Kind::Error:
            return CellValue::makeError(texts_.substr(cell.text.offset, cell.text.length));
    }
    return CellValue();
}

const SheetCells::Cell* SheetCells::Values::locate(std::int32_t row, std::int32_t column) const {
    const std::int64_t index = std::int64_t{row} - firstRow_;
    if (index < 0 || index + 1 >= static_cast<std::int64_t>(rowStarts_.size())) return nullptr;
    const Cell* begin = cells_.data() + rowStarts_[static_cast<std::size_t>(index)];
    const Cell* end = cells_.data() + rowStarts_[static_cast<std::size_t>(index) + 1];
    const Cell* it = std::lower_bound(
        begin, end, column, [](const Cell& cell, std::int32_t c) { return cell.column < c; });
    return it != end && it->column == column ? it : nullptr;
}

std::optional<CellValue> SheetCells::cell(std::int32_t row, std::int32_t column) const {
    const Cell* found = values.locate(row, column);
    if (found == nullptr) return std::nullopt;
    return values.valueOf(*found);
}

const CellValue* SheetCells::find(std::int32_t row, std::int32_t column) const {
    const Cell* found = values.locate(row, column);
    if (found == nullptr) return nullptr;
    std::vector<CellValue>& made = values.made_;
    if (made.size() != values.cells_.size()) {
        made.clear();
        made.reserve(values.cells_.size());
        for (const Cell& cell : values.cells_) made.push_back(values.valueOf(cell));
    }
    return &made[static_cast<std::size_t>(found - values.cells_.data())];
}

void SheetCellsBuilder::moveAnchor(std::int32_t column) {
    if (anchor_ != kNoAnchor) {
        // Every column counted so far moves `shift` to the right.
        const std::int32_t shift = anchor_ - column;
        dropped_ = shift < 64 ? dropped_ << shift : 0;
        if ((dropped_ & columns_.mask()) != 0) missed_ = true;
        // A column kept for its name was counted from the old anchor: read again, counting
        // from the first column, so that the name finds its column there.
        if (named_) missed_ = true;
    }
    anchor_ = column;
}

void SheetCellsBuilder::noteName(std::int32_t row, std::int32_t column, std::u16string_view text) {
    const std::int32_t naming = columns_.namingRow();
    if (naming == 0 || static_cast<std::int64_t>(row) - cells_.firstRow + 1 != naming) return;
    const std::int32_t relative = column - anchor_ + 1;
    if (relative < 1 || columns_.has(relative) || !columns_.namesColumn(text)) return;
    // Rows come in order, so the column's cells below its name are all still to come.
    columns_.keep(relative);
    named_ = true;
}

SheetCells::Cell& SheetCellsBuilder::store(std::int32_t row, std::int32_t column,
                                           SheetCells::Kind kind) {
    std::vector<SheetCells::Cell>& cells = cells_.values.cells_;
    const std::uint64_t key = SheetCells::cellKey(row, column);
    if (!cells.empty() && cells.back().key() >= key) ordered_ = false;
    SheetCells::Cell& cell = cells.emplace_back();
    cell.row = static_cast<std::uint32_t>(row);
    cell.column = static_cast<std::uint16_t>(column);
    cell.kind = kind;
    cell.boolean = false;
    cell.number = 0;
    return cell;
}

std::uint32_t SheetCellsBuilder::appendText(std::u16string_view text) {
    std::u16string& texts = cells_.values.texts_;
    // Offsets are 32-bit, and table entries are found by offset plus one.
    if (text.size() >= UINT32_MAX - texts.size()) {
        throw Failure(ErrorNumber::WorkbookCannotBeOpened,
                      "a sheet holds more text than the reader can keep");
    }
    const auto offset = static_cast<std::uint32_t>(texts.size());
    texts.append(text);
    return offset;
}

void SheetCellsBuilder::storeText(std::int32_t row, std::int32_t column, SheetCells::Kind kind,
                                  std::u16string_view text) {
    const std::uint32_t offset = appendText(text);
    SheetCells::Cell& cell = store(row, column, kind);
    cell.text.offset = offset;
    cell.text.length = static_cast<std::uint32_t>(text.size());
}

void SheetCellsBuilder::add(std::int32_t row, std::int32_t column, const CellValue& value) {
    switch (value.kind) {
        case CellValue::Kind::Empty:
            if (place(row, column)) store(row, column, SheetCells::Kind::Empty);
            break;
        case CellValue::Kind::Number:
            addNumber(row, column, value.number);
            break;
        case CellValue::Kind::Boolean:
            addBoolean(row, column, value.boolean);
            break;
        case CellValue::Kind::Text:
            addText(row, column, value.text);
            break;
        case CellValue::Kind::Error:
            addError(row, column, value.text);
            break;
    }
}

void SheetCellsBuilder::addNumber(std::int32_t row, std::int32_t column, double number) {
    if (place(row, column)) store(row, column, SheetCells::Kind::Number).number = number;
}

void SheetCellsBuilder::addBoolean(std::int32_t row, std::int32_t column, bool boolean) {
    if (place(row, column)) store(row, column, SheetCells::Kind::Boolean).boolean = boolean;
}

void SheetCellsBuilder::addText(std::int32_t row, std::int32_t column, std::u16string_view text) {
    if (!place(row, column)) return;
    storeText(row, column, SheetCells::Kind::Text, text);
    noteName(row, column, text);
}

void SheetCellsBuilder::addError(std::int32_t row, std::int32_t column, std::u16string_view code) {
    if (place(row, column)) storeText(row, column, SheetCells::Kind::Error, code);
}

void SheetCellsBuilder::addTableText(std::int32_t row, std::int32_t column, std::uint32_t index,
                                     std::u16string_view text) {
    if (!place(row, column)) return;
    if (index >= tableTextAt_.size()) tableTextAt_.resize(std::size_t{index} + 1, 0);
    std::uint32_t& at = tableTextAt_[index];
    if (at == 0) at = appendText(text) + 1;
    SheetCells::Cell& cell = store(row, column, SheetCells::Kind::Text);
    cell.text.offset = at - 1;
    cell.text.length = static_cast<std::uint32_t>(text.size());
    noteName(row, column, text);
}

SheetCells SheetCellsBuilder::finish() && {
    SheetCells out = std::move(cells_);
    std::vector<SheetCells::Cell>& cells = out.values.cells_;
    if (out.empty) return out;
    // The first column is final now: drop what falls outside the kept columns counted from it.
    const std::int32_t first = out.firstColumn;
    const std::int64_t headingEnd = std::int64_t{out.firstRow} + columns_.headingRows();
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [&](const SheetCells::Cell& cell) {
                                   return cell.row >= headingEnd &&
                                          !columns_.has(cell.column - first + 1);
                               }),
                cells.end());
    if (!ordered_) {
        auto byKey = [](const SheetCells::Cell& a, const SheetCells::Cell& b) {
            return a.key() < b.key();
        };
        std::stable_sort(cells.begin(), cells.end(), byKey);
        // Of cells at the same place, the one read last holds.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i + 1 < cells.size() && cells[i + 1].key() == cells[i].key()) continue;
            cells[kept++] = cells[i];
        }
        cells.resize(kept);
    }
    // The run reads the cells it needs row by row.
    SheetCells::Values& values = out.values;
    values.firstRow_ = out.firstRow;
    values.rowStarts_.assign(static_cast<std::size_t>(out.lastRow - out.firstRow) + 2, 0);
    for (const SheetCells::Cell& cell : cells) {
        ++values.rowStarts_[cell.row - static_cast<std::uint32_t>(out.firstRow) + 1];
    }
    for (std::size_t i = 1; i < values.rowStarts_.size(); ++i) {
        values.rowStarts_[i] += values.rowStarts_[i - 1];
    }
    return out;
}

}  // namespace cs
