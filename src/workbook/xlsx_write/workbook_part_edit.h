#pragma once

#include <cstdint>
#include <string>

#include "base/text.h"
#include "workbook/xml/xml_document.h"

namespace cs {

struct AddedSheet {
    Text name;      // the name it was given, unique among the workbook's sheets
    int index = 0;  // its 0-based position in the tab order, the last
};

// Adds a sheet after the last one in the workbook part, pointing at `relationshipId`, named
// `wantedName` made unique (see uniqueSheetName), with the next free sheetId; it becomes the
// workbook window's active tab. New elements are written with the document's own prefixes. A
// root that is not a workbook, or one without <sheets>, is error 1004.
AddedSheet addSheetToWorkbook(XmlDocument& workbook, const Text& wantedName,
                              const std::string& relationshipId, const std::string& packagePath,
                              const std::string& partName);

// Makes rows 1 to `rows` of sheet `index` (0-based in the tab order), named `name`, its print
// titles, repeated at the top of every printed page: the defined name _xlnm.Print_Titles scoped
// to that sheet, in <definedNames>, which is made in its schema place when the part has none.
// A print title already scoped to that index (left by a sheet that no longer exists) is
// replaced. Errors as addSheetToWorkbook.
// With `columns`, columns A to that one repeat at the left of every page too.
void setPrintTitles(XmlDocument& workbook, int index, const Text& name, std::int32_t rows,
                    const std::string& packagePath, const std::string& partName,
                    std::int32_t columns = 0);

// The formula of rows 1 to `rows` of sheet `name`: 'Summary'!$1:$1 (the name always quoted,
// an apostrophe in it doubled); with `columns`, columns A to that one before them, as the
// spreadsheet writes both: 'Schedule'!$A:$C,'Schedule'!$1:$1.
std::string printTitlesFormula(const Text& name, std::int32_t rows, std::int32_t columns = 0);

}  // namespace cs
