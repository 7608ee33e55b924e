#pragma once

#include <string>
#include <string_view>

#include "base/text.h"
#include "workbook/sheet/new_worksheet.h"
#include "workbook/xml/namespaces.h"

namespace cs {

struct WorksheetXmlOptions {
    const Namespaces* namespaces = &kTransitional;
    // The cell format (index into the styles part's cellXfs) of column A and of every cell
    // written there; -1 for none.
    int centredFormat = -1;
    // Whether the sheet is a selected tab (tabSelected="1").
    bool selected = false;
};

// The worksheet part of `sheet`: cells in row then column order, numbers as values, texts as
// inline strings (so no shared-string table needs editing), truth values and error values with
// their types. A cell outside the grid is error 1004.
std::string worksheetXml(const NewWorksheet& sheet, const WorksheetXmlOptions& options);

// `text` as XML character data: markup characters escaped, and what XML cannot hold (control
// characters, lone surrogates, a carriage return) and a literal "_xHHHH_" written in the
// spreadsheet's own _xHHHH_ escape, which readers decode.
void appendEscapedText(const Text& text, std::string& out);

// `value` as an xsd:double: the shortest decimal form that reads back as the same number.
std::string numberXml(double value);

}  // namespace cs
