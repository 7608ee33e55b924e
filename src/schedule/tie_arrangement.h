#pragma once

#include <cstdint>
#include <optional>

#include "schedule/section_fit.h"

namespace cs {

// The restrained bars of a face holding `bars` (corners included) at `clearMm` between
// neighbours: the corners and every alternate bar, and every bar where an unrestrained one would
// stand more than 150 mm clear from a restrained one.
std::int64_t restrainedBars(std::int64_t bars, double clearMm);

// A storey's ties for bars of `size` (alongB and alongH more on each face of a rectangle): the
// code's least diameter for the bar or --ties where larger; the code's spacing, and where shear
// reinforcement per length is given legs × tie area over it in that direction, rounded down to 25
// mm; legs from restrainedBars; a circular tie in a circle.
Ties tiesFor(const SectionFit& section, const SizeFit& size, std::int64_t alongB,
             std::int64_t alongH, const ScheduleRules& rules,
             std::optional<double> shearMajorMm2PerMm, std::optional<double> shearMinorMm2PerMm);

}  // namespace cs
