#include "intake/field_columns.h"

#include "base/ascii_text.h"
#include "base/failure.h"
#include "intake/cell_conversion.h"
#include "intake/heading_text.h"

namespace cs {
namespace {

bool sameName(const Text& text, const char* name) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isHeadingBlank(text[begin])) ++begin;
    while (end > begin && isHeadingBlank(text[end - 1])) --end;
    std::size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (begin + i >= end) return false;
        if (asciiLower(text[begin + i]) != asciiLower(static_cast<char16_t>(name[i]))) return false;
    }
    return begin + i == end;
}

// The first column of row 2 that names the field; 0 when none does.
std::int32_t columnNaming(const HostReading& host, std::int32_t columnCount,
                          const FieldName& field) {
    for (std::int32_t column = 1; column <= columnCount; ++column) {
        if (namesField(host.readCell(kFieldNameRow, column), field)) return column;
    }
    return 0;
}

// What row 2 holds, for the report of a name it lacks: "Story", "Label", ... (texts only).
std::string namesHeld(const HostReading& host, std::int32_t columnCount) {
    std::string out;
    for (std::int32_t column = 1; column <= columnCount; ++column) {
        const CellValue cell = host.readCell(kFieldNameRow, column);
        if (cell.kind != CellValue::Kind::Text) continue;
        if (!out.empty()) out += ", ";
        out += quotedOnOneLine(cell.text);
    }
    return out.empty() ? "no names at all" : out;
}

}  // namespace

const std::vector<FieldName>& summarisedFields() {
    static const std::vector<FieldName> fields = {
        {"storey", {"Story"}},
        {"label", {"Label"}},
        {"section", {"DesignSect", "Design Section"}},
        {"value", {"As"}},
    };
    return fields;
}

const FieldName& uniqueNameField() {
    static const FieldName field{"unique name", {"UniqueName", "Unique Name"}};
    return field;
}

const FieldName& stationField() {
    static const FieldName field{"station", {"Station"}};
    return field;
}

const FieldName& shearMajorField() {
    static const FieldName field{"shear reinforcement (major)", {"VMajRebar", "AVMajor"}};
    return field;
}

const FieldName& shearMinorField() {
    static const FieldName field{"shear reinforcement (minor)", {"VMinRebar", "AVMinor"}};
    return field;
}

bool namesField(const CellValue& cell, const FieldName& field) {
    if (cell.kind != CellValue::Kind::Text) return false;
    for (const char* name : field.names) {
        if (sameName(cell.text, name)) return true;
    }
    return false;
}

std::string fieldNamesText(const FieldName& field) {
    std::string out;
    for (std::size_t i = 0; i < field.names.size(); ++i) {
        if (i > 0) out += " or ";
        out += "\"" + std::string(field.names[i]) + "\"";
    }
    return out;
}

FieldColumns findFieldColumns(const HostReading& host, std::int32_t columnCount) {
    const std::vector<FieldName>& fields = summarisedFields();
    std::int32_t found[4] = {};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        found[i] = columnNaming(host, columnCount, fields[i]);
        if (found[i] != 0) continue;
        throw Failure(ErrorNumber::TypeMismatch,
                      host.rowsPlace(kFieldNameRow, kFieldNameRow) + " names no " + fields[i].role +
                          " field " + fieldNamesText(fields[i]) +
                          " (--fields auto finds the fields by name); it names " +
                          namesHeld(host, columnCount));
    }
    FieldColumns columns;
    columns.level = found[0];
    columns.label = found[1];
    columns.section = found[2];
    columns.value = found[3];
    columns.uniqueName = columnNaming(host, columnCount, uniqueNameField());
    return columns;
}

ScheduleFieldColumns findScheduleFieldColumns(const HostReading& host, std::int32_t columnCount) {
    ScheduleFieldColumns columns;
    columns.station = columnNaming(host, columnCount, stationField());
    columns.shearMajor = columnNaming(host, columnCount, shearMajorField());
    columns.shearMinor = columnNaming(host, columnCount, shearMinorField());
    return columns;
}

}  // namespace cs
