#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cs::test {

// A workbook as openpyxl reads it (tests/support/read_workbook.py): an account of our output
// that does not depend on our own reader. Texts are UTF-8.
struct IndependentCell {
    std::string ref;       // "A1"
    char type = 'n';       // n number, s text, b truth value, e error value, d date
    double number = 0;     // n
    bool boolean = false;  // b
    std::string text;      // s, e (its code, "#N/A"), d (ISO form)
    // Column A cells only: the horizontal alignment ("center", ...) or none.
    std::optional<std::string> horizontalAlignment;
    bool bold = false;
    std::optional<std::string> fill;  // a solid fill's colour, "FFRRGGBB"
    std::string numberFormat;         // "General", "0.00"
};

// How a sheet is shown and printed.
struct IndependentLayout {
    std::optional<std::string> frozen;       // the top-left cell of the frozen pane
    std::optional<std::string> orientation;  // "landscape", "portrait"
    bool fitToPage = false;
    std::optional<int> fitToWidth, fitToHeight;
    std::optional<std::string> printTitleRows;     // "$1:$1"
    std::optional<std::string> printTitleColumns;  // "$A:$C"
    // The odd pages' header and footer, by section (left, centre, right): "&F", "page &P of &N".
    std::optional<std::string> header[3], footer[3];
    bool gridLines = false;                // the cell grid is printed
    std::map<std::string, double> widths;  // by column letters, for columns given a width
};

struct IndependentSheet {
    std::string title;
    bool worksheet = true;                        // false for a chart sheet
    bool selected = false;                        // its tab is selected
    std::optional<std::string> columnAAlignment;  // the format of column A itself
    std::vector<IndependentCell> cells;           // the cells that hold a value, in row order
    IndependentLayout layout;
    std::vector<std::string> merged;  // the merged ranges ("D2:F2"), sorted

    const IndependentCell* find(const std::string& ref) const;
};

struct IndependentWorkbook {
    std::string activeSheet;
    std::vector<IndependentSheet> sheets;

    std::vector<std::string> sheetTitles() const;
    const IndependentSheet* sheet(const std::string& title) const;
};

// Runs read_workbook.py with /usr/bin/python3 on `path`; throws std::runtime_error when openpyxl
// cannot read the file or its account cannot be parsed.
IndependentWorkbook readWithOpenpyxl(const std::string& path);

// The account itself, for parsing tests and for messages.
IndependentWorkbook parseWorkbookAccount(const std::string& json);

}  // namespace cs::test
