#pragma once

#include <vector>

namespace cs {

// The scales a schedule's sections are drawn at: 1:10, 1:20, 1:25, 1:50.
const std::vector<int>& drawingScales();

// The largest of them at which a section `largestMm` across (its larger side, or its
// diameter) is at most `boxMm` on the paper; 1:50 for anything larger.
int drawingScale(double largestMm, double boxMm);

}  // namespace cs
