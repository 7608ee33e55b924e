/*
 * Builds a table of failing inputs, pairing a function that writes each input with the error,
 * details and hint the run must report. A runner calls failureCases(), hands each case's `write` a
 * path, runs the program on that path and compares standard error with the other fields. The file
 * has to be called x.xlsx, since several cases expect that name in the report. The wide-limits
 * hint is shared with the hint tests, so both expect the same wording.
 */
#pragma once

// The inputs of the end-to-end failure tests and the report each must give: run through the
// Linux program (failure_e2e_test.cpp) and the Windows one (tests/windows/).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/export_fixture.h"
#include "support/paths.h"

namespace cs::test {

// One column on two storeys, the upper storey first, with three station values an element. In a
// table that starts at A1, element 0 takes rows 4 to 6 and element 1 rows 7 to 9; the cell
// addresses expected below follow from this.
inline ExportTable twoElements(const std::string& section = "300X600") {
    ExportTable table;
    table.elements = {{"Story2", "C1", section, {1200, 1350, 1100}},
                      {"Story1", "C1", section, {1500, 1620, 1480}}};
    return table;
}

// The export with the cell of element `element`, station `station` in the value column
// replaced.
inline void writeWithValue(const std::string& path, ExportTable table, std::size_t element,
                           int station, FixtureCell (*make)(std::int32_t, std::int32_t)) {
    FixtureWorkbook workbook = exportWorkbook(table);
    // The cell is appended while the export's own cell for that address stays in the list, so the
    // replacement depends on the later of the two counting.
    workbook.sheets[0].cells.push_back(
        make(exportRow(table, element, station), table.firstColumn + kExportValueColumn - 1));
    writeFixture(path, workbook);
}

// Compared as a whole line, so it must match the program's wording exactly; the runners add the
// line end.
inline constexpr const char* kWideLimitsHint =
    "column-summary: hint: --wide-limits takes values, counts and rows in 32 bits, up to 1000 "
    "storeys and 1000 members a group, and as many elements and groups as the sheet's rows hold";

struct FailureCase {
    const char* name;
    // Writes the input at the given path (or leaves it missing).
    std::function<void(const std::string&)> write;
    // Matched at the start of the line, right after "column-summary: ".
    const char* report;  // "error N: Description: "
    // Each text may stand anywhere in the report line; an empty list leaves only the error number
    // and description to check.
    std::vector<std::string> mentions;
    // Null also demands that no hint appears: the failure test then takes all of standard error as
    // the one report line.
    const char* hint = nullptr;  // the hint line after the report, if any
};

inline std::vector<FailureCase> failureCases() {
    return {
        {"missing file", [](const std::string&) {}, "error 53: File not found: ", {"x.xlsx"}},
        {"a text in the value column",
         [](const std::string& path) {
             writeWithValue(path, twoElements(), 1, 0,
                            [](std::int32_t r, std::int32_t c) { return textCell(r, c, "abc"); });
         },
         "error 13: Type mismatch: ",
         {"sheet \"Columns\"", "K7", "abc"}},
        // The place is the sheet's own cell address, not one counted from the table's corner.
        {"a text in the value column of a table away from A1",
         [](const std::string& path) {
             // One row down and two columns right of A1, so the cell that was K7 above is now M8.
             ExportTable table = twoElements();
             table.firstRow = 2;
             table.firstColumn = 3;
             writeWithValue(path, table, 1, 0,
                            [](std::int32_t r, std::int32_t c) { return textCell(r, c, "abc"); });
         },
         "error 13: Type mismatch: ",
         {"sheet \"Columns\"", "M8", "abc"}},
        {"a value beyond 16 bits",
         [](const std::string& path) {
             // Element 0, station 2 is K6. 40000 exceeds 32767 but fits in 32 bits, which is why
             // the wide-limits hint applies.
             writeWithValue(path, twoElements(), 0, 2,
                            [](std::int32_t r, std::int32_t c) { return numberCell(r, c, 40000); });
         },
         "error 6: Overflow: ",
         {"K6", "40000"},
         kWideLimitsHint},
        {"a section that does not begin with its dimensions",
         [](const std::string& path) {
             // The leading "C" keeps the dimensions from being read, so a critical value above 0
             // is divided by an area of 0: error 11.
             writeFixture(path, exportWorkbook(twoElements("C300X600")));
         },
         "error 11: Division by zero: ",
         {"C300X600"},
         "column-summary: hint: section \"C300X600\" does not begin with its dimensions: "
         "--dimensions-anywhere reads them as 300 and 600"},
        {"a section without dimensions and a critical value of 0",
         [](const std::string& path) {
             // Here the critical value is 0 as well, and 0 / 0 is expected as error 6, not error
             // 11 as in the case before.
             ExportTable table;
             table.elements = {{"Story1", "C1", "450", {0, 0, 0}}};
             writeFixture(path, exportWorkbook(table));
         },
         "error 6: Overflow: ",
         {"450"}},
        {"a group of 31 members",
         [](const std::string& path) {
             // Storey, label and section are the same throughout, so all 31 elements fall into one
             // group.
             ExportTable table;
             for (int i = 0; i < 31; ++i)
                 table.elements.push_back({"Story1", "C1", "300X600", {1, 2, 3}});
             writeFixture(path, exportWorkbook(table));
         },
         "error 9: Subscript out of range: ",
         {},
         kWideLimitsHint},
        {"not a workbook",
         [](const std::string& path) { writeFileBytes(path, "Story,Label\nStory1,C1\n"); },
         "error 1004: Workbook cannot be opened: ",
         {"x.xlsx"}},
        {"a cut-off workbook",
         [](const std::string& path) {
             // A zip archive keeps its central directory at the end, so the first half still
             // begins like a workbook but has lost its index.
             writeFixture(path, exportWorkbook(twoElements()));
             std::string bytes = readFileBytes(path);
             writeFileBytes(path, bytes.substr(0, bytes.size() / 2));
         },
         "error 1004: Workbook cannot be opened: ",
         {"x.xlsx"}},
    };
}

}  // namespace cs::test
