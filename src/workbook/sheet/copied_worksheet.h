#pragma once

#include <cstdint>
#include <vector>

#include "base/cell_value.h"
#include "base/text.h"
#include "workbook/sheet/text_table.h"

namespace cs {

// A value cell of a worksheet copied into a new package (the sheets of an .xls). A text is named
// by its index in the workbook's table of texts, so that a text many cells hold is held, and
// written, once.
struct CopiedCell {
    std::int32_t row = 0;     // 1-based
    std::int32_t column = 0;  // 1-based
    CellValue::Kind kind = CellValue::Kind::Number;
    bool boolean = false;             // Boolean
    std::uint32_t text = 0;           // Text: an index into CopiedWorksheets::texts
    double number = 0;                // Number
    const char16_t* error = nullptr;  // Error: its text, such as u"#N/A", which outlives the cell
};

struct CopiedWorksheet {
    Text name;
    std::vector<CopiedCell> cells;  // in row then column order, one a place
};

// The worksheets of a workbook whose values go into a new package, and the table their texts
// index, borrowed from the workbook read: it must outlive this.
struct CopiedWorksheets {
    const TextTable* texts = nullptr;
    std::vector<CopiedWorksheet> sheets;
};

}  // namespace cs
