#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/cell_value.h"
#include "run/host/host_reading.h"

namespace cs {

// The columns of the input table that are read, counted from the used range's first column:
// where the export's fields stand in its usual layout.
inline constexpr std::int32_t kLevelColumn = 1;
inline constexpr std::int32_t kLabelColumn = 2;
inline constexpr std::int32_t kUniqueNameColumn = 3;
inline constexpr std::int32_t kSectionColumn = 4;
inline constexpr std::int32_t kValueColumn = 11;
// The heading row that names the fields (row 1 is the table's title, row 3 its units).
inline constexpr std::int32_t kFieldNameRow = 2;

// Where each field the run reads stands.
struct FieldColumns {
    std::int32_t level = kLevelColumn;
    std::int32_t label = kLabelColumn;
    std::int32_t section = kSectionColumn;
    std::int32_t value = kValueColumn;
    // Only checked, never summarised; 0 when the table has none.
    std::int32_t uniqueName = kUniqueNameColumn;
};

// With --bars: the fields the schedule reads beside the summary's, each found by the name row 2
// gives it; 0 where row 2 names none.
struct ScheduleFieldColumns {
    std::int32_t station = 0;     // the station along the element, whose last is its height
    std::int32_t shearMajor = 0;  // shear reinforcement per length, major direction
    std::int32_t shearMinor = 0;  // and minor
};

// A field as row 2 names it: what it is for, and the names the export gives it.
struct FieldName {
    const char* role;                // "storey", "label", "section", "value"
    std::vector<const char*> names;  // the first is the usual one
};

// The four fields in the order of FieldColumns: Story; Label; DesignSect or Design Section; As.
const std::vector<FieldName>& summarisedFields();

// The unique name, which is only checked: "UniqueName" or "Unique Name".
const FieldName& uniqueNameField();

// The schedule's fields: "Station"; "VMajRebar" or "AVMajor"; "VMinRebar" or "AVMinor".
const FieldName& stationField();
const FieldName& shearMajorField();
const FieldName& shearMinorField();

// Whether a cell of row 2 names the field: a text equal to one of its names, without regard
// to letter case and surrounding blanks.
bool namesField(const CellValue& cell, const FieldName& field);

// The names of a field for a report: "DesignSect" or "Design Section".
std::string fieldNamesText(const FieldName& field);

// --fields auto: each field in the first column of row 2 that names it (columns 1 to
// `columnCount`), and the unique name where row 2 has one ("UniqueName" or "Unique Name").
// A field that row 2 does not name is error 13, naming the names row 2 does hold.
FieldColumns findFieldColumns(const HostReading& host, std::int32_t columnCount);

// The schedule's fields: each in the first column of row 2 (columns 1 to `columnCount`) that
// names it, 0 where none does.
ScheduleFieldColumns findScheduleFieldColumns(const HostReading& host, std::int32_t columnCount);

}  // namespace cs
