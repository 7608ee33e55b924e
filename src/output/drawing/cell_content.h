#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output/drawing/section_figure.h"
#include "schedule/column_schedule.h"

namespace cs {

// What one cell of the schedule shows: a band of a label (or one storey outside any band), or
// a storey where the type has no column.
struct CellContent {
    std::optional<SectionFigure> figure;
    // Section ("600X600"), bars ("18 Ø25"), their split ("5 × 6"), ties ("Ø10 @ 200, 2 × 2
    // legs"), each
    // once; "no fit" or "O/S" for a storey without bars.
    std::vector<std::string> texts;
    // The notes of the band's storeys, each once, in storey order: couplers, wall, a step, the
    // rule a "no fit" missed.
    std::vector<std::string> notes;
};

// The cell of storeys `first` to `last` (indices into `label.storeys`).
CellContent cellContent(const LabelSchedule& label, std::size_t first, std::size_t last,
                        const ScheduleRules& rules);

// A storey where the type has no column.
CellContent absentCell();

}  // namespace cs
