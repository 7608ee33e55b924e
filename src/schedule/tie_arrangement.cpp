#include "schedule/tie_arrangement.h"

#include <algorithm>
#include <cmath>

#include "base/pi.h"
#include "base/plain_number.h"

namespace cs {
namespace {

constexpr double kMostUnrestrainedClearMm = 150;
constexpr double kSpacingStepMm = 25;

// The US tie sizes: the number, the diameter in mm and the area in mm² (0.11, 0.20, 0.31 in²).
struct UsTie {
    const char* mark;
    double diameterMm;
    double areaMm2;
};
constexpr UsTie kUsTies[] = {
    {"#3", 9.525, 70.9676},
    {"#4", 12.7, 129.032},
    {"#5", 15.875, 200.0},
};

// A tie's mark as a bar's reads: Ø and its diameter in mm.
Text metricMark(double mm) {
    return Text(u"\u00D8") + asciiText(plainNumberText(mm));
}

double roundedDown(double mm) {
    return std::floor(mm / kSpacingStepMm + 1e-9) * kSpacingStepMm;
}

}  // namespace

std::int64_t restrainedBars(std::int64_t bars, double clearMm) {
    if (bars <= 2) return bars;
    if (!atMostWithin(clearMm, kMostUnrestrainedClearMm)) return bars;
    // Both corners, and no two unrestrained bars side by side.
    return bars / 2 + 1;
}

Ties tiesFor(const SectionFit& section, const SizeFit& size, std::int64_t alongB,
             std::int64_t alongH, const ScheduleRules& rules,
             std::optional<double> shearMajorMm2PerMm, std::optional<double> shearMinorMm2PerMm) {
    const ColumnShape& shape = section.shape;
    const double d = size.diameterMm;
    Ties ties;
    ties.diameterMm = size.detailing.tieMm;
    double tieArea = kPi * ties.diameterMm * ties.diameterMm / 4;
    ties.mark = metricMark(ties.diameterMm);
    if (rules.bars.system == BarSystem::US) {
        // The least US size no thinner than the tie the rules ask for.
        for (const UsTie& tie : kUsTies) {
            if (tie.diameterMm + 0.5 >= ties.diameterMm) {
                ties.mark = asciiText(tie.mark);
                tieArea = tie.areaMm2;
                break;
            }
        }
    }
    const bool circle = shape.kind == ColumnShape::Kind::Circle;
    const double leastDimension = circle ? shape.d : std::min(shape.b, shape.h);
    double spacing = codeTieSpacingMm(rules.code, d, ties.diameterMm, leastDimension);
    ties.reducedNearBeams = rules.code == DesignCode::Ec2;
    double legsMajor = 2, legsMinor = 2;  // a circular tie crosses each direction twice
    if (circle) {
        ties.circular = true;
    } else {
        ties.legsAcrossB =
            restrainedBars(alongB + 2, faceClearSpacing(shape.b, alongB + 2, d, size.detailing));
        ties.legsAcrossH =
            restrainedBars(alongH + 2, faceClearSpacing(shape.h, alongH + 2, d, size.detailing));
        legsMajor = static_cast<double>(ties.legsAcrossB);
        legsMinor = static_cast<double>(ties.legsAcrossH);
    }
    auto shearLimit = [&](std::optional<double> perLength, double legs) {
        if (!perLength || !(*perLength > 0) || !std::isfinite(*perLength)) return;
        const double most = legs * tieArea / *perLength;
        if (most < spacing) {
            spacing = most;
            ties.shearLimited = true;
        }
    };
    shearLimit(shearMajorMm2PerMm, legsMajor);
    shearLimit(shearMinorMm2PerMm, legsMinor);
    ties.spacingMm = roundedDown(spacing);
    if (ties.spacingMm < kSpacingStepMm) ties.spacingMm = std::floor(spacing);
    return ties;
}

}  // namespace cs
