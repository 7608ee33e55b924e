#pragma once

#include "base/number_text.h"
#include "grouping/group_table.h"
#include "intake/level_list.h"
#include "run/host/host_reading.h"
#include "summary/summary_model.h"
#include "summary/summary_options.h"

namespace cs {

// The summary of these groups, one row per group in table order from row 2 with an empty row
// between groups of different sections: each group's section read as `options` read it, its
// members' values in their storey columns, its critical value and that value's percentage of
// the section area, and with --limits the fills and their remark (summary_model.h). An
// overstressed member's value, and an overstressed group's critical value and percentage, are
// the text O/S. A percentage that cannot be worked out fails naming its group, with the hints
// of the options that might read its section (percentage_hints.h); `host` is only read, for
// the workbook's section tables that hint at one.
SummaryModel computeSummary(const HostReading& host, const LevelList& levels,
                            const GroupTable& groups, const NumberLocale& locale,
                            const SummaryOptions& options = {});

}  // namespace cs
