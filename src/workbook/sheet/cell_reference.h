#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// A cell's place on the grid, 1-based: "K7" is row 7, column 11.
struct CellReference {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// Parses an A1-style reference ("K7", "XFD1048576"; letters in either case). Anything else,
// including a row or column outside the grid, gives nullopt.
std::optional<CellReference> parseCellReference(std::string_view text);
// Parses a row number (1 to kMaxRow); anything else gives nullopt.
std::optional<std::int32_t> parseRowNumber(std::string_view text);

// "K" for column 11; columns outside the grid give their number in brackets.
std::string columnName(std::int32_t column);
// "K7" for row 7, column 11.
std::string cellName(std::int32_t row, std::int32_t column);

}  // namespace cs
