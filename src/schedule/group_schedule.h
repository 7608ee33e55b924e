#pragma once

#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "intake/schedule_field_units.h"
#include "schedule/column_schedule.h"
#include "summary/summary_options.h"

namespace cs {

// The schedule of the summary's groups: computeSchedule over buildLabelDemands, each group's
// demand built and computed in turn (so that no demand outlives its label), the groups of a
// large summary in parts on threads of their own. A failure is the one buildLabelDemands
// would throw: of the first group, in summary order, whose demand cannot be built.
ColumnSchedule computeGroupSchedule(const LevelList& levels, const GroupTable& groups,
                                    const ElementTable& elements, const SummaryOptions& summary,
                                    const ScheduleFieldUnits& fieldUnits,
                                    const ScheduleRules& rules);

}  // namespace cs
