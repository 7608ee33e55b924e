#pragma once

#include <optional>

#include "base/cell_value.h"
#include "schedule/design_code.h"

namespace cs {

// Whether a sheet's first cell names a column design table, as the analysis program titles
// its export tables: "TABLE:" (any letter case, after optional blanks), then a name holding the
// word "column" (or "columns") and the word "design" or "summary", in any letter case, such as
// "TABLE:  Concrete Column Summary - ACI 318-14" or
// "TABLE:  Concrete Column Design Summary - ACI 318-19". Other tables ("Column Forces",
// "Concrete Beam Summary") and anything that is not such a text do not.
bool namesColumnDesignTable(const CellValue& firstCell);

// The section definition tables an export may hold beside the design table.
enum class SectionTableKind { None, Rectangular, Circle };

// Which section definition table a sheet's first cell names: "TABLE:" then the words "Frame
// Section Property Definitions - Concrete Rectangular" (or "... - Concrete Circle"), in any
// letter case and with any blanks and punctuation between the words.
SectionTableKind namesSectionDefinitionTable(const CellValue& firstCell);

// The design code a table's title names after its "TABLE:" (any letter case, blanks and
// punctuation between the words aside): "ACI 318" (ACI 318-14), "Eurocode 2" or "EN 1992", "IS
// 456" (IS 456:2000), "BS 8110"; the first named when several are. nullopt for a title naming
// none, and for a cell that is no table title.
std::optional<DesignCode> titleDesignCode(const CellValue& firstCell);

}  // namespace cs
