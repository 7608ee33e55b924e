#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "schedule/section_fit.h"

namespace cs {

// One layout for a stack: the count and split of its bars, and each storey's bar size (indices
// into the set, bottom storey first, never larger above than below).
struct StackLayout {
    std::int64_t count = 0;
    std::int64_t alongB = 0;
    std::int64_t alongH = 0;
    std::vector<std::size_t> bars;
};

// The layout for storeys of one section asking `requiredMm2` each (bottom first), weighted by
// `weights`. Every layout allowed at every storey with some size is a candidate; each storey
// takes the least allowed size that provides its area and is no smaller than the size above.
// Of those, the least total steel (Σ weight × count × bar area) sets a bound 5 % above it; within
// it the fewest bars, then the least steel, then the smallest greatest centre spacing (at the
// bottom storey's size), then more bars on the longer faces. nullopt when no layout serves.
std::optional<StackLayout> chooseStackLayout(const SectionFit& section,
                                             const std::vector<double>& requiredMm2,
                                             const std::vector<double>& weights);

}  // namespace cs
