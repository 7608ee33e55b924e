#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cs {

// A file saved beside the result and named after it (the drawing of the schedule): the
// result's path without its extension, then `suffix`.
struct CompanionFile {
    std::string suffix;  // "-schedule.pdf"
    std::string bytes;
};

// The result of a run as the host composed it at "show": the bytes of the new workbook, not
// yet saved, so that the run can still be abandoned without leaving a file.
struct ResultWorkbook {
    std::string bytes;
    bool macroEnabled = false;  // saved as .xlsm by default, as the input was one
    // What the user should know about the result beyond its path (what the conversion of a
    // legacy workbook left out); empty when nothing.
    std::string remark;
    std::vector<CompanionFile> companions;  // in the order they are saved and printed
};

// Where the result and its companions were saved.
struct SavedResult {
    std::string workbook;
    std::vector<std::string> companions;  // as ResultWorkbook::companions
};

// Saves the result of the workbook at `inputPath` and returns the paths it was saved to. To
// `outputPath` when given, which may replace a file but never the input; otherwise to the
// first free default name beside the input ("<stem>-summary.xlsx", then "-2", ...), never
// replacing an existing file, not even one that appears while the names are tried. Each
// companion is named after the path the result got ("<stem>-summary-schedule.pdf"), by the same
// rule: beside --output it may replace a file, beside a default name it takes the first free
// one ("...-schedule-2.pdf"). Every file is written and synced once, to a temporary name, before
// any is moved into place, so that a failure to write one leaves no file at all.
SavedResult saveResult(const ResultWorkbook& result, const std::string& inputPath,
                       const std::optional<std::string>& outputPath);

}  // namespace cs
