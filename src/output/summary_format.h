#pragma once

#include "run/host.h"

namespace cs {

// The formats that make the summary read well, asked of the host once its cells are written:
// the heading row bold, each column as wide as its longest text, the heading row frozen, and
// the sheet printed landscape, one page wide, with the heading row on every page and the cell
// grid as the screen shows it. Column A
// keeps its centring; no value, text or place changes.
void formatSummary(Host& host);

}  // namespace cs
