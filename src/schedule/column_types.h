#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "schedule/column_schedule.h"

namespace cs {

// Labels drawn as one: their stacks are the same at every storey (the storeys, sections,
// stacks, bands, bars, ties and notes), so one column of the drawing serves them all.
struct ColumnType {
    std::string mark;                 // "CT1", "CT2", ... in the order of their first label
    std::vector<std::size_t> labels;  // indices into ColumnSchedule::labels, in that order
};

// The schedule's labels in types; the first label of each type is the one drawn.
std::vector<ColumnType> columnTypes(const ColumnSchedule& schedule);

// "C1, C4, C7": the labels of a type as the drawing lists them under its mark.
std::string typeLabelsText(const ColumnType& type, const ColumnSchedule& schedule);

}  // namespace cs
