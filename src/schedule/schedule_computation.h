#pragma once

#include <vector>

#include "schedule/column_schedule.h"
#include "schedule/stack_demand.h"

namespace cs {

// The whole schedule: each label's storeys in stacks (consecutive storeys in one section), each
// stack one layout whose bar sizes never grow going up, the storeys' ties, laps and notes.
ColumnSchedule computeSchedule(const std::vector<LabelDemand>& labels, const ScheduleRules& rules);

}  // namespace cs
