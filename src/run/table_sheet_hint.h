#pragma once

#include <optional>
#include <string>

#include "base/notices.h"
#include "run/host/host_reading.h"

namespace cs {

// For a run that reads sheet 1: when sheet 1's first cell does not name a column design table
// (intake/table_title.h) while a later sheet's does, the hint naming the first such sheet,
// "sheet 3 "Concrete Column Design Summary" holds the column design table: try --sheet 3".
// with --sheet 3 as its remedy; nullopt otherwise. When sheet 1 names one, no other sheet is looked
// at, so the usual run reads nothing more. A sheet whose first row cannot be read is passed over:
// looking for the hint never replaces the run's own report.
std::optional<Notice> designTableHint(const HostReading& host);

}  // namespace cs
