#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/number_text.h"
#include "base/text.h"
#include "run/host/host_reading.h"

namespace cs {

// A section as the workbook's own section definition tables give it. Their lengths are
// converted to mm from the unit of each table's row 3, since the values of the design table
// are taken to be in mm² (a table in other units is the concern of the value's own unit).
struct SectionDefinition {
    enum class Shape { Rectangle, Circle };
    Shape shape = Shape::Rectangle;
    double depth = 0;  // the rectangle's depth (t3), or the circle's diameter, in mm
    double width = 0;  // the rectangle's width (t2), in mm
    // Where the definition stands: sheet 5 "Frame Sec Def" row 7.
    std::string place;
    // Empty, or why a dimension cannot be used (the report of error 13, naming the cell): a
    // section the run does not summarise need not be well defined.
    std::string problem;
};

// The definitions by section name (exact, as a section text is compared), the first of each
// name in tab order and row order.
struct SectionTable {
    std::map<Text, SectionDefinition> definitions;

    const SectionDefinition* find(const Text& name) const {
        auto it = definitions.find(name);
        return it == definitions.end() ? nullptr : &it->second;
    }
};

// The section definition tables of the input workbook: each worksheet whose A1 titles one
// (table_title.h), with row 2 naming Name, and Depth and Width (or t3 and t2) for rectangles or
// Diameter (or t3) for circles, and row 3 the length unit of each (mm, cm, m, in or ft; blank
// is mm). One row below them per section, named as cellToText writes the Name cell; rows
// without a name are left out. A table whose row 2 lacks a name, or whose unit is none of
// these, is error 13 naming the sheet and cell. Only the first row of the other sheets is read.
SectionTable readSectionTables(const HostReading& host, const NumberLocale& locale);

}  // namespace cs
