#include "intake/section_tables.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "base/ascii_text.h"
#include "base/failure.h"
#include "intake/cell_conversion.h"
#include "intake/field_columns.h"
#include "intake/heading_text.h"
#include "intake/table_title.h"
#include "intake/units.h"
#include "workbook/sheet/cell_reference.h"

namespace cs {
namespace {

// The columns a sheet's cells can be kept from (HostReading::visitSheetCells).
constexpr std::int32_t kReadableColumns = 64;

const FieldName kName{"name", {"Name"}};
const FieldName kDepth{"depth", {"Depth", "t3"}};
const FieldName kWidth{"width", {"Width", "t2"}};
const FieldName kDiameter{"diameter", {"Diameter", "t3"}};

// A cell's content for a report: "abc" (quoted), 12.5, TRUE, #N/A or nothing.
std::string described(const CellValue& value) {
    switch (value.kind) {
        case CellValue::Kind::Empty:
            return "nothing";
        case CellValue::Kind::Number:
            return generalNumberText(value.number, NumberLocale{});
        case CellValue::Kind::Text:
            return quotedOnOneLine(value.text);
        case CellValue::Kind::Boolean:
            return value.boolean ? "TRUE" : "FALSE";
        case CellValue::Kind::Error:
            return textToUtf8(value.text);
    }
    return "nothing";
}

// mm in one unit of the unit row's text (letter case and surrounding blanks aside; blank is mm);
// 0 for a text that is no length unit.
double millimetresPer(const CellValue& unit) {
    if (unit.kind == CellValue::Kind::Empty) return 1;
    if (unit.kind != CellValue::Kind::Text) return 0;
    std::u16string name;
    for (char16_t c : unit.text) {
        if (!isHeadingBlank(c)) name.push_back(asciiLower(c));
    }
    if (name.empty() || name == u"mm") return 1;
    if (name == u"cm") return 10;
    if (name == u"m") return 1000;
    if (name == u"in") return 25.4;
    if (name == u"ft") return 304.8;
    return 0;
}

// One table on one sheet, as its heading rows lay it out.
struct TableLayout {
    SectionDefinition::Shape shape = SectionDefinition::Shape::Rectangle;
    std::int32_t name = 0;
    std::int32_t depth = 0;  // or the diameter
    std::int32_t width = 0;  // 0 for a circle
    double depthFactor = 1;  // mm per unit
    double widthFactor = 1;
};

class TableReader {
  public:
    TableReader(const HostReading& host, const NumberLocale& locale, std::int32_t number,
                std::string sheetName, SectionTableKind kind)
        : host_(host),
          locale_(locale),
          number_(number),
          kind_(kind),
          sheetName_(std::move(sheetName)) {}

    void read(SectionTable& table) {
        const TableLayout layout = readLayout();
        std::int32_t row = 0;
        CellValue name, depth, width;
        auto flush = [&] {
            if (row > kUnitRow) add(table, layout, row, name, depth, width);
            name = depth = width = CellValue();
        };
        std::vector<std::int32_t> columns = {layout.name, layout.depth};
        if (layout.width != 0) columns.push_back(layout.width);
        host_.visitSheetCells(number_, 0, columns,
                              [&](std::int32_t r, std::int32_t column, const CellValue& value) {
                                  if (r != row) {
                                      flush();
                                      row = r;
                                  }
                                  if (column == layout.name) name = value;
                                  if (column == layout.depth) depth = value;
                                  if (column == layout.width) width = value;
                              });
        flush();
    }

  private:
    std::string sheetPlace() const { return "sheet \"" + sheetName_ + "\""; }
    std::string cellPlace(std::int32_t row, std::int32_t column) const {
        return sheetPlace() + " cell " + cellName(row, column);
    }

    TableLayout readLayout() const {
        std::map<std::int32_t, CellValue> names, units;
        host_.visitSheetCells(number_, kUnitRow, {},
                              [&](std::int32_t row, std::int32_t column, const CellValue& value) {
                                  if (row == kFieldNameRow) names[column] = value;
                                  if (row == kUnitRow) units[column] = value;
                              });
        TableLayout layout;
        layout.name = columnNaming(names, kName);
        if (kind_ == SectionTableKind::Circle) {
            layout.shape = SectionDefinition::Shape::Circle;
            layout.depth = columnNaming(names, kDiameter);
        } else {
            layout.depth = columnNaming(names, kDepth);
            layout.width = columnNaming(names, kWidth);
        }
        layout.depthFactor = unitOf(units, layout.depth);
        if (layout.width != 0) layout.widthFactor = unitOf(units, layout.width);
        return layout;
    }

