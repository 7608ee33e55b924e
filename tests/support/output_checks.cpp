/*
 * Checks a finished output workbook against its input and an expected summary. Cells from three
 * sources (the expected list, openpyxl and the program's own reader) are rendered into the same
 * text form, one line per cell in row order, so that a plain string comparison shows which cells
 * differ. expectSummaryWorkbook combines these comparisons with checks on titles, selection and
 * alignment, and ends with expectInputEntriesCopied, which compares the zip entries themselves.
 * The last functions run the command-line program on a copy and render its summary for tests to
 * compare.
 */
#include "support/output_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "support/paths.h"
#include "support/program_run.h"
#include "support/zip_contents.h"
#include "workbook/sheet/cell_reference.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs::test {
namespace {

struct RenderedCell {
    CellReference place;
    std::string line;
};

// Gives row first and column second, so that pairs sort row by row: "K7" becomes {7, 11}. A
// malformed reference throws, which ends the test instead of sorting the cell to a wrong place.
std::pair<std::int32_t, std::int32_t> placeOf(const std::string& ref) {
    std::optional<CellReference> place = parseCellReference(ref);
    if (!place) throw std::runtime_error("not a cell reference: " + ref);
    return {place->row, place->column};
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// values. The price is that 0.1 appears as 0.10000000000000001.
std::string numberText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Sorts by place and not by the rendered line, because as text "A10" would come before "A2". This
// also makes the result independent of the order in which a source lists its cells.
std::string joinInOrder(
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::string>> lines) {
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line.second + "\n";
    return out;
}

// The workbook's own parts that gain an entry when a sheet is added.
const std::set<std::string> kEditedParts = {"[Content_Types].xml", "xl/workbook.xml",
                                            "xl/_rels/workbook.xml.rels", "docProps/app.xml",
                                            "xl/styles.xml"};

// Both ends of the name are tested. "xl/worksheets/_rels/sheet1.xml.rels" has the right folder but
// the wrong ending, so it is not a worksheet part and must be copied byte for byte.
bool isWorksheetPart(const std::string& name) {
    return name.rfind("xl/worksheets/", 0) == 0 && name.size() > 4 &&
           name.compare(name.size() - 4, 4, ".xml") == 0;
}

// A worksheet part with its tab selection taken out: the one thing the new active sheet may
// change in the others.
std::string withoutTabSelection(const std::string& xml) {
    // The leading space belongs to the match, so a tag that had the attribute becomes identical to
    // one that never had it.
    static const std::regex selection(R"( tabSelected="[^"]*")");
    return std::regex_replace(xml, selection, "");
}

}  // namespace

ExpectedCell numberAt(std::string ref, double value) {
    ExpectedCell cell;
    cell.ref = std::move(ref);
    cell.type = 'n';
    cell.number = value;
    return cell;
}

ExpectedCell textAt(std::string ref, std::string value) {
    ExpectedCell cell;
    cell.ref = std::move(ref);
    cell.type = 's';
    cell.text = std::move(value);
    return cell;
}

// Must produce the same line form as the other renderers, such as "B2 n 5" or "A1 s "Story"",
// since their results are compared as whole strings. Any type other than 'n' is rendered from the
// text field.
std::string renderCells(const std::vector<ExpectedCell>& cells) {
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::string>> lines;
    for (const ExpectedCell& cell : cells) {
        std::string value = cell.type == 'n' ? numberText(cell.number) : quoted(cell.text);
        lines.push_back({placeOf(cell.ref), cell.ref + " " + cell.type + " " + value});
    }
    return joinInOrder(std::move(lines));
}

std::string renderCells(const IndependentSheet& sheet) {
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::string>> lines;
    for (const IndependentCell& cell : sheet.cells) {
        std::string value;
        switch (cell.type) {
            case 'n':
                value = numberText(cell.number);
                break;
            case 'b':
                value = cell.boolean ? "TRUE" : "FALSE";
                break;
            // Texts, error codes and dates all arrive in the text field. The type letter on the
            // line keeps an error "#N/A" apart from a text that reads the same.
            default:
                value = quoted(cell.text);
                break;
        }
        lines.push_back({placeOf(cell.ref), cell.ref + " " + cell.type + " " + value});
    }
    return joinInOrder(std::move(lines));
}

// A missing sheet gives a message in place of cells, so the caller's comparison fails and shows
// the reason.
std::string renderOwnReaderCells(const std::string& path, const std::string& sheetName) {
    XlsxWorkbook workbook = openXlsxWorkbook(path);
    const Text name = textFromUtf8(sheetName, "sheet name");
    auto entry = std::find_if(workbook.sheets.begin(), workbook.sheets.end(),
                              [&](const SheetEntry& s) { return s.name == name; });
    if (entry == workbook.sheets.end()) return "(no sheet \"" + sheetName + "\")\n";
    SheetCells cells = readXlsxWorksheet(workbook, *entry, 1024);
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::string>> lines;
    for (const auto& [key, value] : cells.values) {
        // The key holds the row in its upper 32 bits and the column in its lower 32. K7 is stored
        // as 7 * 2^32 + 11, which splits back into row 7 and column 11.
        const auto row = static_cast<std::int32_t>(key >> 32);
        const auto column = static_cast<std::int32_t>(key & 0xffffffffu);
        std::string line = cellName(row, column) + " ";
        switch (value.kind) {
            case CellValue::Kind::Empty:
                // Continues the loop, not the switch, so an empty cell adds no line. The account
                // from openpyxl lists only cells that hold a value, and the two must agree.
                continue;
            case CellValue::Kind::Number:
                line += "n " + numberText(value.number);
                break;
            case CellValue::Kind::Text:
                line += "s " + quoted(textToUtf8(value.text));
                break;
            case CellValue::Kind::Boolean:
                line += value.boolean ? "b TRUE" : "b FALSE";
                break;
            case CellValue::Kind::Error:
                line += "e " + quoted(textToUtf8(value.text));
                break;
        }
        lines.push_back({{row, column}, line});
    }
    return joinInOrder(std::move(lines));
}

std::vector<std::string> ownReaderSheetNames(const std::string& path) {
    std::vector<std::string> names;
    for (const SheetEntry& sheet : openXlsxWorkbook(path).sheets) {
        names.push_back(textToUtf8(sheet.name));
    }
    return names;
}

void expectInputEntriesCopied(const std::string& inputPath, const std::string& outputPath) {
    std::map<std::string, std::string> output;
    // The entries are taken by non-const reference so that their bytes can be moved into the map
    // instead of copied.
    for (ZipEntry& entry : readZipEntries(outputPath)) output[entry.name] = std::move(entry.bytes);
    std::set<std::string> inputNames;
    for (const ZipEntry& entry : readZipEntries(inputPath)) {
        SCOPED_TRACE("entry " + entry.name);
        inputNames.insert(entry.name);
        auto copy = output.find(entry.name);
        if (copy == output.end()) {
            ADD_FAILURE() << "missing from the output";
            continue;
        }
        // For the edited parts only their presence is checked here; their bytes may differ freely.
        // Other parts that are not worksheets must match exactly, the shared-string table among
        // them.
        if (copy->second == entry.bytes || kEditedParts.count(entry.name) != 0) continue;
        if (isWorksheetPart(entry.name)) {
            // Both sides are stripped, because the input's sheet may carry the attribute while the
            // output's copy has lost it.
            EXPECT_EQ(withoutTabSelection(copy->second), withoutTabSelection(entry.bytes))
                << "a worksheet changed beyond its tab selection";
        } else {
            ADD_FAILURE() << "changed (" << entry.bytes.size() << " bytes in, "
                          << copy->second.size() << " out)";
        }
    }
    std::vector<std::string> added;
    for (const auto& entry : output) {
        if (inputNames.count(entry.first) == 0) added.push_back(entry.first);
    }
    // ASSERT leaves the function on failure, which keeps added[0] below from reading an empty
    // vector.
    ASSERT_EQ(added.size(), 1u) << "the output should add exactly the new worksheet part";
    EXPECT_TRUE(isWorksheetPart(added[0])) << added[0];
}

void expectSummaryWorkbook(const std::string& inputPath, const std::string& outputPath,
                           const std::vector<ExpectedCell>& summary) {
    const IndependentWorkbook input = readWithOpenpyxl(inputPath);
    const IndependentWorkbook output = readWithOpenpyxl(outputPath);

    // The expected order is the input's sheets unchanged, with the new one at the end.
    std::vector<std::string> titles = input.sheetTitles();
    titles.push_back("Summary");
    EXPECT_EQ(output.sheetTitles(), titles) << "openpyxl";
    EXPECT_EQ(ownReaderSheetNames(outputPath), titles) << "our reader";

    EXPECT_EQ(output.activeSheet, "Summary");
    for (const IndependentSheet& sheet : output.sheets) {
        // Exactly the new sheet may be selected. A tab still selected from the input would form a
        // group with it, and spreadsheet programs apply edits to every sheet of a group.
        EXPECT_EQ(sheet.selected, sheet.title == "Summary") << "tab selection of " << sheet.title;
    }

    const IndependentSheet* result = output.sheet("Summary");
    // Returns at once when the sheet is missing, so the checks below it, including the copied
    // entries, do not run.
    ASSERT_NE(result, nullptr);
    const std::string expected = renderCells(summary);
    EXPECT_EQ(renderCells(*result), expected) << "openpyxl";
    EXPECT_EQ(renderOwnReaderCells(outputPath, "Summary"), expected) << "our reader";

    // The column's format and the cells' formats are checked separately, because a cell's own
    // format takes precedence over that of its column.
    EXPECT_EQ(result->columnAAlignment.value_or("none"), "center") << "column A";
    for (const IndependentCell& cell : result->cells) {
        if (placeOf(cell.ref).second == 1) {
            EXPECT_EQ(cell.horizontalAlignment.value_or("none"), "center") << cell.ref;
        }
    }

    for (const IndependentSheet& before : input.sheets) {
        const IndependentSheet* after = output.sheet(before.title);
        if (after == nullptr) continue;  // reported with the titles
        EXPECT_EQ(renderCells(*after), renderCells(before)) << "sheet " << before.title;
    }
    expectInputEntriesCopied(inputPath, outputPath);
}

// Lists only the folder's direct entries, subfolders included. The directory iterator gives no
// fixed order, so the names are sorted to make listings comparable.
std::vector<std::string> folderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Without a summary sheet the result is a message and not a failure; the caller's comparison then
// shows it.
std::string summarySheetCells(const std::string& result) {
    const IndependentWorkbook book = readWithOpenpyxl(result);
    const IndependentSheet* summary = book.sheet("Summary");
    return summary == nullptr ? "(no summary in " + result + ")" : renderCells(*summary);
}

// Works on a copy in a temporary folder, so the result lands there and not beside the input. The
// given options stand between "--no-open" and the path, which comes last.
std::string commandLineSummary(const std::string& input, std::vector<std::string> options) {
    TempDir folder;
    const std::string copy = folder.file("copy.xlsx");
    writeFileBytes(copy, readFileBytes(input));
    options.insert(options.begin(), "--no-open");
    options.push_back(copy);
    const RunResult run = runColumnSummary(options);
    // EXPECT lets the function go on after a failed run. If no readable result was written, the
    // read below then throws.
    EXPECT_TRUE(run.exited && run.status == 0) << describeRun(run);
    return summarySheetCells(folder.file("copy-summary.xlsx"));
}

}  // namespace cs::test
