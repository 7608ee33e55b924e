#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "workbook/sheet/copied_worksheet.h"

namespace cs {

// The shared-string table of a new package, as a spreadsheet application writes it: each text
// that a cell of the copied sheets holds, once, in the order the cells first name them.
struct SharedStringsPart {
    std::string xml;  // empty when no cell holds a text
    // By index into the sheets' texts: the text's place in the table, or kNoSharedString.
    std::vector<std::uint32_t> index;
};

// The table of `sheets`. Its XML growing past `budget` bytes is error 1004 naming `place`.
SharedStringsPart sharedStringsPart(const CopiedWorksheets& sheets, std::uint64_t budget,
                                    const std::string& place);

}  // namespace cs
