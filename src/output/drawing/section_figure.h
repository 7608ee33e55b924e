#pragma once

#include <vector>

#include "schedule/column_schedule.h"

namespace cs {

// A storey's cross-section as it is drawn, in mm at full size from the section's centre: x
// along b (across the sheet), y along h (up the sheet).
struct SectionPoint {
    double x = 0;
    double y = 0;
};

struct SectionFigure {
    ColumnShape shape;
    double barDiameterMm = 0;
    // Each bar's centre: cover, tie and half a bar in from the faces, the bars of a face evenly
    // between its corners; in a circle, evenly on their circle from the top.
    std::vector<SectionPoint> bars;
    double tieDiameterMm = 0;
    // The tie's centre line: a rectangle this far in from each face, or a circle this far in.
    double tieInsetMm = 0;
    // The crossties and legs within the tie, each between the two bars it restrains.
    struct Leg {
        SectionPoint from;
        SectionPoint to;
    };
    std::vector<Leg> legs;
};

// The figure of `storey` under the schedule's cover and bar sizes; a storey without bars (no
// fit, O/S) has its outline and tie only.
SectionFigure sectionFigure(const StoreyBars& storey, const ScheduleRules& rules);

}  // namespace cs
