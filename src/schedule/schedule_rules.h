#pragma once

#include <optional>

#include "run/command_line.h"
#include "schedule/column_schedule.h"

namespace cs {

// The least bar diameter in mm the code allows in a column: IS 456 and BS 8110 12 mm, EC2 8 mm
// (its recommended value); none under ACI 318 or without a code.
std::optional<double> codeLeastBarMm(DesignCode code);

// The rules the schedule is computed under: `code` (given, or read from the export's title) and
// the command line's --bars, --cover, --ties, --aggregate, --max-spacing, --lap and --least-bar.
// A --bars with no size of at least the least bar (--least-bar, else the code's) is error 13
// naming --bars, since no column could be scheduled.
ScheduleRules scheduleRules(const CommandLine& options, DesignCode code);

}  // namespace cs
