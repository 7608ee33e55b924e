#include "support/export_fixture.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace cs::test {

FixtureCell numberCell(std::int32_t row, std::int32_t column, double value) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::Number;
    cell.number = value;
    return cell;
}

FixtureCell textCell(std::int32_t row, std::int32_t column, std::string value) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::Text;
    cell.text = std::move(value);
    return cell;
}

FixtureCell booleanCell(std::int32_t row, std::int32_t column, bool value) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::Boolean;
    cell.boolean = value;
    return cell;
}

FixtureCell formulaCell(std::int32_t row, std::int32_t column, std::string formula, double result) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::FormulaNumber;
    cell.formula = std::move(formula);
    cell.number = result;
    return cell;
}

FixtureCell formulaTextCell(std::int32_t row, std::int32_t column, std::string formula,
                            std::string result) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::FormulaText;
    cell.formula = std::move(formula);
    cell.text = std::move(result);
    return cell;
}

FixtureCell formattedBlankCell(std::int32_t row, std::int32_t column) {
    FixtureCell cell;
    cell.row = row;
    cell.column = column;
    cell.kind = FixtureCell::Kind::FormattedBlank;
    return cell;
}

namespace {

void check(lxw_error error, const std::string& what) {
    if (error != LXW_NO_ERROR) {
        throw std::runtime_error("libxlsxwriter: " + what + ": " + lxw_strerror(error));
    }
}

void writeCell(lxw_worksheet* sheet, const FixtureCell& cell, lxw_format* fill) {
    if (cell.row < 1 || cell.column < 1) throw std::runtime_error("fixture cells are 1-based");
    auto row = static_cast<lxw_row_t>(cell.row - 1);
    auto column = static_cast<lxw_col_t>(cell.column - 1);
    std::string where =
        "cell (" + std::to_string(cell.row) + ", " + std::to_string(cell.column) + ")";
    switch (cell.kind) {
        case FixtureCell::Kind::Number:
            check(worksheet_write_number(sheet, row, column, cell.number, nullptr), where);
            break;
        case FixtureCell::Kind::Text:
            check(worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr), where);
            break;
        case FixtureCell::Kind::Boolean:
            check(worksheet_write_boolean(sheet, row, column, cell.boolean ? 1 : 0, nullptr),
                  where);
            break;
        case FixtureCell::Kind::FormulaNumber:
            check(worksheet_write_formula_num(sheet, row, column, cell.formula.c_str(), nullptr,
                                              cell.number),
                  where);
            break;
        case FixtureCell::Kind::FormulaText:
            check(worksheet_write_formula_str(sheet, row, column, cell.formula.c_str(), nullptr,
                                              cell.text.c_str()),
                  where);
            break;
        case FixtureCell::Kind::FormattedBlank:
            check(worksheet_write_blank(sheet, row, column, fill), where);
            break;
    }
}

}  // namespace

