#pragma once

// Exports whose values are in cm², m² or in², and the summary each must give with --units,
// worked out by hand: run through the Linux program (units_e2e_test.cpp) and the Windows one
// (tests/windows/).

#include <string>
#include <vector>

#include "support/export_fixture.h"
#include "support/output_checks.h"

namespace cs::test {

inline const std::string kSquared = "\xC2\xB2";

// An imperial export: in², sections in inches. 13.43 and 13.2 both round to 13, so by default
// C1 and C2 stand in label order; exact, C2 comes first. 15.125 is halfway to two places.
inline ExportTable squareInchTable() {
    ExportTable table;
    table.areaUnit = "in" + kSquared;
    table.elements = {
        {"Story2", "C1", "24X24", {12, 11, 10}},      {"Story2", "C2", "24X24", {9.6, 9, 8}},
        {"Story2", "C3", "24X24", {14, 13, 12}},      {"Story2", "C4", "18X24", {6.2, 5.1, 4}},
        {"Story1", "C1", "24X24", {13.43, 12, 11.2}}, {"Story1", "C2", "24X24", {13.2, 12.5, 11}},
        {"Story1", "C3", "24X24", {15.125, 14, 13}},  {"Story1", "C4", "18X24", {6.49, 6.51, 0}},
    };
    return table;
}

// Levels Story1 (D) and Story2 (E); CRITICAL in G, the percentage in H. Areas: 18X24 = 432 in²,
// 24X24 = 576 in².
inline std::vector<ExpectedCell> squareInchSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("E1", "Story2"),
        textAt("G1", "CRITICAL (in" + kSquared + ")"),
        // 6.51 / 432 = 1.5069 %
        numberAt("A2", 1),
        textAt("B2", "C4"),
        textAt("C2", "18X24"),
        numberAt("D2", 6.51),
        numberAt("E2", 6.2),
        numberAt("G2", 6.51),
        textAt("H2", "1.51 %"),
        // 13.2 / 576 = 2.2917 %
        numberAt("A4", 2),
        textAt("B4", "C2"),
        textAt("C4", "24X24"),
        numberAt("D4", 13.2),
        numberAt("E4", 9.6),
        numberAt("G4", 13.2),
        textAt("H4", "2.29 %"),
        // 13.43 / 576 = 2.3316 %
        numberAt("A5", 3),
        textAt("B5", "C1"),
        textAt("C5", "24X24"),
        numberAt("D5", 13.43),
        numberAt("E5", 12),
        numberAt("G5", 13.43),
        textAt("H5", "2.33 %"),
        // 15.125 shows as 15.12 (halfway, to even); 15.125 / 576 = 2.6259 %
        numberAt("A6", 4),
        textAt("B6", "C3"),
        textAt("C6", "24X24"),
        numberAt("D6", 15.12),
        numberAt("E6", 14),
        numberAt("G6", 15.12),
        textAt("H6", "2.63 %"),
    };
}

// A Eurocode export: cm², sections in mm (or, with --section-unit cm, in cm).
inline ExportTable squareCentimetreTable(const std::string& first, const std::string& second) {
    ExportTable table;
    table.areaUnit = "cm" + kSquared;
    table.elements = {
        {"Story1", "C1", first, {28.27, 25, 20}},
        {"Story1", "C2", first, {18.5, 19.63, 12}},
        {"Story1", "C3", second, {19.64, 16, 15.5}},
    };
    return table;
}

// One level (D); CRITICAL in F, the percentage in G. 300X600 mm = 1800 cm², 400X400 = 1600 cm².
inline std::vector<ExpectedCell> squareCentimetreSummary(const std::string& first,
                                                         const std::string& second) {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("F1", "CRITICAL (cm" + kSquared + ")"),
        // 19.63 / 1800 = 1.0906 %
        numberAt("A2", 1),
        textAt("B2", "C2"),
        textAt("C2", first),
        numberAt("D2", 19.63),
        numberAt("F2", 19.63),
        textAt("G2", "1.09 %"),
        // 28.27 cm² = 2827 mm² of 180000 mm²: 1.5706 %
        numberAt("A3", 2),
        textAt("B3", "C1"),
        textAt("C3", first),
        numberAt("D3", 28.27),
        numberAt("F3", 28.27),
        textAt("G3", "1.57 %"),
        // 19.64 / 1600 = 1.2275 %
        numberAt("A5", 3),
        textAt("B5", "C3"),
        textAt("C5", second),
        numberAt("D5", 19.64),
        numberAt("F5", 19.64),
        textAt("G5", "1.23 %"),
    };
}

// An export in m², sections in mm; values to six places.
inline ExportTable squareMetreTable() {
    ExportTable table;
    table.areaUnit = "m" + kSquared;
    table.elements = {
        {"Story2", "C1", "300X600", {0.002827, 0.0025, 0.002}},
        {"Story2", "C2", "500X500", {0.00625, 0.0062, 0.006}},
        {"Story1", "C1", "300X600", {0.0012345678, 0.001, 0.0009}},
        {"Story1", "C2", "500X500", {0.0031415926, 0.003, 0}},
    };
    return table;
}

