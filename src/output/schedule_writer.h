#pragma once

#include "base/notices.h"
#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "output/summary_options.h"
#include "run/host.h"
#include "schedule/bar_arrangement.h"

namespace cs {

// What the schedule chooses from and how it reads the values.
struct ScheduleOptions {
    BarSet bars;
    DesignCode code = DesignCode::None;
    Detailing detailing;
    // The summary's options: how its sections are read (--dimensions-anywhere, --circles,
    // --sections workbook), its range, and with --units the values' and sections' units, both
    // converted to mm² and mm for the choice. Without --units the values are the integers read,
    // in mm², and the sections in mm.
    SummaryOptions summary;
};

// The fill of a "no fit" cell: the red of --limits.
inline constexpr std::uint32_t kNoFitFill = 0xFF5050;

// Adds the sheet "Schedule" after the last sheet (the summary) and fills it: the summary's
// rows, its number, label and section columns and its storey columns, each member's cell the
// arrangement chosen for its value (chooseBars: "8 Ø20", "8 #8"); then BARS (the arrangement
// for the critical value), PROVIDED (its area in the value's unit, rounded to its places, the
// unit named in the heading with --units), PROVIDED % (of the gross
// area, two places) and PROVIDED / REQUIRED (two places), the three as numbers. O/S stays O/S;
// a value no arrangement is allowed for reads "no fit", filled red, and one remark in
// `notices` names those columns. The result is not shown.
void writeSchedule(Host& host, const LevelList& levels, const GroupTable& groups,
                   const ScheduleOptions& options, Notices* notices = nullptr);

}  // namespace cs
