#include "schedule/bar_arrangement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/pi.h"

namespace cs {
namespace {

// Beyond this no arrangement can be allowed: a face of a section whose dimensions fit 32 bits
// holds fewer than 10^8 bars, and the largest bar has 7854 mm². So the counts below stay far
// from the 64-bit range.
constexpr double kLargestRequiredMm2 = 1e14;

// Areas and spacings that are equal in exact arithmetic may differ in the last bits of their
// floating-point values: 9 Ø20 (900π mm²) is exactly ACI's 1 % of a 600 mm circle (900π mm²),
// and sin(π / 6) is 0.49999999999999994. A relative difference this small counts as equal, so
// such an arrangement meets its bound; real areas and spacings differ far more.
constexpr double kEqualWithin = 1e-9;

bool atLeast(double value, double bound) {
    return value >= bound - kEqualWithin * std::fabs(bound);
}

bool atMost(double value, double bound) {
    return value <= bound + kEqualWithin * std::fabs(bound);
}

// The fewest bars of area `a` that provide `required`, by the same test the rule takes
// (count × area at least the required), so that the two never disagree by a rounding.
std::int64_t fewestBars(double required, double a) {
    if (required <= 0) return 0;
    auto n = static_cast<std::int64_t>(std::ceil(required / a));
    while (!atLeast(static_cast<double>(n) * a, required)) ++n;
    while (n > 0 && atLeast(static_cast<double>(n - 1) * a, required)) --n;
    return n;
}

// The most bars a face of length `faceMm` holds, corners included, at a clear spacing of at
// least `spacing`; 0 when not even the two corner bars do. From the closed form of the spacing
// condition, L' − k d ≥ (k − 1) s, then checked by the formula itself.
std::int64_t mostBarsOnFace(double faceMm, double d, double spacing, const Detailing& detailing) {
    if (!atLeast(faceClearSpacing(faceMm, 2, d, detailing), spacing)) return 0;
    const double inner = faceMm - 2 * (detailing.coverMm + detailing.tieMm);
    auto k =
        std::max<std::int64_t>(2, static_cast<std::int64_t>((inner + spacing) / (d + spacing)));
    while (k > 2 && !atLeast(faceClearSpacing(faceMm, k, d, detailing), spacing)) --k;
    while (atLeast(faceClearSpacing(faceMm, k + 1, d, detailing), spacing)) ++k;
    return k;
}

// The smallest clear spacing of a rectangle's arrangement with i more bars on the faces of
// length b and j more on those of length h.
double smallestSpacing(const ColumnShape& shape, std::int64_t i, std::int64_t j, double d,
                       const Detailing& detailing) {
    return std::min(faceClearSpacing(shape.b, i + 2, d, detailing),
                    faceClearSpacing(shape.h, j + 2, d, detailing));
}

// The split of `m` bars (beyond the corners, on each pair of faces) with the largest smallest
// spacing, i ≤ iMost and j ≤ jMost, i + j = m (which the caller has found possible). The
// spacing along b falls as i grows and the spacing along h rises, each strictly, so the best
// split is beside the first i where the first is no more than the second: a search, not a walk.
std::int64_t bestSplit(const ColumnShape& shape, std::int64_t m, std::int64_t iMost,
                       std::int64_t jMost, double d, const Detailing& detailing) {
    const std::int64_t lo = std::max<std::int64_t>(0, m - jMost);
    const std::int64_t hi = std::min(iMost, m);
    auto alongBAtMost = [&](std::int64_t i) {
        return faceClearSpacing(shape.b, i + 2, d, detailing) <=
               faceClearSpacing(shape.h, m - i + 2, d, detailing);
    };
    std::int64_t first = lo, last = hi + 1;  // the first i in [lo, hi] where it holds, or hi + 1
    while (first < last) {
        const std::int64_t mid = first + (last - first) / 2;
        if (alongBAtMost(mid)) {
            last = mid;
        } else {
            first = mid + 1;
        }
    }
    if (first > hi) return hi;
    if (first == lo) return lo;
    // Equal spacings: the one with more bars along h, the smaller i.
    return smallestSpacing(shape, first - 1, m - first + 1, d, detailing) >=
                   smallestSpacing(shape, first, m - first, d, detailing)
               ? first - 1
               : first;
}

std::optional<Arrangement> inRectangle(const ColumnShape& shape, std::size_t index,
                                       const BarSize& bar, double required, double most,
                                       const CodeLimits& limits, const Detailing& detailing) {
    const double d = bar.diameterMm;
    const double spacing = leastClearSpacing(limits, d);
    const std::int64_t onB = mostBarsOnFace(shape.b, d, spacing, detailing);
    const std::int64_t onH = mostBarsOnFace(shape.h, d, spacing, detailing);
    if (onB < 2 || onH < 2) return std::nullopt;
    std::int64_t n =
        std::max<std::int64_t>({fewestBars(required, bar.areaMm2), 4, limits.leastBarsRectangle});
    n += n % 2;  // 4 + 2i + 2j is even
    const std::int64_t m = (n - 4) / 2;
    if (m > (onB - 2) + (onH - 2)) return std::nullopt;
    Arrangement arrangement;
    arrangement.bar = index;
    arrangement.count = n;
    arrangement.areaMm2 = static_cast<double>(n) * bar.areaMm2;
    if (!atMost(arrangement.areaMm2, most)) return std::nullopt;
    arrangement.alongB = bestSplit(shape, m, onB - 2, onH - 2, d, detailing);
    arrangement.alongH = m - arrangement.alongB;
    return arrangement;
}

std::optional<Arrangement> inCircle(const ColumnShape& shape, std::size_t index, const BarSize& bar,
                                    double required, double most, const CodeLimits& limits,
                                    const Detailing& detailing) {
    const double d = bar.diameterMm;
    if (!(shape.d - 2 * (detailing.coverMm + detailing.tieMm) - d > 0)) return std::nullopt;
    const std::int64_t n =
        std::max<std::int64_t>({fewestBars(required, bar.areaMm2), 2, limits.leastBarsCircle});
    // The spacing only falls as bars are added, so the fewest bars are the ones that may fit.
    if (!atLeast(circleClearSpacing(shape.d, n, d, detailing), leastClearSpacing(limits, d))) {
        return std::nullopt;
    }
    Arrangement arrangement;
    arrangement.bar = index;
    arrangement.count = n;
    arrangement.areaMm2 = static_cast<double>(n) * bar.areaMm2;
    if (!atMost(arrangement.areaMm2, most)) return std::nullopt;
    return arrangement;
}

}  // namespace

double ColumnShape::grossAreaMm2() const {
    return kind == Kind::Circle ? kPi * d * d / 4 : b * h;
}

double faceClearSpacing(double faceMm, std::int64_t k, double d, const Detailing& detailing) {
    const double inner = faceMm - 2 * (detailing.coverMm + detailing.tieMm);
    return (inner - static_cast<double>(k) * d) / static_cast<double>(k - 1);
}

double circleClearSpacing(double columnMm, std::int64_t n, double d, const Detailing& detailing) {
    const double centres = columnMm - 2 * (detailing.coverMm + detailing.tieMm) - d;
    return centres * std::sin(kPi / static_cast<double>(n)) - d;
}

BarChoice chooseBars(double requiredMm2, const ColumnShape& shape, const BarSet& bars,
                     const CodeLimits& limits, const Detailing& detailing) {
    BarChoice choice;
    choice.grossMm2 = shape.grossAreaMm2();
    choice.requiredMm2 = requiredMm2;
    const bool valid = std::isfinite(requiredMm2) && requiredMm2 >= 0 && choice.grossMm2 > 0 &&
                       std::isfinite(choice.grossMm2) &&
                       (shape.kind == ColumnShape::Kind::Circle || (shape.b > 0 && shape.h > 0));
    if (!valid) return choice;
    // The percentages times the area, then divided: 1 × 360000 / 100 is exactly 3600, where
    // 0.01 × 360000 is not.
    if (limits.minPercent) {
        choice.requiredMm2 = std::max(requiredMm2, *limits.minPercent * choice.grossMm2 / 100);
    }
    const double most = limits.maxPercent ? *limits.maxPercent * choice.grossMm2 / 100
                                          : std::numeric_limits<double>::infinity();
    if (choice.requiredMm2 > kLargestRequiredMm2 || !atMost(choice.requiredMm2, most))
        return choice;

    for (std::size_t index = 0; index < bars.sizes.size(); ++index) {
        const BarSize& bar = bars.sizes[index];
        std::optional<Arrangement> candidate =
            shape.kind == ColumnShape::Kind::Circle
                ? inCircle(shape, index, bar, choice.requiredMm2, most, limits, detailing)
                : inRectangle(shape, index, bar, choice.requiredMm2, most, limits, detailing);
        if (!candidate) continue;
        if (choice.arrangement) {
            const BarSize& best = bars.sizes[choice.arrangement->bar];
            const std::int64_t area = candidate->count * bar.areaKey;
            const std::int64_t bestArea = choice.arrangement->count * best.areaKey;
            if (area > bestArea ||
                (area == bestArea && candidate->count >= choice.arrangement->count)) {
                continue;
            }
        }
        choice.arrangement = candidate;
    }
    return choice;
}

Text arrangementText(const Arrangement& arrangement, const BarSet& bars) {
    return asciiText(std::to_string(arrangement.count) + " ") + bars.sizes[arrangement.bar].mark;
}

}  // namespace cs
