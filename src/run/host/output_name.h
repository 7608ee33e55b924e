#pragma once

#include <string>
#include <string_view>

#include "platform/files/path_separators.h"

namespace cs {

// The default name of the result beside the input: "<stem>-summary.xlsx" for attempt 1,
// "<stem>-summary-<attempt>.xlsx" after that; ".xlsm" for a macro workbook. The stem is the
// input's last name, found after the last of `separators`, without its extension.
std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled,
                              std::string_view separators = pathSeparators());

// A file named after the result at `resultPath` (the drawing beside it), for attempt 1, 2, ...:
// the result's path without its extension, then `suffix`, numbered before the suffix's own
// extension: "tower-summary.xlsx" and "-schedule.pdf" give "tower-summary-schedule.pdf", then
// "tower-summary-schedule-2.pdf".
std::string companionPath(const std::string& resultPath, const std::string& suffix, int attempt,
                          std::string_view separators = pathSeparators());

}  // namespace cs
