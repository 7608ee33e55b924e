#pragma once

#include <string>
#include <vector>

#include "support/independent_reader.h"

namespace cs::test {

// A cell the result must hold: a number or a text (UTF-8), at an A1-style place.
struct ExpectedCell {
    std::string ref;
    char type = 'n';  // n or s
    double number = 0;
    std::string text;
};

ExpectedCell numberAt(std::string ref, double value);
ExpectedCell textAt(std::string ref, std::string value);

// Cells as lines "K7 n 1800" / "B2 s \"C1\"", in row then column order: compared as one text,
// a difference shows as a readable diff in the failure message.
std::string renderCells(const std::vector<ExpectedCell>& cells);
std::string renderCells(const IndependentSheet& sheet);
// The cells of sheet `sheetName` as our own reader (openXlsxWorkbook, readXlsxWorksheet) sees
// them.
std::string renderOwnReaderCells(const std::string& path, const std::string& sheetName);

// The sheet names, in tab order, as our own reader lists them.
std::vector<std::string> ownReaderSheetNames(const std::string& path);

// Checks (GoogleTest failures) that every entry of the input package is in the output under
// the same name with the same bytes, except the parts that adding a sheet must edit (content
// types, workbook, its relationships, app properties, styles) and, in a worksheet, the tab
// selection; and that the output adds exactly one part, a worksheet.
void expectInputEntriesCopied(const std::string& inputPath, const std::string& outputPath);

// The whole account of a result (GoogleTest failures): the input's sheets then "Summary", in
// that order, by both readers; "Summary" active and the only selected tab; its column A
// centred; its cells exactly `summary`, by both readers; the input's sheets holding the same
// cells as in the input; the package entries copied (expectInputEntriesCopied).
void expectSummaryWorkbook(const std::string& inputPath, const std::string& outputPath,
                           const std::vector<ExpectedCell>& summary);

// The summary sheet of a result as openpyxl reads it (renderCells), or a note that it has none.
std::string summarySheetCells(const std::string& result);

// The summary sheet (summarySheetCells) that the built program, run from the command line with
// `options`, makes of a copy of `input`.
std::string commandLineSummary(const std::string& input, std::vector<std::string> options);

// The names of the files in `folder`, sorted.
std::vector<std::string> folderListing(const std::string& folder);

}  // namespace cs::test
