#include "workbook/sheet/cell_reference.h"

#include "workbook/limits.h"

namespace cs {

std::optional<std::int32_t> parseRowNumber(std::string_view text) {
    if (text.empty() || text.size() > 7 || text[0] == '0') return std::nullopt;
    std::int32_t row = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        row = row * 10 + (c - '0');
    }
    if (row > kMaxRow) return std::nullopt;
    return row;
}

std::optional<CellReference> parseCellReference(std::string_view text) {
    std::size_t i = 0;
    std::int32_t column = 0;
    // Three letters reach XFD; more cannot be inside the grid.
    while (i < text.size() && i < 4) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + (c - 'A' + 1);
        ++i;
    }
    if (i == 0 || column > kMaxColumn) return std::nullopt;
    std::optional<std::int32_t> row = parseRowNumber(text.substr(i));
    if (!row) return std::nullopt;
    return CellReference{*row, column};
}

std::string columnName(std::int32_t column) {
    if (column < 1 || column > kMaxColumn) return "[" + std::to_string(column) + "]";
    std::string letters;
    while (column > 0) {
        int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

std::string cellName(std::int32_t row, std::int32_t column) {
    return columnName(column) + std::to_string(row);
}

}  // namespace cs
