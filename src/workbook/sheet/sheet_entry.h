#pragma once

#include <string>

#include "base/text.h"

namespace cs {

// One entry of a workbook's sheet list, in tab order; both formats' readers fill it.
struct SheetEntry {
    enum class Kind { Worksheet, Chartsheet, Dialogsheet, Macrosheet, Other };

    Text name;
    std::string relationshipId;
    std::string partName;  // resolved through the workbook's relationships
    Kind kind = Kind::Worksheet;
};

}  // namespace cs
