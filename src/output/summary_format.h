#pragma once

#include <cstdint>

#include "run/host/host_writing.h"

namespace cs {

// The formats that make the summary read well, asked of the host once its cells are written:
// the heading row bold, each column as wide as its longest text, the heading row frozen, and
// the sheet printed landscape, one page wide, with the heading row on every page and the cell
// grid as the screen shows it; with `pageHeader`, a header naming the workbook and the sheet
// and a footer "page N of M". Column A keeps its centring; no value, text or place changes.
void formatSummary(HostWriting& host, bool pageHeader = false);

// The storey columns a printed page of the schedule holds.
inline constexpr std::int32_t kStoreyColumnsAPage = 30;

// The schedule's formats: those of the summary with the page header, and printed with columns
// A to C (number, label, section) on every page too, fitted one page wide up to 30 storey
// columns and beyond that to a page wide for each 30 (the spreadsheet breaks the pages between
// columns).
void formatSchedule(HostWriting& host, std::int32_t storeyColumns);

}  // namespace cs
