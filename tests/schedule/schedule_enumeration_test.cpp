// An enumeration written apart from the engine: every layout and bar size of a section is tried
// against the rules as stated, storey by storey, and the engine's schedule of random stacks is
// held to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "schedule/schedule_computation.h"

namespace cs {
namespace {

constexpr double kPiHere = 3.14159265358979323846;

// The rules per code, restated here from the codes' own numbers.
struct CodeRow {
    double leastBar;
    int leastRect, leastCircle;
    double minPercent, lappedPercent, couplersPercent;  // < 0: none
};

CodeRow rowOf(DesignCode code) {
    switch (code) {
        case DesignCode::Aci318:
            return {0, 4, 6, 1, 4, 8};
        case DesignCode::Ec2:
            return {8, 4, 4, 0.2, 4, 4};
        case DesignCode::Is456:
            return {12, 4, 6, 0.8, 4, 6};
        case DesignCode::Bs8110:
            return {12, 4, 6, 0.4, 5, 6};
        case DesignCode::None:
            break;
    }
    return {0, 4, 6, -1, -1, -1};
}

bool geq(double value, double bound) {
    return value >= bound - 1e-9 * std::fabs(bound);
}
bool leq(double value, double bound) {
    return value <= bound + 1e-9 * std::fabs(bound);
}

struct Layout {
    std::int64_t count, i, j;  // i, j: bars beyond the corners on faces b and h (rectangles)
};

class Enumeration {
  public:
    Enumeration(const ScheduleRules& rules, const ColumnShape& shape)
        : rules_(rules), shape_(shape), row_(rowOf(rules.code)) {
        circle_ = shape.kind == ColumnShape::Kind::Circle;
        gross_ = circle_ ? kPiHere * shape.d * shape.d / 4 : shape.b * shape.h;
        const bool wall = rules.code == DesignCode::Ec2 && !circle_ &&
                          std::max(shape.b, shape.h) >= 4 * std::min(shape.b, shape.h);
        centreMost_ = rules.code == DesignCode::Is456 ? 300
                      : wall ? std::min(3 * std::min(shape.b, shape.h), 400.0)
                             : rules.officeMaxSpacingMm;
        if (circle_) {
            for (std::int64_t n = 2; n <= 160; ++n) layouts_.push_back({n, 0, 0});
        } else {
            for (std::int64_t i = 0; i <= 40; ++i)
                for (std::int64_t j = 0; j <= 40; ++j) layouts_.push_back({4 + 2 * (i + j), i, j});
        }
        geometry_.resize(layouts_.size() * rules.bars.sizes.size());
        for (std::size_t l = 0; l < layouts_.size(); ++l)
            for (std::size_t k = 0; k < rules.bars.sizes.size(); ++k)
                geometry_[l * rules.bars.sizes.size() + k] = fits(layouts_[l], k);
    }

    double required(double value) const {
        return row_.minPercent >= 0 ? std::max(value, row_.minPercent * gross_ / 100) : value;
    }

    double tie(double d) const {
        double code = 0;
        if (rules_.code == DesignCode::Aci318) code = d <= 32.5 ? 10 : 13;
        if (rules_.code == DesignCode::Ec2 || rules_.code == DesignCode::Is456 ||
            rules_.code == DesignCode::Bs8110)
            code = std::max(6.0, d / 4);
        return std::max(code, rules_.detailing.tieMm);
    }

    double clearLeast(double d) const {
        const double agg = rules_.aggregateMm;
        if (rules_.code == DesignCode::Aci318)
            return std::max(
                {1.5 * d, rules_.bars.system == BarSystem::US ? 38.1 : 40.0, agg * 4 / 3});
        if (rules_.code == DesignCode::Ec2) return std::max({d, agg + 5, 20.0});
        return std::max(d, agg + 5);
    }

