#pragma once

#include "base/run_limits.h"
#include "grouping/group_table.h"
#include "intake/element_table.h"

namespace cs {

// Orders the elements by section, then label, keeping reading order among equals (in place);
// gathers each run of equal labels into a group; orders the groups of each section by
// critical value, keeping label order among equals, with the overstressed groups (critical
// value O/S) last, in label order. A member or group past the limits' capacities (the 31st
// member or the 3334th group by default) is error 9. `byExactValue` (--units) orders by the
// exact critical values instead; `memberDetails` (--bars) keeps each member's section and detail
// (GroupRecord::memberDetails).
GroupTable orderAndGroup(ElementTable& elements, const RunLimits& limits = RunLimits::standard(),
                         bool byExactValue = false, bool memberDetails = false);

}  // namespace cs