// 300X600 mm = 0.18 m², 500X500 = 0.25 m².
inline std::vector<ExpectedCell> squareMetreSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("E1", "Story2"),
        textAt("G1", "CRITICAL (m" + kSquared + ")"),
        // 0.002827 / 0.18 = 1.5706 %
        numberAt("A2", 1),
        textAt("B2", "C1"),
        textAt("C2", "300X600"),
        numberAt("D2", 0.001235),
        numberAt("E2", 0.002827),
        numberAt("G2", 0.002827),
        textAt("H2", "1.57 %"),
        // 0.00625 / 0.25 = 2.5 %
        numberAt("A4", 2),
        textAt("B4", "C2"),
        textAt("C4", "500X500"),
        numberAt("D4", 0.003142),
        numberAt("E4", 0.00625),
        numberAt("G4", 0.00625),
        textAt("H4", "2.5 %"),
    };
}

// A value halfway at two places as written, though just below the half in binary (2.675 is
// 2.67499999... as a double): rounded on its decimal text to 2.68, as a spreadsheet shows it,
// and so is its percentage of 10X10 cm = 100 cm².
inline ExportTable decimalHalfTable() {
    ExportTable table;
    table.areaUnit = "cm" + kSquared;
    table.elements = {{"Story1", "C1", "10X10", {2.675, 2, 1}}};
    return table;
}

inline std::vector<ExpectedCell> decimalHalfSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("F1", "CRITICAL (cm" + kSquared + ")"),
        numberAt("A2", 1),
        textAt("B2", "C1"),
        textAt("C2", "10X10"),
        numberAt("D2", 2.68),
        numberAt("F2", 2.68),
        textAt("G2", "2.68 %"),
    };
}

// A cm² export whose sections are named in metres: with --section-unit m their dimensions are
// decimals, 0.6X0.6 = 0.36 m² = 3600 cm² and 0.45X0.9 = 0.405 m² = 4050 cm².
inline ExportTable metreSectionsTable() {
    ExportTable table;
    table.areaUnit = "cm" + kSquared;
    table.elements = {{"Story1", "C1", "0.6X0.6", {91.8, 80, 70}},
                      {"Story1", "C2", "0.45X0.9", {40.5, 30, 20}}};
    return table;
}

inline std::vector<ExpectedCell> metreSectionsSummary() {
    return {
        textAt("A1", "S.No"),
        textAt("B1", "COLUMN LABEL"),
        textAt("C1", "SECTION"),
        textAt("D1", "Story1"),
        textAt("F1", "CRITICAL (cm" + kSquared + ")"),
        // 40.5 / 4050 = 1 %
        numberAt("A2", 1),
        textAt("B2", "C2"),
        textAt("C2", "0.45X0.9"),
        numberAt("D2", 40.5),
        numberAt("F2", 40.5),
        textAt("G2", "1 %"),
        // 91.8 / 3600 = 2.55 %
        numberAt("A4", 2),
        textAt("B4", "C1"),
        textAt("C4", "0.6X0.6"),
        numberAt("D4", 91.8),
        numberAt("F4", 91.8),
        textAt("G4", "2.55 %"),
    };
}

struct UnitCase {
    const char* name;
    ExportTable table;
    std::vector<std::string> options;
    std::vector<ExpectedCell> summary;
};

// The imperial export with row 3 written another way an analysis program or a user writes it.
inline ExportTable squareInchTableAs(const std::string& unit) {
    ExportTable table = squareInchTable();
    table.areaUnit = unit;
    return table;
}

inline std::vector<UnitCase> unitCases() {
    return {
        {"sq. in.", squareInchTableAs("sq. in."), {"--units"}, squareInchSummary()},
        {"in.\xC2\xB2", squareInchTableAs("in.\xC2\xB2"), {"--units"}, squareInchSummary()},
        {"inch\xC2\xB2", squareInchTableAs("inch\xC2\xB2"), {"--units"}, squareInchSummary()},
        {"in\xC2\xB2, inch sections", squareInchTable(), {"--units"}, squareInchSummary()},
        {"cm\xC2\xB2, mm sections",
         squareCentimetreTable("300X600", "400X400"),
         {"--units"},
         squareCentimetreSummary("300X600", "400X400")},
        {"cm\xC2\xB2, cm sections",
         squareCentimetreTable("30X60", "40X40"),
         {"--units", "--section-unit", "cm"},
         squareCentimetreSummary("30X60", "40X40")},
        {"m\xC2\xB2, mm sections", squareMetreTable(), {"--units"}, squareMetreSummary()},
        {"cm\xC2\xB2, sections in metres",
         metreSectionsTable(),
         {"--units", "--section-unit", "m"},
         metreSectionsSummary()},
        {"cm\xC2\xB2, a half on the decimal text",
         decimalHalfTable(),
         {"--units", "--section-unit", "cm"},
         decimalHalfSummary()},
    };
}

}  // namespace cs::test
