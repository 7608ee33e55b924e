#pragma once

#include <optional>
#include <string>

#include "base/notices.h"
#include "base/value_range.h"
#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "output/summary_options.h"
#include "run/host/host.h"
#include "schedule/column_schedule.h"

namespace cs {

// How the Schedule sheet shows what was computed.
struct ScheduleSheetOptions {
    // With --units the values' unit: PROVIDED in it, rounded to its places, named in its
    // heading. Without, mm² and whole numbers.
    std::optional<SummaryUnits> units;
    ValueRange range = k16BitRange;  // the summary's
    // Where the code came from, for the legend: "--code", "the export's title".
    std::string codeSource;
};

// The fill of a "no fit" cell: the red of --limits.
inline constexpr std::uint32_t kNoFitFill = 0xFF5050;

// Adds the sheet "Schedule" after the last sheet (the summary) and writes `schedule` (computed
// from these groups, one label a group, in their order) on it; it chooses nothing. The summary's
// rows, its number, label and section columns and its storey columns; each band (storeys of one
// stack with the same bars) one cell merged across its storey columns ("8 Ø20"), O/S, or "no
// fit" filled red. Then, for the storey of the group's critical value: BARS, PROVIDED, PROVIDED
// %, PROVIDED / REQUIRED (numbers), PER FACE, SPACING, AT LAP %, LAP, TIES; and NOTE, every
// storey's notes. A legend under the table says the rules and what each heading means. One
// remark in `notices` names the labels with a no fit and why. The result is not shown.
void writeSchedule(Host& host, const LevelList& levels, const GroupTable& groups,
                   const ColumnSchedule& schedule, const ScheduleSheetOptions& options,
                   Notices* notices = nullptr);

}  // namespace cs
