#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "schedule/bar_arrangement.h"
#include "schedule/bar_sizes.h"
#include "schedule/design_code.h"

namespace cs {

// The detailing rules a schedule is computed under: the code and the office's own settings.
struct ScheduleRules {
    DesignCode code = DesignCode::None;
    BarSet bars;
    Detailing detailing;               // --cover, and --ties as the least tie diameter
    double aggregateMm = 20;           // --aggregate
    double officeMaxSpacingMm = 300;   // --max-spacing
    double lapMultiple = 50;           // --lap, times the stack's largest bar diameter
    std::optional<double> leastBarMm;  // --least-bar, in place of the code's least bar
};

// The least bar diameter the rules allow: --least-bar, else the code's (0: none).
inline double effectiveLeastBarMm(const ScheduleRules& rules) {
    return rules.leastBarMm ? *rules.leastBarMm : codeDetailing(rules.code).leastBarMm;
}

// Which limit bounded the greatest centre spacing between neighbouring bars.
enum class SpacingLimitKind { Code, Wall, Office };

struct SpacingLimit {
    SpacingLimitKind kind = SpacingLimitKind::Office;
    double mm = 300;
};

// A storey's ties: one tie of `diameterMm` at `spacingMm`, with `legsAcrossB` legs crossing
// each face of length b (restrained bars on that face) and `legsAcrossH` on each face of
// length h; a circle has one circular tie and no legs.
struct Ties {
    Text mark;  // "Ø10", "#3"
    double diameterMm = 0;
    double spacingMm = 0;
    std::int64_t legsAcrossB = 0;
    std::int64_t legsAcrossH = 0;
    bool circular = false;
    // EC2: the spacing is 0.6 of this near beams and at laps (9.5.3(4)).
    bool reducedNearBeams = false;
    // The shear reinforcement per length, not the code, set the spacing.
    bool shearLimited = false;
};

// How the bars change where the section below differs.
enum class SectionStep { None, Dowels, Cranked };

// The bars of one storey of a label.
struct StoreyBars {
    enum class Status {
        Bars,          // an arrangement is scheduled
        NoFit,         // no arrangement meets the rules: `note` says which rule
        Overstressed,  // the member is O/S
    };
    Status status = Status::Bars;
    Text storey;
    Text section;
    ColumnShape shape;
    std::int32_t column = 0;  // the storey's column in the sheets
    // The layout (count, alongB, alongH as in Arrangement) with this storey's bar size.
    Arrangement arrangement;
    double requiredMm2 = 0;  // max(the value, the code's least ratio × the gross area)
    double grossMm2 = 0;
    double providedPercent = 0;   // arrangement area over the gross area, × 100
    double greatestCentreMm = 0;  // the greatest centre spacing between neighbouring bars
    SpacingLimit spacingLimit;    // the greatest centre spacing allowed, and whose it is
    bool wall = false;            // EC2 9.6.1: the long side is at least 4 × the short
    bool couplers = false;        // above the lapped ratio, or a bar that is never lapped
    double atLapPercent = 0;      // twice providedPercent where lapped
    Ties ties;
    SectionStep step = SectionStep::None;  // at the first storey of a stack over another
    std::string note;  // "no fit" reason, or "couplers", "wall", the step, joined
};

// Consecutive storeys of one label in one section, one layout; indices into storeys.
struct Stack {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive
    double lapMm = 0;      // lap multiple × the stack's largest bar diameter
};

// Consecutive storeys of a stack with the same bars: one merged cell across them.
struct Band {
    std::size_t first = 0;
    std::size_t last = 0;  // inclusive
};

struct LabelSchedule {
    Text label;
    std::vector<StoreyBars> storeys;  // bottom storey first, as LabelDemand gives them
    std::vector<Stack> stacks;
    std::vector<Band> bands;
};

struct ColumnSchedule {
    ScheduleRules rules;
    std::vector<LabelSchedule> labels;  // in the order of the demands given
};

}  // namespace cs
