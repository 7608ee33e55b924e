#pragma once

#include <optional>
#include <string>

namespace cs {

// The result of a run as the host composed it at "show": the bytes of the new workbook, not
// yet saved, so that the run can still be abandoned without leaving a file.
struct ResultWorkbook {
    std::string bytes;
    bool macroEnabled = false;  // saved as .xlsm by default, as the input was one
    // What the user should know about the result beyond its path (what the conversion of a
    // legacy workbook left out); empty when nothing.
    std::string remark;
};

// Saves the result of the workbook at `inputPath` and returns the path it was saved to. To
// `outputPath` when given, which may replace a file but never the input; otherwise to the
// first free default name beside the input ("<stem>-summary.xlsx", then "-2", ...), never
// replacing an existing file, not even one that appears while the names are tried. The bytes
// are written and synced once, whichever name they get; a failure leaves nothing behind.
std::string saveResult(const ResultWorkbook& result, const std::string& inputPath,
                       const std::optional<std::string>& outputPath);

}  // namespace cs
