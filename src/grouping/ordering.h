#pragma once

#include "base/run_limits.h"
#include "grouping/group_table.h"
#include "intake/element_table.h"

namespace cs {

// What the options ask of the grouping beyond the default.
struct GroupingOptions {
    // --units: the groups ordered by their exact critical values.
    bool byExactValue = false;
    // --split-sections: a group ends where its section changes too, so that a label in two
    // sections is a group in each.
    bool splitSections = false;
};

// Orders the elements by section, then label, keeping reading order among equals (in place);
// gathers each run of equal labels into a group; orders the groups of each section by
// critical value, keeping label order among equals, with the overstressed groups (critical
// value O/S) last, in label order. A member or group past the limits' capacities (the 31st
// member or the 3334th group by default) is error 9.
GroupTable orderAndGroup(ElementTable& elements, const RunLimits& limits = RunLimits::standard(),
                         const GroupingOptions& options = GroupingOptions());

}  // namespace cs
