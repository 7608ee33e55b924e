#pragma once

#include "base/cell_value.h"
#include "base/run_limits.h"
#include "run/options/command_line.h"
#include "schedule/design_code.h"
#include "summary/summary_options.h"

namespace cs {

// --units: the unit that row 3 gives the value column (`valueUnit`; mm² when it gives none it
// knows), and the sections' unit that --section-unit gives or that goes with it.
SummaryUnits summaryUnits(const CellValue& valueUnit, const CommandLine& options);

// How the summary reads its sections and marks its percentages under these options: the
// dimensions anywhere, the circles' prefixes, the fills of --limits (or of `code`'s ratios
// without it) and the range of `limits`. The units and the workbook's sections are the
// caller's to add, as only it has read them.
SummaryOptions summaryOptions(const CommandLine& options, const RunLimits& limits, DesignCode code);

}  // namespace cs
