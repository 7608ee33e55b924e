#pragma once

#include <string>
#include <vector>

#include "support/zip_builder.h"

namespace cs::test {

// The XML of the smallest spreadsheet parts, for packages made by hand where no writer makes
// the case under test. Transitional namespace unless the XML passed in says otherwise.

// <worksheet> holding <sheetData>`rows`</sheetData>.
std::string worksheetXml(const std::string& rows);
// <sst> holding `items` (the <si> elements).
std::string sharedStringsXml(const std::string& items);

// A whole workbook: content types, package and workbook relationships, xl/workbook.xml listing
// one worksheet "Sheet1" at xl/worksheets/sheet1.xml holding `sheetXml`, and
// xl/sharedStrings.xml when `sharedStringsPartXml` is not empty.
std::vector<ZipEntry> workbookEntries(const std::string& sheetXml,
                                      const std::string& sharedStringsPartXml = "");

}  // namespace cs::test
