#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The sheet part `partName` without its tabSelected attribute, or nullopt when it has none (or
// cannot be scanned, when it is left as it is). Only the bytes of that attribute change: a sheet
// can be huge, and only its start is read unless there is something to change.
std::optional<std::string> withoutTabSelection(const Package& package, const std::string& partName);

}  // namespace cs
