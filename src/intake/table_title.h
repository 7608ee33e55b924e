#pragma once

#include "base/cell_value.h"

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

}  // namespace cs
