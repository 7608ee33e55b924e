#pragma once

// The export workbooks of the end-to-end summary tests and the summary each must give: run
// through the Linux program (summary_e2e_test.cpp) and the Windows one (tests/windows/).

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/export_fixture.h"
#include "support/output_checks.h"

namespace cs::test {

// Three storeys, two sections. It exercises rounding halves to even (250.5, 3.5, 1799.5),
// values below zero, labels in character order (C10 before C2), groups ordered by their
// largest value within a section, and an element without a storey at the end of the table,
// whose value has no storey column of its own.
inline ExportTable mixedTable() {
    ExportTable table;
    table.elements = {
        {"Story3", "C2", "300X600", {100, 250.5, 180}},     // 250
        {"Story3", "C1", "300X600", {900, 450, 0}},         // 900
        {"Story3", "C10", "400X400", {3.5, 1, 2}},          // 4
        {"Story2", "C2", "300X600", {-5, 0, -2}},           // 0
        {"Story2", "C1", "300X600", {12, 40, 7}},           // 40
        {"Story2", "C10", "400X400", {800, 2000, 1200}},    // 2000
        {"Story1", "C1", "300X600", {1000, 1800, 1799.5}},  // 1800
        {"", "C10", "400X400", {10, 20, 30}},               // 30
    };
    return table;
}

// Levels Story1, Story2, Story3 in columns D to F; G for the element without a storey;
// CRITICAL in H and the percentage in I.
inline std::vector<ExpectedCell> mixedSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("E1", "Story2"),
        textAt("F1", "Story3"),
        textAt("H1", "CRITICAL"),
        // 300X600: C2 (largest 250) before C1 (1800).
        numberAt("A2", 1),
        textAt("B2", "C2"),
        textAt("C2", "300X600"),
        numberAt("E2", 0),
        numberAt("F2", 250),
        numberAt("H2", 250),
        textAt("I2", "0.14 %"),
        numberAt("A3", 2),
        textAt("B3", "C1"),
        textAt("C3", "300X600"),
        numberAt("D3", 1800),
        numberAt("E3", 40),
        numberAt("F3", 900),
        numberAt("H3", 1800),
        textAt("I3", "1 %"),
        // Row 4 stays empty between the sections.
        numberAt("A5", 3),
        textAt("B5", "C10"),
        textAt("C5", "400X400"),
        numberAt("E5", 2000),
        numberAt("F5", 4),
        numberAt("G5", 30),
        numberAt("H5", 2000),
        textAt("I5", "1.25 %"),
    };
}

inline FixtureSheet notesSheet() {
    return FixtureSheet{"Notes",
                        {textCell(1, 1, "Exported from the design model"), numberCell(2, 1, 42),
                         numberCell(2, 2, 0.1), booleanCell(3, 1, true),
                         formulaCell(4, 1, "=A2*2", 84), formulaTextCell(4, 2, "=\"ok\"", "ok")}};
}

// The value and label cells of every element given as formulas with their cached results.
inline FixtureWorkbook asFormulas(const ExportTable& table) {
    FixtureWorkbook workbook = exportWorkbook(table);
    for (FixtureCell& cell : workbook.sheets[0].cells) {
        if (cell.row < table.firstRow + 3) continue;
        if (cell.column == table.firstColumn + kExportValueColumn - 1) {
            std::ostringstream formula;
            formula << "=" << cell.number << "+0";
            cell = formulaCell(cell.row, cell.column, formula.str(), cell.number);
        } else if (cell.column == table.firstColumn + 1) {
            cell = formulaTextCell(cell.row, cell.column, "=\"" + cell.text + "\"", cell.text);
        }
    }
    return workbook;
}

struct SummaryCase {
    const char* name;
    FixtureWorkbook workbook;
    std::vector<ExpectedCell> summary;
    std::string remark = {};  // the one line on standard error, if any
};

inline std::vector<SummaryCase> summaryCases() {
    std::vector<SummaryCase> cases;

    FixtureWorkbook shared = exportWorkbook(mixedTable());
    shared.sheets.push_back(notesSheet());
    shared.activeSheet = 1;  // the result must still open on the summary
    cases.push_back({"shared strings, a second sheet active", shared, mixedSummary()});

    FixtureWorkbook inlineStrings = shared;
    inlineStrings.constantMemory = true;
    cases.push_back({"inline strings", inlineStrings, mixedSummary()});

    // Formatted cells that hold no value, above, left of and far below the table, must not
    // move the rows and columns the table is read from.
    ExportTable away = mixedTable();
    away.firstRow = 3;
    away.firstColumn = 2;
    FixtureWorkbook awayBook = exportWorkbook(away);
    const std::pair<std::int32_t, std::int32_t> blanks[] = {{1, 1}, {2, 1}, {500, 1}, {2, 40}};
    for (const auto& [row, column] : blanks) {
        awayBook.sheets[0].cells.push_back(formattedBlankCell(row, column));
    }
    cases.push_back({"table away from A1 among formatted blanks", awayBook, mixedSummary()});

    cases.push_back({"formulas with cached results", asFormulas(mixedTable()), mixedSummary()});

    ExportTable unicode;
    unicode.elements = {
        {"\xC3\x89tage 2",
         "\xE6\x9F\xB1"
         "2",
         "300X600 \xF0\x9F\x8F\x97",
         {300, 200, 100}},
        {"\xC3\x89tage 1",
         "\xC4\x86"
         "1",
         "300X600 \xF0\x9F\x8F\x97",
         {450, 0, 0}},
    };
    cases.push_back({"texts outside ASCII, one beyond the basic plane",
                     exportWorkbook(unicode, "St\xC3\xBCtzen"),
                     {textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"), textAt("C1", "SECTION"),
                      textAt("D1", "\xC3\x89tage 1"), textAt("E1", "\xC3\x89tage 2"),
                      textAt("G1", "CRITICAL"), numberAt("A2", 1),
                      textAt("B2",
                             "\xE6\x9F\xB1"
                             "2"),
                      textAt("C2", "300X600 \xF0\x9F\x8F\x97"), numberAt("E2", 300),
                      numberAt("G2", 300), textAt("H2", "0.17 %"), numberAt("A3", 2),
                      textAt("B3",
                             "\xC4\x86"
                             "1"),
                      textAt("C3", "300X600 \xF0\x9F\x8F\x97"), numberAt("D3", 450),
                      numberAt("G3", 450), textAt("H3", "0.25 %")}});

    // Only the three heading rows: no elements, no levels, so CRITICAL stands in column E.
    cases.push_back({"no elements",
                     exportWorkbook(ExportTable{}),
                     {textAt("A1", "S.No"), textAt("B1", "COLUMN LABEL"), textAt("C1", "SECTION"),
                      textAt("E1", "CRITICAL")},
                     "the table lists no element: the summary holds only its heading row"});
    return cases;
}

}  // namespace cs::test
