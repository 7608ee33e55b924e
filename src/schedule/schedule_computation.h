#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/column_schedule.h"
#include "schedule/stack_demand.h"

namespace cs {

// The whole schedule: each label's storeys in stacks (consecutive storeys in one section), each
// stack one layout whose bar sizes never grow going up, the storeys' ties, laps and notes.
//
// - A storey that is overstressed, or that no arrangement fits (its note says which rule), is
//   in no stack and breaks the stack it stands in; a layout that serves the storey asking most
//   serves every other storey of its section, so no stack needs splitting otherwise.
// - A stack's steel is weighted by the storeys' heights when every storey of it has one, else
//   each storey weighs the same (stack_layout.h gives the choice).
// - The first storey of a section over another has its step (none where no face moves); a
//   storey with bars says it in its note. Sections are taken as standing on one axis, so a face
//   moves by half the difference of the dimensions.
// - Bands cover every storey: a stack's consecutive storeys with the same bar size, and each
//   storey outside a stack alone. Storeys of a band can differ in their ties (shear) and their
//   required area.
ColumnSchedule computeSchedule(const std::vector<LabelDemand>& labels, const ScheduleRules& rules);

// One label's schedule, as computeSchedule gives it.
LabelSchedule computeLabelSchedule(const LabelDemand& label, const ScheduleRules& rules);

// The remark that names the labels with a "no fit" and why (the note of each one's first), the
// first 20 by name and the rest counted; nothing when every storey has its bars or is O/S.
std::optional<std::string> noFitRemark(const ColumnSchedule& schedule);

}  // namespace cs
