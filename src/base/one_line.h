#pragma once

#include <string>

namespace cs {

// A UTF-8 text as one line of a report: each control character (U+0000 to U+001F, U+007F to
// U+009F) and each line or paragraph separator (U+2028, U+2029) shown as an escape (\n, \r,
// \t, \x1B, \u0085, \u2028), so that a text read from a workbook can neither break the report
// into lines nor move the terminal's cursor. Every other character, a backslash included (paths
// on Windows hold them), stays as it is.
std::string onOneLine(const std::string& utf8);

}  // namespace cs
