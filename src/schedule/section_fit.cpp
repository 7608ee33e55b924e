#include "schedule/section_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/pi.h"
#include "base/plain_number.h"

namespace cs {
namespace {

constexpr double kEqualWithin = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Beyond this no arrangement is allowed (a face of a section whose dimensions fit 32 bits holds
// fewer than 10^8 bars), and counts stay far from the 64-bit range.
constexpr double kLargestRequiredMm2 = 1e14;
constexpr std::int64_t kMostCount = 1000000000;

// The face length between the ties' inner faces, where the bars stand.
double innerLength(double faceMm, const Detailing& detailing) {
    return faceMm - 2 * (detailing.coverMm + detailing.tieMm);
}

// The most bars (corners included) a face holds at the least clear spacing; 0 when not even the
// two corner bars do.
std::int64_t mostOnFace(double faceMm, double d, double clear, const Detailing& detailing) {
    if (!atLeastWithin(faceClearSpacing(faceMm, 2, d, detailing), clear)) return 0;
    const double inner = innerLength(faceMm, detailing);
    auto k = std::max<std::int64_t>(
        2, static_cast<std::int64_t>(std::min((inner + clear) / (d + clear), 1e9)));
    while (k > 2 && !atLeastWithin(faceClearSpacing(faceMm, k, d, detailing), clear)) --k;
    while (atLeastWithin(faceClearSpacing(faceMm, k + 1, d, detailing), clear)) ++k;
    return k;
}

double faceCentreSpacing(double faceMm, std::int64_t k, double d, const Detailing& detailing) {
    return (innerLength(faceMm, detailing) - d) / static_cast<double>(k - 1);
}

// The fewest bars (corners included) on a face whose centre spacing is at most `most`.
std::int64_t fewestOnFace(double faceMm, double d, double most, const Detailing& detailing) {
    const double span = innerLength(faceMm, detailing) - d;
    if (atMostWithin(span, most)) return 2;
    auto k = static_cast<std::int64_t>(std::min(std::ceil(span / most) + 1, 1e9));
    while (k > 2 && atMostWithin(faceCentreSpacing(faceMm, k - 1, d, detailing), most)) --k;
    while (!atMostWithin(faceCentreSpacing(faceMm, k, d, detailing), most)) ++k;
    return k;
}

// The diameter of the circle through the bars' centres.
double centreCircle(double columnMm, double d, const Detailing& detailing) {
    return columnMm - 2 * (detailing.coverMm + detailing.tieMm) - d;
}

double circleCentreSpacing(double columnMm, std::int64_t n, double d, const Detailing& detailing) {
    return centreCircle(columnMm, d, detailing) * std::sin(kPi / static_cast<double>(n));
}

// The most bars in a circle at the least clear spacing; 0 when not even two do.
std::int64_t mostInCircle(double columnMm, double d, double clear, const Detailing& detailing) {
    const double centres = centreCircle(columnMm, d, detailing);
    if (!(centres > 0) || !atLeastWithin(circleClearSpacing(columnMm, 2, d, detailing), clear))
        return 0;
    const double ratio = std::min(1.0, (clear + d) / centres);
    auto n = static_cast<std::int64_t>(std::min(kPi / std::asin(ratio), 1e9));
    n = std::max<std::int64_t>(n, 2);
    while (n > 2 && !atLeastWithin(circleClearSpacing(columnMm, n, d, detailing), clear)) --n;
    while (atLeastWithin(circleClearSpacing(columnMm, n + 1, d, detailing), clear)) ++n;
    return n;
}

// The fewest bars in a circle whose centre spacing is at most `most`.
std::int64_t fewestInCircle(double columnMm, double d, double most, const Detailing& detailing) {
    const double centres = centreCircle(columnMm, d, detailing);
    if (atMostWithin(centres, most)) return 2;
    auto n = static_cast<std::int64_t>(std::min(std::ceil(kPi / std::asin(most / centres)), 1e9));
    n = std::max<std::int64_t>(n, 2);
    while (n > 2 && atMostWithin(circleCentreSpacing(columnMm, n - 1, d, detailing), most)) --n;
    while (!atMostWithin(circleCentreSpacing(columnMm, n, d, detailing), most)) ++n;
    return n;
}

std::string percentText(double percent) {
    return plainNumberText(percent) + " %";
}

}  // namespace

bool atLeastWithin(double value, double bound) {
    return value >= bound - kEqualWithin * std::fabs(bound);
}

bool atMostWithin(double value, double bound) {
    return value <= bound + kEqualWithin * std::fabs(bound);
}

std::int64_t fewestBarsFor(double requiredMm2, double areaMm2) {
    if (!(requiredMm2 > 0)) return 0;
    if (requiredMm2 > kLargestRequiredMm2) return kMostCount + 1;
    auto n = static_cast<std::int64_t>(std::ceil(requiredMm2 / areaMm2));
    while (!atLeastWithin(static_cast<double>(n) * areaMm2, requiredMm2)) ++n;
    while (n > 0 && atLeastWithin(static_cast<double>(n - 1) * areaMm2, requiredMm2)) --n;
    return n;
}

bool usableShape(const ColumnShape& shape) {
    if (shape.kind == ColumnShape::Kind::Circle) return std::isfinite(shape.d) && shape.d > 0;
    return std::isfinite(shape.b) && std::isfinite(shape.h) && shape.b > 0 && shape.h > 0;
}

SectionFit fitSection(const ColumnShape& shape, const ScheduleRules& rules) {
    SectionFit section;
    section.code = codeDetailing(rules.code);
    const CodeDetailing& code = section.code;
    section.shape = shape;
    section.grossMm2 = shape.grossAreaMm2();
    const bool circle = shape.kind == ColumnShape::Kind::Circle;
    section.leastCount = circle ? code.leastBarsCircle : code.leastBarsRectangle;
    // The percentages times the area, then divided: 1 × 360000 / 100 is exactly 3600, where
    // 0.01 × 360000 is not.
    section.leastRatioMm2 = code.minPercent ? *code.minPercent * section.grossMm2 / 100 : 0;
    section.lappedMostMm2 =
        code.lappedMaxPercent ? *code.lappedMaxPercent * section.grossMm2 / 100 : kInfinity;
    section.mostMm2 =
        code.couplersMaxPercent ? *code.couplersMaxPercent * section.grossMm2 / 100 : kInfinity;
    const double shortSide = std::min(shape.b, shape.h);
    section.wall = code.walls && !circle && std::max(shape.b, shape.h) >= 4 * shortSide;
    if (code.codeMaxCentreMm) {
        section.spacingLimit = {SpacingLimitKind::Code, *code.codeMaxCentreMm};
    } else if (section.wall) {
        section.spacingLimit = {SpacingLimitKind::Wall, std::min(3 * shortSide, 400.0)};
    } else {
        section.spacingLimit = {SpacingLimitKind::Office, rules.officeMaxSpacingMm};
    }
    const double leastBar = effectiveLeastBarMm(rules);
    const bool us = rules.bars.system == BarSystem::US;
    const double centreMost = section.spacingLimit.mm;

    for (std::size_t index = 0; index < rules.bars.sizes.size(); ++index) {
        const BarSize& bar = rules.bars.sizes[index];
        const double d = bar.diameterMm;
        SizeFit fit;
        fit.bar = index;
        fit.diameterMm = d;
        fit.areaMm2 = bar.areaMm2;
        fit.areaKey = bar.areaKey;
        fit.leastBar = d >= leastBar;
        fit.detailing = rules.detailing;
        fit.detailing.tieMm = std::max(rules.detailing.tieMm, codeTieMm(rules.code, d));
        fit.clearMm = leastClearSpacingMm(rules.code, d, rules.aggregateMm, us);
        fit.neverLapped = us && bar.areaKey >= 225;
        const double most = std::floor(section.mostMm2 / bar.areaMm2) + 1;
        fit.mostCount =
            most > static_cast<double>(kMostCount) ? kMostCount : static_cast<std::int64_t>(most);
        while (fit.mostCount > 0 &&
               !atMostWithin(static_cast<double>(fit.mostCount) * bar.areaMm2, section.mostMm2))
            --fit.mostCount;
        if (circle) {
            fit.bHi = mostInCircle(shape.d, d, fit.clearMm, fit.detailing);
            if (fit.bHi < 2) fit.bHi = -1;
            fit.bLo = fit.bHi < 2 ? 0 : fewestInCircle(shape.d, d, centreMost, fit.detailing);
            fit.hLo = fit.hHi = 0;
        } else {
            const std::int64_t onB = mostOnFace(shape.b, d, fit.clearMm, fit.detailing);
            const std::int64_t onH = mostOnFace(shape.h, d, fit.clearMm, fit.detailing);
            fit.bHi = onB - 2;
            fit.hHi = onH - 2;
            if (onB >= 2 && onH >= 2) {
                fit.bLo = fewestOnFace(shape.b, d, centreMost, fit.detailing) - 2;
                fit.hLo = fewestOnFace(shape.h, d, centreMost, fit.detailing) - 2;
            }
        }
        section.sizes.push_back(fit);
    }
    return section;
}

bool layoutFits(const SectionFit& section, const SizeFit& size, std::int64_t count,
                std::int64_t alongB, std::int64_t alongH) {
    if (!size.leastBar || count < section.leastCount || count > size.mostCount) return false;
    if (section.shape.kind == ColumnShape::Kind::Circle)
        return size.bHi >= 2 && count >= size.bLo && count <= size.bHi;
    return count == 4 + 2 * (alongB + alongH) && alongB >= size.bLo && alongB <= size.bHi &&
           alongH >= size.hLo && alongH <= size.hHi;
}

CentreSpacings centreSpacings(const SectionFit& section, const SizeFit& size, std::int64_t count,
                              std::int64_t alongB, std::int64_t alongH) {
    const ColumnShape& shape = section.shape;
    const double d = size.diameterMm;
    if (shape.kind == ColumnShape::Kind::Circle) {
        const double centre = circleCentreSpacing(shape.d, count, d, size.detailing);
        return {centre, centre};
    }
    return {faceCentreSpacing(shape.b, alongB + 2, d, size.detailing),
            faceCentreSpacing(shape.h, alongH + 2, d, size.detailing)};
}

std::string noFitReason(const SectionFit& section, double requiredMm2, const ScheduleRules& rules) {
    bool anyBar = false, centre = false, clear = false, tooMuch = false;
    const CodeDetailing& code = section.code;
    auto ratio = [&code]() -> std::string {
        if (!code.couplersMaxPercent) return {};
        const bool couplers =
            code.lappedMaxPercent && *code.lappedMaxPercent < *code.couplersMaxPercent;
        return "above " + percentText(*code.couplersMaxPercent) +
               (couplers ? " with couplers" : " where lapped");
    };
    if (!atMostWithin(requiredMm2, section.mostMm2)) return ratio();
    const bool circle = section.shape.kind == ColumnShape::Kind::Circle;
    for (const SizeFit& size : section.sizes) {
        if (!size.leastBar) continue;
        anyBar = true;
        std::int64_t need = std::max(fewestBarsFor(requiredMm2, size.areaMm2), section.leastCount);
        if (circle) {
            if (size.bHi < 2 || need > size.bHi) {
                clear = true;
            } else if (size.bLo > size.bHi) {
                centre = true;
            } else if (std::max(need, size.bLo) > size.mostCount) {
                tooMuch = true;
            } else {
                return {};
            }
            continue;
        }
        need = std::max<std::int64_t>(need, 4);
        need += need % 2;
        if (size.bHi < 0 || size.hHi < 0 || need > 4 + 2 * (size.bHi + size.hHi)) {
            clear = true;
        } else if (size.bLo > size.bHi || size.hLo > size.hHi) {
            centre = true;
        } else if (std::max(need, 4 + 2 * (size.bLo + size.hLo)) > size.mostCount) {
            tooMuch = true;
        } else {
            return {};
        }
    }
    const double leastBar = effectiveLeastBarMm(rules);
    if (!anyBar) return "no bar of " + millimetreText(leastBar) + " or more in --bars";
    std::string reason;
    auto add = [&reason](const std::string& part) {
        reason += (reason.empty() ? "" : "; ") + part;
    };
    if (centre) add("no size fits " + millimetreText(section.spacingLimit.mm) + " spacing");
    if (clear) add("no size fits at the least clear spacing");
    if (tooMuch) add(ratio());
    return reason;
}

}  // namespace cs
