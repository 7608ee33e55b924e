#pragma once

#include "base/notices.h"
#include "base/number_text.h"
#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "output/summary_options.h"
#include "run/host/host.h"

namespace cs {

// Adds the summary sheet after the last sheet and fills it: the heading row, then one row per
// group in table order with an empty row between groups of different sections; then shows the
// result. Column layout, with N levels: 1 number, 2 label, 3 section, 3 + j level j, N + 4
// members whose level is not listed, N + 5 critical value, N + 6 percentage. An overstressed
// member's value, and an overstressed group's critical value and percentage, are the text O/S.
// The sheet is formatted to read well (summary_format.h); `options` add to that, and what they
// have to tell goes to `notices`.
void writeSummary(Host& host, const LevelList& levels, const GroupTable& groups,
                  const NumberLocale& locale, const SummaryOptions& options = {},
                  Notices* notices = nullptr);

}  // namespace cs
