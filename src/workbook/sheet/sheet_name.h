#pragma once

#include <string>
#include <vector>

#include "base/text.h"

namespace cs {

// The longest sheet name the spreadsheet accepts, in UTF-16 code units.
inline constexpr std::size_t kMaxSheetNameLength = 31;

// Whether two sheet names are the same name to the spreadsheet, which ignores letter case.
bool sameSheetName(const Text& a, const Text& b);

// `wanted` when no name in `existing` is the same name, else the first free of "wanted (2)",
// "wanted (3)", ... as the spreadsheet names copies, `wanted` shortened where the suffix would
// not fit. A name the spreadsheet refuses (empty, too long, one of : \ / ? * [ ], an apostrophe
// at either end, the reserved "History") is error 1004 naming `place`.
Text uniqueSheetName(const Text& wanted, const std::vector<Text>& existing,
                     const std::string& place);

}  // namespace cs
