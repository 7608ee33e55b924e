#pragma once

#include <optional>

#include "run/options/command_line.h"
#include "schedule/column_schedule.h"

namespace cs {

// The rules the schedule is computed under: `code` (given, or read from the export's title) and
// the command line's --bars (of which a size must be at least the code's least bar,
// codeDetailing), --cover, --ties, --aggregate, --max-spacing, --lap and --least-bar.
// A --bars with no size of at least the least bar (--least-bar, else the code's) is error 13
// naming --bars, since no column could be scheduled.
ScheduleRules scheduleRules(const CommandLine& options, DesignCode code);

}  // namespace cs
