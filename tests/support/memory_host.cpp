#include "support/memory_host.h"

namespace cs::test {

void MemoryHost::set(std::int32_t row, std::int32_t column, CellValue value) {
    input[{row, column}] = std::move(value);
    if (row > range.rowCount) range.rowCount = row;
    if (column > range.columnCount) range.columnCount = column;
}

CellValue MemoryHost::readCell(std::int32_t row, std::int32_t column) const {
    reads.push_back({row, column});
    auto it = input.find({row, column});
    return it == input.end() ? CellValue() : it->second;
}

CellValue MemoryHost::firstCell(std::int32_t number) const {
    auto it = firstCells.find(number);
    return it == firstCells.end() ? CellValue() : it->second;
}

std::string MemoryHost::cellPlace(std::int32_t row, std::int32_t column) const {
    return "cell R" + std::to_string(row) + "C" + std::to_string(column);
}

std::map<std::pair<std::int32_t, std::int32_t>, CellValue> MemoryHost::summary() const {
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> out;
    for (const auto& [where, value] : writes) out[where] = value;
    return out;
}

}  // namespace cs::test
