#pragma once

#include <string>

#include "base/value_range.h"
#include "run/host/host_writing.h"
#include "schedule/column_schedule.h"
#include "summary/summary_model.h"

namespace cs {

// How the Schedule sheet shows what was computed.
struct ScheduleSheetOptions {
    ValueRange range = k16BitRange;  // the summary's
    // Where the code came from, for the legend: "--code", "the export's title".
    std::string codeSource;
};

// The fill of a "no fit" cell: the red of --limits.
inline constexpr std::uint32_t kNoFitFill = 0xFF5050;

// Adds the sheet "Schedule" after the last sheet (the summary) and writes `schedule` (computed
// from the summary's groups, one label a group, in their order) on it; it chooses nothing. The
// summary's rows where the summary places them, its number, label and section columns and its
// storey columns; each band (storeys of one stack with the same bars) one cell merged across its
// storey columns ("8 Ø20"), O/S, or "no fit" filled red. Then, for the storey of the group's
// critical value (the summary's critical storey): BARS, PROVIDED, PROVIDED %, PROVIDED /
// REQUIRED (numbers), PER FACE, SPACING, AT LAP %, LAP, TIES; and NOTE, every storey's notes.
// PROVIDED is in the summary's value unit with --units, rounded to its places and named in its
// heading; without, in whole mm². A legend under the table says the rules and what each heading
// means. The result is not shown.
void writeSchedule(HostWriting& host, const SummaryModel& summary, const ColumnSchedule& schedule,
                   const ScheduleSheetOptions& options);

}  // namespace cs
