#pragma once

#include <string>
#include <string_view>

#include "platform/path_separators.h"

namespace cs {

// The default name of the result beside the input: "<stem>-summary.xlsx" for attempt 1,
// "<stem>-summary-<attempt>.xlsx" after that; ".xlsm" for a macro workbook. The stem is the
// input's last name, found after the last of `separators`, without its extension.
std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled,
                              std::string_view separators = pathSeparators());

}  // namespace cs
