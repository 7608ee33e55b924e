#pragma once

#include <string>

namespace cs {

// The default name of the result beside the input: "<stem>-summary.xlsx" for attempt 1,
// "<stem>-summary-<attempt>.xlsx" after that; ".xlsm" for a macro workbook.
std::string defaultOutputPath(const std::string& inputPath, int attempt, bool macroEnabled);

}  // namespace cs
