#pragma once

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

}  // namespace cs
