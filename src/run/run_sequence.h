#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/notices.h"
#include "base/number_text.h"
#include "run/host/host.h"
#include "run/options/command_line.h"

namespace cs {

enum class RunOutcome { Summarised, Cancelled };

// The whole run, each stage once and in order: choose the workbook (the empty text is a
// cancel, and then no host is started), start the host, open the workbook, take sheet 1 (or
// the --sheet) and its used range, read the elements, build the level list, order and group,
// write the summary and show it. Any failure propagates as a Failure and nothing more is done;
// reading sheet 1, a failure carries the hint of a later sheet that holds the column design
// table (table_sheet_hint.h). `options` are the command line's choices for real exports (none
// by default); what the run has to tell besides its result goes to `notices`.
RunOutcome runSequence(const std::function<std::string()>& chooseWorkbook,
                       const std::function<std::unique_ptr<Host>()>& startHost,
                       const NumberLocale& locale, const CommandLine& options = CommandLine(),
                       Notices* notices = nullptr);

}  // namespace cs
