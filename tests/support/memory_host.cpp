/*
 * Stands in for a workbook by answering reads from maps the test fills and logging what is asked
 * of it. Sheet cells are keyed by row and then column, so walking a map goes through a sheet row
 * by row.
 */
#include "support/memory_host.h"

#include <algorithm>

namespace cs::test {

// The range only grows: setting row 7, column 11 on an empty host makes it at least 7 by 11. An
// empty value grows it too.
void MemoryHost::set(std::int32_t row, std::int32_t column, CellValue value) {
    input[{row, column}] = std::move(value);
    if (row > range.rowCount) range.rowCount = row;
    if (column > range.columnCount) range.columnCount = column;
}

CellValue MemoryHost::readCell(std::int32_t row, std::int32_t column) const {
    // Recorded before the lookup, so reads of cells that hold nothing are logged as well.
    reads.push_back({row, column});
    auto it = input.find({row, column});
    return it == input.end() ? CellValue() : it->second;
}

CellValue MemoryHost::firstCell(std::int32_t number) const {
    auto it = firstCells.find(number);
    if (it != firstCells.end()) return it->second;
    auto sheet = otherSheets.find(number);
    if (sheet == otherSheets.end()) return CellValue();
    auto a1 = sheet->second.find({1, 1});
    return a1 == sheet->second.end() ? CellValue() : a1->second;
}

void MemoryHost::visitSheetCells(std::int32_t number, std::int32_t headingRows,
                                 const std::vector<std::int32_t>& columns,
                                 const CellVisitor& visit) const {
    visitedSheets.push_back(number);
    auto sheet = otherSheets.find(number);
    if (sheet == otherSheets.end()) return;
    for (const auto& [where, value] : sheet->second) {
        // With headingRows 3, row 2 is passed on in every column, but row 4 only in the listed
        // columns. Empty values are held back in both cases.
        const bool kept = where.first <= headingRows ||
                          std::find(columns.begin(), columns.end(), where.second) != columns.end();
        if (kept && value.kind != CellValue::Kind::Empty) visit(where.first, where.second, value);
    }
}

std::string MemoryHost::cellPlace(std::int32_t row, std::int32_t column) const {
    return "cell R" + std::to_string(row) + "C" + std::to_string(column);
}

std::string MemoryHost::rowsPlace(std::int32_t first, std::int32_t last) const {
    if (first == last) return "row " + std::to_string(first);
    return "rows " + std::to_string(first) + " to " + std::to_string(last);
}

std::map<std::pair<std::int32_t, std::int32_t>, CellValue> MemoryHost::summary() const {
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> out;
    // Writes are replayed in order, so a later one replaces an earlier one at the same place.
    for (const auto& [where, value] : writes) out[where] = value;
    return out;
}

}  // namespace cs::test
