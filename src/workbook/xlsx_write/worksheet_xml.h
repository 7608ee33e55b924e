#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "workbook/sheet/copied_worksheet.h"
#include "workbook/sheet/new_worksheet.h"
#include "workbook/xlsx_write/styles_part.h"
#include "workbook/xml/namespaces.h"

namespace cs {

struct WorksheetXmlOptions {
    const Namespaces* namespaces = &kTransitional;
    // The cell format (index into the styles part's cellXfs) of column A and of every cell
    // written there; -1 for none.
    int centredFormat = -1;
    // Whether the sheet is a selected tab (tabSelected="1").
    bool selected = false;
    // The cell formats of the other looks the sheet's formats need (sheetLooks), by look.
    const std::map<CellLook, int>* formats = nullptr;
};

// The worksheet part of `sheet`: cells in row then column order, numbers as values, texts as
// inline strings (so no shared-string table needs editing), truth values and error values with
// their types. A cell outside the grid is error 1004. The sheet's formats, when it asks for
// any: its bold row (each of its cells, and the row's own format), fitted column widths
// (column_width.h), the frozen rows, fills, numbers of fixed places, and the printed page
// (landscape, fitted to pages wide, grid lines, the page header and footer).
std::string worksheetXml(const NewWorksheet& sheet, const WorksheetXmlOptions& options);

// The same text, handed to `piece` as it is written: a piece whenever the text held reaches
// `pieceBytes` (within a row's cells), and the rest at the end. The pieces end to end are
// worksheetXml's text; a failure is thrown before any piece.
void writeWorksheetXml(const NewWorksheet& sheet, const WorksheetXmlOptions& options,
                       std::size_t pieceBytes, const std::function<void(std::string&&)>& piece);

// In the index of shared strings: a text that the shared-string table does not hold (an empty
// one, which is written as no value at all).
inline constexpr std::uint32_t kNoSharedString = UINT32_MAX;

// The worksheet part of a copied sheet: its values, with no formats; a text cell refers to the
// shared-string table by `sharedIndex` (an index into the sheet's texts gives the text's place
// in that table, or kNoSharedString).
std::string copiedWorksheetXml(const CopiedWorksheet& sheet,
                               const std::vector<std::uint32_t>& sharedIndex);

// The looks, other than plain, that the cells and rows of `sheet` take: column A centred when
// `centred`, the bold row, the fills, the numbers of fixed places, and their combinations. Each
// needs a cell format in the styles part (withCellFormats) for worksheetXml.
std::vector<CellLook> sheetLooks(const NewWorksheet& sheet, bool centred);

// The looks that `sheets` take together (sheetLooks, column A centred where a sheet asks for
// it), each once: those one styles part needs cell formats for.
std::vector<CellLook> looksOfSheets(const std::vector<NewWorksheet>& sheets);

// The cell format of column A of `sheet` among `formats` (made for looksOfSheets): the centred
// look's when the sheet asks for it, -1 when not.
int centredFormatOf(const NewWorksheet& sheet, const std::map<CellLook, int>& formats);

// `text` as XML character data: markup characters escaped, and what XML cannot hold (control
// characters, lone surrogates, a carriage return) and a literal "_xHHHH_" written in the
// spreadsheet's own _xHHHH_ escape, which readers decode.
void appendEscapedText(std::u16string_view text, std::string& out);

// `text` as a <t> element, told to keep its white space when it starts or ends with some.
void appendTextElement(std::u16string_view text, std::string& out);

// `value` as an xsd:double: the shortest decimal form that reads back as the same number.
std::string numberXml(double value);

}  // namespace cs
