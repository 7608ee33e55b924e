#pragma once

#include "run/host/host_writing.h"
#include "summary/summary_model.h"

namespace cs {

// How the summary sheet is shown, beyond its cells.
struct SummarySheetOptions {
    // --bars: the page header and footer on the printed summary, and no showing of the result
    // yet, since the schedule follows.
    bool pageHeader = false;
    bool show = true;
};

// Adds the summary sheet after the last sheet and writes the computed summary on it
// (summary_computation.h): the heading row, each group's row where the model places it, the
// fills of --limits; it decides nothing. The sheet is formatted to read well
// (summary_format.h); then the result is shown unless `options` say otherwise.
void writeSummary(HostWriting& host, const SummaryModel& summary,
                  const SummarySheetOptions& options = {});

}  // namespace cs