    // Every rule that does not depend on the storey's area.
    bool fits(const Layout& layout, std::size_t k) const {
        const BarSize& bar = rules_.bars.sizes[k];
        const double d = bar.diameterMm;
        const double leastBar = rules_.leastBarMm ? *rules_.leastBarMm : row_.leastBar;
        if (d < leastBar) return false;
        if (layout.count < (circle_ ? row_.leastCircle : row_.leastRect)) return false;
        const double area = static_cast<double>(layout.count) * bar.areaMm2;
        if (row_.couplersPercent >= 0 && !leq(area, row_.couplersPercent * gross_ / 100))
            return false;
        const double edge = rules_.detailing.coverMm + tie(d);
        if (circle_) {
            const double ring = shape_.d - 2 * edge - d;
            if (!(ring > 0)) return false;
            const double chord = ring * std::sin(kPiHere / static_cast<double>(layout.count));
            return geq(chord - d, clearLeast(d)) && leq(chord, centreMost_);
        }
        for (const auto& [face, bars] : {std::pair<double, std::int64_t>{shape_.b, layout.i + 2},
                                         std::pair<double, std::int64_t>{shape_.h, layout.j + 2}}) {
            const double inner = face - 2 * edge;
            const double gaps = static_cast<double>(bars - 1);
            if (!geq((inner - static_cast<double>(bars) * d) / gaps, clearLeast(d))) return false;
            if (!leq((inner - d) / gaps, centreMost_)) return false;
        }
        return true;
    }

    bool allowed(std::size_t l, std::size_t k, double required) const {
        return geometry_[l * rules_.bars.sizes.size() + k] &&
               geq(static_cast<double>(layouts_[l].count) * rules_.bars.sizes[k].areaMm2, required);
    }

    bool anyAllowed(double required) const {
        for (std::size_t l = 0; l < layouts_.size(); ++l)
            for (std::size_t k = 0; k < rules_.bars.sizes.size(); ++k)
                if (allowed(l, k, required)) return true;
        return false;
    }

    double greatestCentre(const Layout& layout, std::size_t k) const {
        const double d = rules_.bars.sizes[k].diameterMm;
        const double edge = rules_.detailing.coverMm + tie(d);
        if (circle_)
            return (shape_.d - 2 * edge - d) *
                   std::sin(kPiHere / static_cast<double>(layout.count));
        return std::max((shape_.b - 2 * edge - d) / static_cast<double>(layout.i + 1),
                        (shape_.h - 2 * edge - d) / static_cast<double>(layout.j + 1));
    }

    // Each storey's least allowed size, then the largest at or above it; false when a storey has
    // none, or when that size is not allowed at its storey.
    bool sizesFor(std::size_t l, const std::vector<double>& required,
                  std::vector<std::size_t>& sizes, bool& consistent) const {
        sizes.assign(required.size(), 0);
        for (std::size_t s = 0; s < required.size(); ++s) {
            std::size_t k = 0;
            while (k < rules_.bars.sizes.size() && !allowed(l, k, required[s])) ++k;
            if (k == rules_.bars.sizes.size()) return false;
            sizes[s] = k;
        }
        for (std::size_t s = required.size() - 1; s-- > 0;)
            sizes[s] = std::max(sizes[s], sizes[s + 1]);
        for (std::size_t s = 0; s < required.size(); ++s)
            if (!allowed(l, sizes[s], required[s])) consistent = false;
        return true;
    }

    std::int64_t steelOf(const Layout& layout, const std::vector<std::size_t>& sizes,
                         const std::vector<std::int64_t>& weights) const {
        std::int64_t steel = 0;
        for (std::size_t s = 0; s < sizes.size(); ++s)
            steel += weights[s] * layout.count * rules_.bars.sizes[sizes[s]].areaKey;
        return steel;
    }

    const std::vector<Layout>& layouts() const { return layouts_; }

