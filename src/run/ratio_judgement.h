#pragma once

#include <functional>
#include <vector>

#include "base/cell_value.h"
#include "base/notices.h"
#include "grouping/group_table.h"
#include "intake/section_tables.h"
#include "run/options/command_line.h"

namespace cs {

// What a run's steel ratios say of its reading, once the groups stand: each group's critical
// value as a percentage of its section (steel_ratios.h) under the run's options, and under the
// options the run's notices offer.
//
// - A ratio above 100 % is impossible, one above the code's greatest ratio (--code; 10 %
//   without one) implausible: a warning names the groups and the reading that would explain
//   them (the workbook's section tables, the sections' unit, the dimensions where they stand,
//   rectangles in place of circles read from names), with its options as the remedy.
// - The units warning's remedy names the section unit under which the ratios are plausible:
//   "--units --section-unit cm".
// - A notice's remedy that would give such ratios where the run has none is no longer offered
//   (its text says why).
//
// `valueUnit` is row 3 of the value column; `workbookTable` reads the workbook's section
// tables (empty when it has none or they cannot be read). The warning is returned; the notices
// already told are changed in place.
std::vector<Notice> judgeRatios(const GroupTable& groups, const CommandLine& options,
                                const CellValue& valueUnit,
                                const std::function<const SectionTable&()>& workbookTable,
                                Notices& told);

}  // namespace cs
