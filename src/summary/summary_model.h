#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"

namespace cs {

// The summary as computed, before any sheet is written: every cell it holds and where, the
// fills of --limits and the remark that counts them. The schedule sheet takes its rows, its
// storey columns and its values' unit from here, so that the two sheets line up.

// A member's or a critical value as the sheet holds it.
struct SummaryValue {
    enum class Kind : std::uint8_t {
        Whole,         // the integer read, written as a whole number
        Decimal,       // with --units: the exact value rounded to its unit's places
        Overstressed,  // the text O/S
    };
    Kind kind = Kind::Whole;
    double number = 0;  // Whole: an int32 exactly; Overstressed: 0
};

// The text that stands for an overstressed station's value, and for what follows from it, in
// the Summary and the Schedule sheets.
inline const Text kOverstressed = u"O/S";

// A member's value in its storey column; a value's kind and number side by side, so that the
// many of them take 16 bytes each.
struct StoreyValue {
    std::int32_t column = 0;
    SummaryValue::Kind kind = SummaryValue::Kind::Whole;
    double number = 0;

    SummaryValue value() const { return {kind, number}; }
};

// One group's row.
struct SummaryRow {
    std::int32_t sheetRow = 0;  // from 2, an empty row before each section but the first
    std::int32_t number = 0;    // S.No, the group's place in table order from 1
    Text label;
    Text section;
    // The members' values in member order; a later member in the column of an earlier one (a
    // storey listed twice) takes its cell.
    std::vector<StoreyValue> storeys;
    SummaryValue critical;
    // The level key of the first member with the critical value (the exact one with --units);
    // nullopt for a group without members.
    std::optional<Text> criticalStorey;
    Text percentage;  // "0.5 %", or O/S for an overstressed group
    // --limits: the fill behind the percentage (0xRRGGBB), when it is outside them.
    std::optional<std::uint32_t> percentageFill;
};

// With --units: the values' unit, which the critical value's heading names and in which the
// schedule states its areas too.
struct SummaryValueUnit {
    std::string name;              // "cm²"
    double squareMillimetres = 1;  // in one value
    int places = 0;                // the decimal places its values are rounded to
};

// With N storey columns: 1 number, 2 label, 3 section, 3 + j storey j, N + 4 members whose
// storey is not listed, N + 5 critical value, N + 6 percentage.
struct SummaryModel {
    std::vector<Text> storeyHeadings;  // the level keys over columns 4 to N + 3
    Text criticalHeading;              // "CRITICAL", with --units "CRITICAL (cm²)"
    std::int32_t criticalColumn = 5;
    std::int32_t percentageColumn = 6;
    std::vector<SummaryRow> rows;  // in table order
    std::int32_t lastRow = 1;      // the last row used: the heading row without groups
    std::optional<SummaryValueUnit> valueUnit;
    // --limits: "limits 0.8 % to 4 %: 2 groups below (C4, C7), none above"; nullopt without.
    std::optional<std::string> limitsRemark;
};

}  // namespace cs