void writeFixture(const std::string& path, const FixtureWorkbook& workbook) {
    lxw_workbook_options options{};
    options.constant_memory = workbook.constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (book == nullptr) throw std::runtime_error("libxlsxwriter cannot create " + path);

    lxw_format* fill = workbook_add_format(book);
    format_set_bg_color(fill, LXW_COLOR_YELLOW);

    // A chart sheet charts column K of the first worksheet.
    std::string chartedSheet;
    for (const FixtureSheet& fixture : workbook.sheets) {
        if (!fixture.chart) {
            chartedSheet = fixture.name;
            break;
        }
    }
    for (std::size_t s = 0; s < workbook.sheets.size(); ++s) {
        const FixtureSheet& fixture = workbook.sheets[s];
        if (fixture.chart) {
            lxw_chartsheet* chartsheet = workbook_add_chartsheet(book, fixture.name.c_str());
            lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
            if (chartsheet == nullptr || chart == nullptr || chartedSheet.empty()) {
                workbook_close(book);
                throw std::runtime_error("libxlsxwriter cannot make the chart sheet \"" +
                                         fixture.name + "\"");
            }
            const std::string values = "='" + chartedSheet + "'!$K$4:$K$9";
            chart_add_series(chart, nullptr, values.c_str());
            check(chartsheet_set_chart(chartsheet, chart), "chart sheet " + fixture.name);
            if (static_cast<int>(s) == workbook.activeSheet) chartsheet_activate(chartsheet);
            continue;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(book, fixture.name.c_str());
        if (sheet == nullptr) {
            workbook_close(book);
            throw std::runtime_error("libxlsxwriter refuses the sheet name \"" + fixture.name +
                                     "\"");
        }
        if (static_cast<int>(s) == workbook.activeSheet) worksheet_activate(sheet);
        // Constant-memory mode only takes cells row by row, so write them in sheet order; the
        // map also lets a later cell replace an earlier one at the same place.
        std::map<std::pair<std::int32_t, std::int32_t>, const FixtureCell*> ordered;
        for (const FixtureCell& cell : fixture.cells) ordered[{cell.row, cell.column}] = &cell;
        try {
            for (const auto& entry : ordered) writeCell(sheet, *entry.second, fill);
        } catch (...) {
            workbook_close(book);
            throw;
        }
    }
    check(workbook_close(book), "saving " + path);
}

std::int32_t exportRow(const ExportTable& table, std::size_t element, int station) {
    return table.firstRow + 3 + static_cast<std::int32_t>(element) * 3 + station;
}

std::vector<FixtureCell> exportTableCells(const ExportTable& table) {
    static const char* const kFields[kExportColumns] = {
        "Story",      "Label",       "UniqueName", "DesignSect",  "Station",
        "DesignType", "Status",      "PMMCombo",   "PMMRatio",    "AsMin",
        "As",         "VMajorCombo", "AVMajor",    "VMinorCombo", "AVMinor"};
    static const char* const kUnits[kExportColumns] = {"",
                                                       "",
                                                       "",
                                                       "",
                                                       "mm",
                                                       "",
                                                       "",
                                                       "",
                                                       "",
                                                       "mm\xC2\xB2",
                                                       "mm\xC2\xB2",
                                                       "",
                                                       "mm\xC2\xB2/m",
                                                       "",
                                                       "mm\xC2\xB2/m"};
    const std::int32_t top = table.firstRow;
    const std::int32_t left = table.firstColumn;
    auto at = [&](std::int32_t field) { return left + field - 1; };

    std::vector<FixtureCell> cells;
    cells.push_back(textCell(top, left, table.title));
    for (std::int32_t field = 1; field <= kExportColumns; ++field) {
        cells.push_back(textCell(top + 1, at(field), kFields[field - 1]));
        // AsMin and As in the table's unit.
        const bool area = field == kExportValueColumn - 1 || field == kExportValueColumn;
        const std::string unit = area ? table.areaUnit : kUnits[field - 1];
        if (!unit.empty()) cells.push_back(textCell(top + 2, at(field), unit));
    }
    for (std::size_t e = 0; e < table.elements.size(); ++e) {
        const ExportElement& element = table.elements[e];
        const double minimum = *std::min_element(element.values.begin(), element.values.end());
        for (int station = 0; station < 3; ++station) {
            const std::int32_t row = exportRow(table, e, station);
            const double value = element.values[static_cast<std::size_t>(station)];
            cells.push_back(textCell(row, at(1), element.storey));
            cells.push_back(textCell(row, at(2), element.label));
            cells.push_back(numberCell(row, at(3), static_cast<double>(100 + e)));
            cells.push_back(textCell(row, at(4), element.section));
            cells.push_back(numberCell(row, at(5), element.height / 2 * station));
            cells.push_back(textCell(row, at(6), "Column"));
            cells.push_back(textCell(row, at(7), "No Message"));
            cells.push_back(textCell(row, at(8), station == 1 ? "DCon2" : "DCon7"));
            cells.push_back(numberCell(row, at(9), value / 100000.0));
            cells.push_back(numberCell(row, at(10), minimum));
            cells.push_back(numberCell(row, at(kExportValueColumn), value));
            cells.push_back(textCell(row, at(12), "DCon5"));
            cells.push_back(
                numberCell(row, at(13), element.shearMajor[static_cast<std::size_t>(station)]));
            cells.push_back(textCell(row, at(14), "DCon6"));
            cells.push_back(
                numberCell(row, at(15), element.shearMinor[static_cast<std::size_t>(station)]));
        }
    }
    return cells;
}

FixtureWorkbook exportWorkbook(const ExportTable& table, const std::string& sheetName) {
    FixtureWorkbook workbook;
    workbook.sheets.push_back(FixtureSheet{sheetName, exportTableCells(table)});
    return workbook;
}

FixtureWorkbook withFieldBeforeTheAreas(const ExportTable& table) {
    FixtureWorkbook workbook = exportWorkbook(table);
    std::vector<FixtureCell>& cells = workbook.sheets[0].cells;
    for (FixtureCell& cell : cells) {
        if (cell.column >= 10) ++cell.column;
    }
    cells.push_back(textCell(table.firstRow + 1, 10, "Rebar%"));
    for (std::size_t e = 0; e < table.elements.size(); ++e) {
        for (int station = 0; station < 3; ++station)
            cells.push_back(numberCell(exportRow(table, e, station), 10, 1.5));
    }
    return workbook;
}

}  // namespace cs::test
