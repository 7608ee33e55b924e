#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cs::test {

// One cell of a fixture workbook. Rows and columns are 1-based, as a spreadsheet shows them
// (row 7, column 11 is K7). Texts are UTF-8.
struct FixtureCell {
    enum class Kind { Number, Text, Boolean, FormulaNumber, FormulaText, FormattedBlank };

    std::int32_t row = 1;
    std::int32_t column = 1;
    Kind kind = Kind::Number;
    double number = 0;     // Number; the cached result of FormulaNumber
    std::string text;      // Text; the cached result of FormulaText
    bool boolean = false;  // Boolean
    std::string formula;   // FormulaNumber, FormulaText: "=A1+1"
};

FixtureCell numberCell(std::int32_t row, std::int32_t column, double value);
FixtureCell textCell(std::int32_t row, std::int32_t column, std::string value);
FixtureCell booleanCell(std::int32_t row, std::int32_t column, bool value);
FixtureCell formulaCell(std::int32_t row, std::int32_t column, std::string formula, double result);
FixtureCell formulaTextCell(std::int32_t row, std::int32_t column, std::string formula,
                            std::string result);
// A cell that carries only a format (a fill), no value.
FixtureCell formattedBlankCell(std::int32_t row, std::int32_t column);

struct FixtureSheet {
    std::string name;
    // In any order; a later cell at the same place replaces an earlier one.
    std::vector<FixtureCell> cells;
    // A chart sheet instead, charting column K of the workbook's first worksheet; no cells.
    bool chart = false;
};

struct FixtureWorkbook {
    std::vector<FixtureSheet> sheets;
    // libxlsxwriter's constant-memory mode, which writes every text as an inline string
    // instead of through the shared-string table.
    bool constantMemory = false;
    // The sheet (0-based) that is active and selected when the file opens; -1 leaves the
    // writer's default, the first sheet.
    int activeSheet = -1;
};

// Writes the workbook with libxlsxwriter; throws std::runtime_error when the writer fails.
void writeFixture(const std::string& path, const FixtureWorkbook& workbook);

// One column element of a design export: its storey, label and section, and the value of
// column K (the required area) at each of its three stations.
struct ExportElement {
    std::string storey;
    std::string label;
    std::string section;
    std::array<double, 3> values{};
    // The shear reinforcement per length at each station (AVMajor, AVMinor, mm²/m) and the
    // element's height (its last station, mm).
    std::array<double, 3> shearMajor{};
    std::array<double, 3> shearMinor{};
    double height = 3000;
};

// Where a design export table stands on its sheet.
struct ExportTable {
    std::vector<ExportElement> elements;
    // The title row's text, which names the table.
    std::string title = "TABLE:  Concrete Column Summary - ACI 318-14";
    std::int32_t firstRow = 1;     // the title row
    std::int32_t firstColumn = 1;  // the Story column
    // Row 3 of the area columns (AsMin and As): the unit of their values.
    std::string areaUnit = "mm\xC2\xB2";
};

// The value column of the export, counted from the table's first column (K when it starts in A).
inline constexpr std::int32_t kExportValueColumn = 11;
inline constexpr std::int32_t kExportColumns = 15;

// The cells of a design export as the analysis program writes it: a title row, a row of field
// names, a row of units, then three station rows per element, each row holding all fifteen
// fields (storey, label, unique name, section, station, design type, status, combination,
// ratio, minimum area, area, four shear fields).
std::vector<FixtureCell> exportTableCells(const ExportTable& table);

// The absolute row of station `station` (0..2) of element `element` (0-based).
std::int32_t exportRow(const ExportTable& table, std::size_t element, int station);

// A workbook whose first sheet, `sheetName`, holds the export table.
FixtureWorkbook exportWorkbook(const ExportTable& table, const std::string& sheetName = "Columns");

// The export of a newer version with one more field before the areas: AsMin moves to K and
// As to L, where --fields auto finds it by its name.
FixtureWorkbook withFieldBeforeTheAreas(const ExportTable& table);

}  // namespace cs::test