  private:
    const ScheduleRules& rules_;
    ColumnShape shape_;
    CodeRow row_;
    bool circle_ = false;
    double gross_ = 0;
    double centreMost_ = 0;
    std::vector<Layout> layouts_;
    std::vector<char> geometry_;
};

struct Choice {
    Layout layout{0, 0, 0};
    std::int64_t steel = 0;
    double centre = 0;
    std::vector<std::size_t> sizes;
};

// The stated rule over every layout: least steel, within 5 % the fewest bars, then the least
// steel, then the smallest greatest centre spacing, then more bars on the longer faces.
bool bestByEnumeration(const Enumeration& e, const ColumnShape& shape,
                       const std::vector<double>& required,
                       const std::vector<std::int64_t>& weights, Choice& best, bool& consistent) {
    std::vector<Choice> all;
    std::vector<std::size_t> sizes;
    for (std::size_t l = 0; l < e.layouts().size(); ++l) {
        if (!e.sizesFor(l, required, sizes, consistent)) continue;
        const Layout& layout = e.layouts()[l];
        all.push_back(
            {layout, e.steelOf(layout, sizes, weights), e.greatestCentre(layout, sizes[0]), sizes});
    }
    if (all.empty()) return false;
    std::int64_t least = all[0].steel;
    for (const Choice& c : all) least = std::min(least, c.steel);
    const bool longerB = shape.b > shape.h;
    bool found = false;
    for (const Choice& c : all) {
        if (c.steel * 100 > least * 105) continue;
        bool better = !found;
        if (found) {
            if (c.layout.count != best.layout.count) {
                better = c.layout.count < best.layout.count;
            } else if (c.steel != best.steel) {
                better = c.steel < best.steel;
            } else if (!(leq(c.centre, best.centre) && geq(c.centre, best.centre))) {
                better = c.centre < best.centre;
            } else {
                better = longerB ? c.layout.i > best.layout.i : c.layout.j > best.layout.j;
            }
        }
        if (better) {
            best = c;
            found = true;
        }
    }
    return true;
}

TEST(ScheduleEnumeration, RandomStacksMeetEveryRuleWithLeastSteel) {
    std::mt19937 random(20270102);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const DesignCode codes[] = {DesignCode::None, DesignCode::Aci318, DesignCode::Ec2,
                                DesignCode::Is456, DesignCode::Bs8110};
    const char* metric[] = {"8", "10", "12", "16", "20", "25", "32", "40"};
    const char* us[] = {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"};
    int stacks = 0, chosen = 0, noFits = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        ScheduleRules rules;
        rules.code = codes[pick(5)];
        std::string bars;
        const bool inUs = pick(4) == 0;
        for (int k = 0; k < (inUs ? 11 : 8); ++k) {
            if (pick(3) != 0) continue;
            bars += (bars.empty() ? "" : ",") + std::string(inUs ? us[k] : metric[k]);
        }
        if (bars.empty()) bars = inUs ? "#8" : "20";
        std::string problem;
        rules.bars = *parseBarSizes(bars, problem);
        rules.detailing.coverMm = 25 + 5 * pick(6);
        rules.detailing.tieMm = 6 + pick(7);
        rules.aggregateMm = 10 + 2 * pick(16);
        rules.officeMaxSpacingMm = 150 + 25 * pick(11);
        if (pick(6) == 0) rules.leastBarMm = 12 + 4 * pick(2);
        ColumnShape shape;
        switch (pick(4)) {
            case 0:
                shape = ColumnShape::circle(250 + 50 * pick(16));
                break;
            case 1:  // walls under EC2
                shape = ColumnShape::rectangle(150 + 25 * pick(5), 700 + 100 * pick(4));
                break;
            default:
                shape = ColumnShape::rectangle(200 + 50 * pick(13), 200 + 50 * pick(13));
        }
        const double gross = shape.grossAreaMm2();
        const std::size_t storeys = 1 + pick(6);
        LabelDemand label;
        label.label = u"C";
        const bool heights = pick(2) == 0;
        for (std::size_t s = 0; s < storeys; ++s) {
            StoreyDemand storey;
            storey.section = u"S";
            storey.shape = shape;
            storey.requiredMm2 = pick(5) == 0 ? 0 : std::round(uniform(0, 0.07) * gross);
            storey.overstressed = pick(12) == 0;
            if (heights) storey.heightMm = 2800 + 100 * pick(18);
            label.storeys.push_back(storey);
        }
        SCOPED_TRACE("trial " + std::to_string(trial) + ": " + codeTitle(rules.code) + " bars " +
                     bars);
        const LabelSchedule schedule = computeSchedule({label}, rules).labels[0];
        const Enumeration e(rules, shape);

        // Which storeys have bars, and so the stacks: runs broken by O/S and no fit.
        std::vector<std::pair<std::size_t, std::size_t>> runs;
        for (std::size_t s = 0; s < storeys; ++s) {
            const StoreyBars& got = schedule.storeys[s];
            const bool bars = !label.storeys[s].overstressed &&
                              e.anyAllowed(e.required(label.storeys[s].requiredMm2));
            if (label.storeys[s].overstressed) {
                EXPECT_EQ(got.status, StoreyBars::Status::Overstressed);
            } else {
                EXPECT_EQ(got.status == StoreyBars::Status::Bars, bars) << "storey " << s;
                if (!bars) {
                    ++noFits;
                    EXPECT_FALSE(got.note.empty());
                }
            }
            if (!bars) continue;
            if (!runs.empty() && runs.back().second + 1 == s) {
                runs.back().second = s;
            } else {
                runs.push_back({s, s});
            }
        }
        ASSERT_EQ(schedule.stacks.size(), runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const auto [first, last] = runs[r];
            ASSERT_EQ(schedule.stacks[r].first, first);
            ASSERT_EQ(schedule.stacks[r].last, last);
            ++stacks;
            std::vector<double> required;
            std::vector<std::int64_t> weights;
            for (std::size_t s = first; s <= last; ++s) {
                required.push_back(e.required(label.storeys[s].requiredMm2));
                weights.push_back(heights ? static_cast<std::int64_t>(*label.storeys[s].heightMm)
                                          : 1);
            }
            // The engine's layout: every storey meets every rule, sizes never grow going up,
            // and each is the one the rule gives for that layout.
            const Arrangement& bottom = schedule.storeys[first].arrangement;
            const Layout mine{bottom.count, bottom.alongB, bottom.alongH};
            std::size_t index = e.layouts().size();
            for (std::size_t l = 0; l < e.layouts().size(); ++l) {
                const Layout& layout = e.layouts()[l];
                if (layout.count == mine.count && (shape.kind == ColumnShape::Kind::Circle ||
                                                   (layout.i == mine.i && layout.j == mine.j)))
                    index = l;
            }
            ASSERT_LT(index, e.layouts().size()) << "layout beyond the enumeration";
            std::vector<std::size_t> sizes;
            bool consistent = true;
            for (std::size_t s = first; s <= last; ++s) {
                const Arrangement& a = schedule.storeys[s].arrangement;
                EXPECT_EQ(a.count, mine.count);
                EXPECT_TRUE(e.allowed(index, a.bar, required[s - first])) << "storey " << s;
                if (s > first) {
                    EXPECT_LE(a.bar, schedule.storeys[s - 1].arrangement.bar);
                }
            }
            ASSERT_TRUE(e.sizesFor(index, required, sizes, consistent));
            for (std::size_t s = first; s <= last; ++s)
                EXPECT_EQ(schedule.storeys[s].arrangement.bar, sizes[s - first]);
            // No layout is better under the stated rule.
            Choice best;
            ASSERT_TRUE(bestByEnumeration(e, shape, required, weights, best, consistent));
            EXPECT_TRUE(consistent) << "a storey's size is not allowed at it";
            const std::int64_t steel = e.steelOf(mine, sizes, weights);
            EXPECT_EQ(mine.count, best.layout.count);
            EXPECT_EQ(steel, best.steel);
            EXPECT_NEAR(e.greatestCentre(mine, sizes[0]), best.centre, 1e-6);
            if (shape.kind == ColumnShape::Kind::Rectangle) {
                EXPECT_EQ(mine.i, best.layout.i);
                EXPECT_EQ(mine.j, best.layout.j);
            }
            if (steel == best.steel) ++chosen;
        }
    }
    // The random stacks reach every path: many stacks, some storeys fitting nothing.
    EXPECT_GT(stacks, 2000);
    EXPECT_GT(noFits, 50);
    EXPECT_EQ(chosen, stacks);
}

}  // namespace
}  // namespace cs
