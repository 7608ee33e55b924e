#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/package/zip_writer.h"

namespace cs {

class Package;

// Where tabSelected="1" stands on the sheet views of the first workbook window
// (workbookViewId 0) in the start of a sheet part: each a byte range, from the blank before
// the attribute to its closing quote. `complete` says the scan reached the end of the sheet
// views (their end tag, or <sheetData>) within `xml`.
struct TabSelection {
    bool complete = false;
    std::vector<std::pair<std::size_t, std::size_t>> attributes;  // [begin, end)
};

TabSelection findTabSelection(std::string_view xml);

// A sheet part without its tab selection, in one of two forms: its deflated data spliced from
// the input's, or the whole part to be compressed.
struct SheetWithoutSelection {
    std::optional<SplicedDeflate> spliced;
    std::string bytes;  // when not spliced
};

// The sheet part `partName` without its tab selection, or nullopt when it has none (or cannot
// be scanned, when it is left as it is). Only the bytes of that attribute change. A sheet can be
// huge, so only its start is read unless there is something to change; then, when the part is
// deflated, only that start is inflated and deflated again (at `level`), and the rest of its
// deflated data is reused as it is.
std::optional<SheetWithoutSelection> withoutTabSelection(const Package& package,
                                                         const std::string& partName, int level);

}  // namespace cs
