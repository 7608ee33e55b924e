#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "workbook/package/package.h"
#include "workbook/sheet/sheet_cells.h"
#include "workbook/sheet/sheet_entry.h"
#include "workbook/xml/namespaces.h"

namespace cs {

// An opened .xlsx/.xlsm package: where its workbook part is and what sheets it lists.
struct XlsxWorkbook {
    Package package;
    std::string workbookPart;  // found through _rels/.rels, e.g. "xl/workbook.xml"
    const Namespaces* namespaces = &kTransitional;
    bool macroEnabled = false;  // the workbook part's content type is the macro-enabled one
    std::vector<SheetEntry> sheets;
    std::string sharedStringsPart;  // empty when the workbook has none
};

// Opens the package and reads its workbook part; errors as Package::open, and 1004 for a
// package that is not a spreadsheet workbook.
XlsxWorkbook openXlsxWorkbook(const std::string& path);
// The same for a package already open (one held in memory, say).
XlsxWorkbook openXlsxWorkbook(Package package);

// Reads the values of a worksheet (shared strings resolved); keeps the given columns of the
// used range (see SheetCellsBuilder).
SheetCells readXlsxWorksheet(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                             const KeptColumns& columns);
// The leftmost `keptColumns` columns.
SheetCells readXlsxWorksheet(const XlsxWorkbook& workbook, const SheetEntry& sheet,
                             std::int32_t keptColumns);

}  // namespace cs