    // The first column of row 2 that names the field; error 13 when none does.
    std::int32_t columnNaming(const std::map<std::int32_t, CellValue>& names,
                              const FieldName& field) const {
        for (const auto& [column, cell] : names) {
            if (!namesField(cell, field)) continue;
            if (column > kReadableColumns) {
                throw Failure(ErrorNumber::TypeMismatch,
                              cellPlace(kFieldNameRow, column) + " holds " + described(cell) +
                                  ", past column " + columnName(kReadableColumns) +
                                  ", the last that a section definition table is read from");
            }
            return column;
        }
        std::string held;
        for (const auto& [column, cell] : names) {
            if (cell.kind != CellValue::Kind::Text) continue;
            held += (held.empty() ? "" : ", ") + quotedOnOneLine(cell.text);
        }
        throw Failure(ErrorNumber::TypeMismatch,
                      sheetPlace() + " row 2 does not name the section definitions' " + field.role +
                          ", " + fieldNamesText(field) + "; it names " +
                          (held.empty() ? "nothing" : held));
    }

    double unitOf(const std::map<std::int32_t, CellValue>& units, std::int32_t column) const {
        auto it = units.find(column);
        const CellValue unit = it == units.end() ? CellValue() : it->second;
        const double factor = millimetresPer(unit);
        if (factor == 0) {
            throw Failure(ErrorNumber::TypeMismatch,
                          cellPlace(kUnitRow, column) + " holds " + described(unit) +
                              ", which is not a length unit (mm, cm, m, in or ft)");
        }
        return factor;
    }

    // The length in mm of a dimension cell; empty `problem` when it is one.
    double length(const CellValue& value, double factor, std::int32_t row, std::int32_t column,
                  const char* role, const Text& name, std::string& problem) const {
        double number = 0;
        bool read = value.kind == CellValue::Kind::Number;
        if (read) number = value.number;
        if (value.kind == CellValue::Kind::Text)
            read = parseLocaleNumber(value.text, locale_, number);
        if (!read || !std::isfinite(number) || number < 0) {
            problem = cellPlace(row, column) + ", the " + role + " of section " +
                      quotedOnOneLine(name) + ", holds " + described(value) +
                      ", which is not a length";
            return 0;
        }
        return number * factor;
    }

    void add(SectionTable& table, const TableLayout& layout, std::int32_t row,
             const CellValue& nameCell, const CellValue& depth, const CellValue& width) const {
        Text name;
        try {
            name = cellToText(nameCell, locale_);
        } catch (const Failure&) {
            return;  // an error value names no section
        }
        if (name.empty() || table.definitions.count(name) != 0) return;
        SectionDefinition definition;
        definition.shape = layout.shape;
        definition.place = "sheet " + std::to_string(number_) + " \"" + sheetName_ + "\" row " +
                           std::to_string(row);
        const bool circle = layout.shape == SectionDefinition::Shape::Circle;
        definition.depth = length(depth, layout.depthFactor, row, layout.depth,
                                  circle ? "diameter" : "depth", name, definition.problem);
        if (!circle && definition.problem.empty()) {
            definition.width = length(width, layout.widthFactor, row, layout.width, "width", name,
                                      definition.problem);
        }
        table.definitions.emplace(std::move(name), std::move(definition));
    }

    const HostReading& host_;
    const NumberLocale& locale_;
    std::int32_t number_;
    SectionTableKind kind_;
    std::string sheetName_;
};

}  // namespace

SectionTable readSectionTables(const HostReading& host, const NumberLocale& locale) {
    SectionTable table;
    const std::vector<InputSheet> sheets = host.inputSheets();
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (!sheets[i].worksheet) continue;
        const auto number = static_cast<std::int32_t>(i + 1);
        const SectionTableKind kind = namesSectionDefinitionTable(host.firstCell(number));
        if (kind == SectionTableKind::None) continue;
        TableReader(host, locale, number, textToUtf8(sheets[i].name), kind).read(table);
    }
    return table;
}

}  // namespace cs
