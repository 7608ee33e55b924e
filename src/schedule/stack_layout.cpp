#include "schedule/stack_layout.h"

#include <algorithm>
#include <limits>

namespace cs {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// For each count, each storey's least size that provides its area (kNone where none does),
// worked out once per count as the layouts of one count share it.
class AreaSizes {
  public:
    AreaSizes(const SectionFit& section, const std::vector<double>& requiredMm2)
        : section_(section), storeys_(requiredMm2.size()) {
        fewest_.reserve(storeys_ * section.sizes.size());
        for (double required : requiredMm2) {
            for (const SizeFit& size : section.sizes)
                fewest_.push_back(fewestBarsFor(required, size.areaMm2));
        }
    }

    // The least size index per storey for `count` bars; the vector is kept for the next call.
    const std::vector<std::size_t>& forCount(std::int64_t count) {
        if (count == count_) return least_;
        count_ = count;
        least_.assign(storeys_, kNone);
        const std::size_t sizes = section_.sizes.size();
        for (std::size_t s = 0; s < storeys_; ++s) {
            for (std::size_t k = 0; k < sizes; ++k) {
                if (section_.sizes[k].leastBar && fewest_[s * sizes + k] <= count) {
                    least_[s] = k;
                    break;
                }
            }
        }
        return least_;
    }

  private:
    const SectionFit& section_;
    std::size_t storeys_;
    std::vector<std::int64_t> fewest_;  // storey-major: the fewest bars of each size
    std::int64_t count_ = -1;
    std::vector<std::size_t> least_;
};

struct Candidate {
    std::int64_t count = 0;
    std::int64_t alongB = 0;
    std::int64_t alongH = 0;
    double steel = 0;
    double greatestCentre = 0;
};

}  // namespace

std::optional<StackLayout> chooseStackLayout(const SectionFit& section,
                                             const std::vector<double>& requiredMm2,
                                             const std::vector<double>& weights) {
    const std::size_t storeys = requiredMm2.size();
    const bool circle = section.shape.kind == ColumnShape::Kind::Circle;
    std::int64_t bMost = -1, hMost = -1, countFewest = std::numeric_limits<std::int64_t>::max();
    std::int64_t smallestKey = std::numeric_limits<std::int64_t>::max();
    for (const SizeFit& size : section.sizes) {
        if (!size.leastBar || size.bHi < 0 || size.hHi < 0 || size.bLo > size.bHi ||
            size.hLo > size.hHi)
            continue;
        bMost = std::max(bMost, size.bHi);
        hMost = std::max(hMost, size.hHi);
        countFewest = std::min(countFewest, circle ? size.bLo : 4 + 2 * (size.bLo + size.hLo));
        smallestKey = std::min(smallestKey, size.areaKey);
    }
    if (bMost < 0 || storeys == 0) return std::nullopt;
    countFewest = std::max<std::int64_t>(countFewest, section.leastCount);
    double weightSum = 0;
    for (double w : weights) weightSum += w;

    AreaSizes areaSizes(section, requiredMm2);
    std::vector<char> allowed(section.sizes.size());
    std::vector<Candidate> candidates;
    double leastSteel = std::numeric_limits<double>::infinity();
    std::vector<std::size_t> sizes(storeys);

    // One layout's sizes storey by storey from the top down into `sizes`, and its steel; a
    // negative steel where some storey has no allowed size.
    auto sizesOf = [&](std::int64_t count, std::int64_t alongB, std::int64_t alongH) {
        bool any = false;
        for (std::size_t k = 0; k < section.sizes.size(); ++k) {
            allowed[k] = layoutFits(section, section.sizes[k], count, alongB, alongH);
            any = any || allowed[k];
        }
        if (!any) return -1.0;
        const std::vector<std::size_t>& least = areaSizes.forCount(count);
        std::size_t above = 0;
        double steel = 0;
        for (std::size_t s = storeys; s-- > 0;) {
            if (least[s] == kNone) return -1.0;
            std::size_t k = std::max(least[s], above);
            while (k < allowed.size() && !allowed[k]) ++k;
            if (k == allowed.size()) return -1.0;
            sizes[s] = k;
            above = k;
            steel += weights[s] * static_cast<double>(count * section.sizes[k].areaKey);
        }
        return steel;
    };
    auto consider = [&](std::int64_t count, std::int64_t alongB, std::int64_t alongH) {
        const double steel = sizesOf(count, alongB, alongH);
        if (steel < 0 || steel * 100 > leastSteel * 105) return;
        const SizeFit& bottom = section.sizes[sizes[0]];
        candidates.push_back({count, alongB, alongH, steel,
                              centreSpacings(section, bottom, count, alongB, alongH).greatest()});
        leastSteel = std::min(leastSteel, steel);
    };
    // The steel of `count` bars with each storey at the least size its area allows, whatever
    // the geometry: no layout of that count has less.
    auto leastSteelOf = [&](std::int64_t count) {
        const std::vector<std::size_t>& least = areaSizes.forCount(count);
        double steel = 0;
        for (std::size_t s = storeys, above = 0; s-- > 0;) {
            if (least[s] == kNone) return std::numeric_limits<double>::infinity();
            above = std::max(above, least[s]);
            steel += weights[s] * static_cast<double>(count * section.sizes[above].areaKey);
        }
        return steel;
    };

    // Counts in increasing order, until even the smallest bar at every storey is more steel than
    // the 5 % bound over the least found: no later layout can be chosen.
    const std::int64_t countMost = circle ? bMost : 4 + 2 * (bMost + hMost);
    for (std::int64_t count = countFewest; count <= countMost; count += circle ? 1 : 2) {
        if (static_cast<double>(count * smallestKey) * weightSum * 100 > leastSteel * 105) break;
        if (leastSteelOf(count) * 100 > leastSteel * 105) continue;
        if (circle) {
            consider(count, 0, 0);
            continue;
        }
        const std::int64_t m = (count - 4) / 2;
        for (std::int64_t i = std::max<std::int64_t>(0, m - hMost); i <= std::min(m, bMost); ++i)
            consider(count, i, m - i);
    }
    if (candidates.empty()) return std::nullopt;

    const bool longerB = section.shape.b > section.shape.h;
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (c.steel * 100 > leastSteel * 105) continue;
        if (best == nullptr) {
            best = &c;
            continue;
        }
        bool better;
        if (c.count != best->count) {
            better = c.count < best->count;
        } else if (c.steel != best->steel) {
            better = c.steel < best->steel;
        } else if (!atLeastWithin(c.greatestCentre, best->greatestCentre) ||
                   !atMostWithin(c.greatestCentre, best->greatestCentre)) {
            better = c.greatestCentre < best->greatestCentre;
        } else {
            better = longerB ? c.alongB > best->alongB : c.alongH > best->alongH;
        }
        if (better) best = &c;
    }
    StackLayout layout;
    layout.count = best->count;
    layout.alongB = best->alongB;
    layout.alongH = best->alongH;
    sizesOf(layout.count, layout.alongB, layout.alongH);
    layout.bars = sizes;
    return layout;
}

}  // namespace cs
