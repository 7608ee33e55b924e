#pragma once

#include "base/number_text.h"
#include "base/run_limits.h"
#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "run/host.h"

namespace cs {

// Adds the summary sheet after the last sheet and fills it: the heading row, then one row per
// group in table order with an empty row between groups of different sections; then shows the
// result. Column layout, with N levels: 1 number, 2 label, 3 section, 3 + j level j, N + 4
// members whose level is not listed, N + 5 critical value, N + 6 percentage. An overstressed
// member's value, and an overstressed group's critical value and percentage, are the text O/S.
// Rows, columns and section dimensions stay in the range of `limits`.
void writeSummary(Host& host, const LevelList& levels, const GroupTable& groups,
                  const NumberLocale& locale, const RunLimits& limits = RunLimits::standard());

}  // namespace cs
