#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "grouping/group_table.h"
#include "grouping/section_shape.h"
#include "intake/units.h"

namespace cs {

// How a run reads the groups' steel ratios: its sections' shapes, and the units of values and
// section texts. Without `values` the ratio is worked out as the summary does without --units,
// from the whole value as mm² over the sections in mm; with it, from the value as written in
// that unit over the sections in `lengths`.
struct RatioReading {
    SectionReading sections;
    std::optional<AreaUnit> values;
    LengthUnit lengths = LengthUnit::Millimetre;
};

// Each group's critical value as a percentage of its section's area under `reading`, slot for
// slot (slot 0 unused); nullopt for an overstressed group and where the area is zero or the
// section cannot be read.
std::vector<std::optional<double>> steelRatios(const GroupTable& groups,
                                               const RatioReading& reading);

// The ratios no column has: above 100 % of the section, which is impossible.
inline constexpr double kImpossibleRatio = 100;
// The greatest ratio a run takes as plausible without a design code.
inline constexpr double kGreatestRatioWithoutCode = 10;

// The groups (slots) whose ratio is above `greatest`.
std::vector<std::int32_t> groupsAbove(const std::vector<std::optional<double>>& ratios,
                                      double greatest);

// Whether the ratios are those of real columns: none above `greatest`, and most of those known
// (more than half) between 0.1 % and 10 %.
bool plausibleRatios(const std::vector<std::optional<double>>& ratios, double greatest);

// "group "C1" (314.89 %)", "groups "C1" (314.89 %), "C2" (238.73 %)" or "... and 3 more":
// the first few of `slots`, each with its ratio.
std::string namedGroups(const GroupTable& groups, const std::vector<std::optional<double>>& ratios,
                        const std::vector<std::int32_t>& slots);

}  // namespace cs
