#pragma once

#include <memory>
#include <vector>

#include "grouping/group_table.h"
#include "grouping/section_shape.h"
#include "intake/level_list.h"
#include "intake/schedule_field_units.h"
#include "schedule/stack_demand.h"
#include "summary/summary_options.h"

namespace cs {

// The section of a SectionShape in mm, as the schedule takes it: read from the text in the
// sections' unit `mmPerTextUnit`, from the workbook's definitions in mm.
ColumnShape columnShapeOf(const SectionShape& shape, double mmPerTextUnit);

// Builds each group's demand (as buildLabelDemands does) one group at a time, each distinct
// section read once; one builder a thread.
class LabelDemandBuilder {
  public:
    LabelDemandBuilder(const LevelList& levels, const ElementTable& elements,
                       const SummaryOptions& summary, const ScheduleFieldUnits& fieldUnits);
    ~LabelDemandBuilder();
    LabelDemandBuilder(const LabelDemandBuilder&) = delete;
    LabelDemandBuilder& operator=(const LabelDemandBuilder&) = delete;

    // `group`'s demand into `label`, whose storeys are replaced (their room is kept, so that a
    // label can be built into the same one after another).
    void build(const GroupRecord& group, LabelDemand& label);

  private:
    class Parts;
    std::unique_ptr<Parts> parts_;
};

// What each group of the summary asks of its bars: one LabelDemand a group, in the summary's row
// order, its members bottom storey first (the summary's storey column order, members of one
// column in their order). Each member stands in its own section (its element's in `elements`, the
// table as orderAndGroup sorted it, where the table holds the members' details, read with --bars;
// else the group's) read as the summary reads it (--dimensions-anywhere, --circles, --sections
// workbook, a failure naming the group); values, sections, heights and shear reinforcement are
// converted to mm² and mm (with --units from their units, without as the integers read in mm²
// and the sections in mm; `fieldUnits` for the heights and the shear reinforcement).
std::vector<LabelDemand> buildLabelDemands(const LevelList& levels, const GroupTable& groups,
                                           const ElementTable& elements,
                                           const SummaryOptions& summary,
                                           const ScheduleFieldUnits& fieldUnits);

}  // namespace cs
