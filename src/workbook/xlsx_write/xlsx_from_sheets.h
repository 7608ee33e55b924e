#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "workbook/limits.h"
#include "workbook/sheet/copied_worksheet.h"
#include "workbook/sheet/new_worksheet.h"

namespace cs {

// The bytes of a new .xlsx package holding `sheets` in order, with their values, then `added`
// (the summary, and any sheet after it) in order, the last of them the active and only selected
// tab (column A centred where a sheet asks for it). Used for a legacy workbook, whose values go
// into a new package. The input's names are made valid (characters a sheet name cannot hold
// become "_", at most 31 characters) and unique, case-insensitively; each added sheet's name is
// then made unique among those before it. The sheets' texts go into a shared-string part, each
// once; more than `textBudget` bytes of it is error 1004. `sourcePath` names the input in
// reports.
std::string packageFromSheets(const CopiedWorksheets& sheets,
                              const std::vector<NewWorksheet>& added, const std::string& sourcePath,
                              std::uint64_t textBudget = kMaxNewWorkbookTextBytes);

// `name` as a name the spreadsheet accepts: characters it refuses become "_", the name is cut to
// 31 characters, an apostrophe at either end and the reserved "History" are changed, and an
// empty name becomes `fallback`.
Text validSheetName(const Text& name, const Text& fallback);

}  // namespace cs
