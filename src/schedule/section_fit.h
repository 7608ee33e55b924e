#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/column_schedule.h"

namespace cs {

// Where one bar size may stand in one section under a schedule's rules, whatever the area asked.
struct SizeFit {
    std::size_t bar = 0;  // index into the set's sizes
    double diameterMm = 0;
    double areaMm2 = 0;
    std::int64_t areaKey = 0;  // the size's exact area among the set's (BarSize::areaKey)
    bool leastBar = false;     // at least the least bar (the code's, or --least-bar)
    Detailing detailing;       // the cover, and the tie the geometry takes for this size
    double clearMm = 0;        // the least clear spacing between neighbouring bars
    // A rectangle: the bars beyond the corners on each face of length b, from bLo to bHi, and on
    // each face of length h, from hLo to hHi; a circle: its count from bLo to bHi. The low ends
    // come from the greatest centre spacing, the high ends from the least clear spacing; a high
    // end below 0 (below 2 in a circle) means not even the corner bars fit.
    std::int64_t bLo = 0, bHi = -1, hLo = 0, hHi = -1;
    std::int64_t mostCount = 0;  // the most bars under the greatest ratio with couplers
    bool neverLapped = false;    // US #14 and #18
};

// One section under a schedule's rules: every size's fit and the bounds that do not depend on
// the size.
struct SectionFit {
    CodeDetailing code;
    ColumnShape shape;
    double grossMm2 = 0;
    double leastRatioMm2 = 0;  // the code's least ratio of the gross area; 0 without
    double lappedMostMm2 = 0;  // the greatest area lapped; infinity without a code
    double mostMm2 = 0;        // the greatest area with couplers; infinity without a code
    std::int64_t leastCount = 4;
    SpacingLimit spacingLimit;
    bool wall = false;
    std::vector<SizeFit> sizes;  // one per size of the set, smallest first
};

// Whether the section can be worked with at all: finite, positive dimensions.
bool usableShape(const ColumnShape& shape);

SectionFit fitSection(const ColumnShape& shape, const ScheduleRules& rules);

// Whether `count` bars of the size (alongB and alongH more on each face of a rectangle) meet
// every rule of the section that does not depend on the area asked for.
bool layoutFits(const SectionFit& section, const SizeFit& size, std::int64_t count,
                std::int64_t alongB, std::int64_t alongH);

// The centre spacing between neighbouring bars on a face of length b and on one of length h (the
// same for both in a circle).
struct CentreSpacings {
    double alongB = 0;
    double alongH = 0;
    double greatest() const { return alongB > alongH ? alongB : alongH; }
};
CentreSpacings centreSpacings(const SectionFit& section, const SizeFit& size, std::int64_t count,
                              std::int64_t alongB, std::int64_t alongH);

// The fewest bars of area `areaMm2` that provide `requiredMm2`, by the rule's own comparison.
std::int64_t fewestBarsFor(double requiredMm2, double areaMm2);

// Why no arrangement of the section provides `requiredMm2` ("no size fits 300 mm spacing");
// empty when one does.
std::string noFitReason(const SectionFit& section, double requiredMm2, const ScheduleRules& rules);

// A bound met to within a billionth counts as met, as what is equal in exact arithmetic can
// differ in the last bits of floating point.
bool atLeastWithin(double value, double bound);
bool atMostWithin(double value, double bound);

}  // namespace cs
