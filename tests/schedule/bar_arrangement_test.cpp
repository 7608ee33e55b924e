#include "schedule/bar_arrangement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace cs {
namespace {

BarSet barsOf(const char* text) {
    std::string problem;
    std::optional<BarSet> set = parseBarSizes(text, problem);
    EXPECT_TRUE(set) << problem;
    return set ? *set : BarSet();
}

ColumnShape shapeOf(double b, double h) {
    return h == 0 ? ColumnShape::circle(b) : ColumnShape::rectangle(b, h);
}

// The choice for a range of columns, codes and bar sets. A circle has h 0; an empty `bars`
// expected is "no fit".
TEST(BarChoice, LeastAreaAllowedArrangement) {
    struct Case {
        const char* what;
        double required;
        double b, h;
        const char* bars;
        DesignCode code;
        const char* expected;  // "" for no fit
        double providedMm2;
    };
    const Case cases[] = {
        {"the README's: 32 Ø12 has the same area, 18 Ø16 fewer bars", 3600, 600, 600,
         "12,16,20,25,32", DesignCode::Aci318, "18 Ø16", 3619.11},
        {"the README's, fewer bars preferred", 3600, 600, 600, "20,25,32", DesignCode::Aci318,
         "12 Ø20", 3769.91},
        {"a 300X300 column needing 9 %", 8100, 300, 300, "12,16,20,25,32", DesignCode::Aci318, "",
         0},
        {"square at ACI's 1 % minimum", 0, 400, 400, "16,20,25", DesignCode::Aci318, "8 Ø16",
         1608.50},
        {"square at EC2's 0.2 % minimum", 0, 500, 500, "12,16,20", DesignCode::Ec2, "6 Ø12",
         678.58},
        {"square near EC2's 4 %", 13500, 600, 600, "16,20,25,32", DesignCode::Ec2, "28 Ø25",
         13744.47},
        {"square near IS 456's 4 %", 9750, 500, 500, "20,25,32", DesignCode::Is456, "20 Ø25",
         9817.48},
        {"square near BS 8110's 6 %", 14250, 500, 500, "20,25,32", DesignCode::Bs8110, "18 Ø32",
         14476.46},
        {"square near ACI's 8 %, no bar fits under 8 % in 400X400", 6300, 400, 400, "16,20,25,32",
         DesignCode::Is456, "", 0},
        {"rectangle mid-range, spacing rules out 36 Ø16", 7000, 300, 600, "16,20,25,32",
         DesignCode::Bs8110, "24 Ø20", 7539.82},
        {"rectangle mid-range", 3000, 300, 600, "12,16,20,25", DesignCode::Is456, "10 Ø20",
         3141.59},
        {"narrow rectangle", 2500, 250, 600, "12,16,20", DesignCode::Ec2, "8 Ø20", 2513.27},
        {"no code, spacing rules out 10 Ø12", 1000, 200, 200, "12,16", DesignCode::None, "6 Ø16",
         1206.37},
        {"no code, nothing required: the 4 corner bars", 0, 300, 300, "12,16,20", DesignCode::None,
         "4 Ø12", 452.39},
        {"rectangle above EC2's 4 %", 9000, 400, 400, "25,32", DesignCode::Ec2, "", 0},
        {"circle at ACI's minimum, at least 6 bars", 0, 500, 0, "12,16,20", DesignCode::Aci318,
         "10 Ø16", 2010.62},
        {"circle at EC2's minimum, 4 bars allowed", 0, 500, 0, "12,16,20", DesignCode::Ec2, "4 Ø12",
         452.39},
        {"circle mid-range", 5000, 600, 0, "16,20,25,32", DesignCode::Is456, "16 Ø20", 5026.55},
        {"circle near BS 8110's 6 %", 7500, 500, 0, "16,20,25,32", DesignCode::Bs8110, "24 Ø20",
         7539.82},
        {"circle near ACI's 8 %", 14250, 600, 0, "20,25,32", DesignCode::Aci318, "18 Ø32",
         14476.46},
        {"circle whose bars do not fit", 14000, 500, 0, "20,25,32", DesignCode::Aci318, "", 0},
        {"circle: 9 Ø20 is exactly ACI's 1 % of C600, 900π mm²", 0, 600, 0, "16,20,25",
         DesignCode::Aci318, "9 Ø20", 2827.43},
        {"circle, US sizes, BS 8110's 6 bars", 0, 300, 0, "#5,#6,#8", DesignCode::Bs8110, "6 #5",
         1200.00},
        {"US sizes mid-range", 6000, 400, 400, "#5,#6,#7,#8,#9,#10,#11", DesignCode::Aci318,
         "6 #11", 6038.70},
        {"US sizes near ACI's 8 %", 24000, 600, 600, "#8,#9,#10,#11,#14,#18", DesignCode::Aci318,
         "10 #18", 25806.40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BarSet bars = barsOf(c.bars);
        const BarChoice choice =
            chooseBars(c.required, shapeOf(c.b, c.h), bars, codeLimits(c.code), Detailing{});
        if (*c.expected == '\0') {
            EXPECT_FALSE(choice.arrangement)
                << textToUtf8(arrangementText(*choice.arrangement, bars));
            continue;
        }
        ASSERT_TRUE(choice.arrangement);
        EXPECT_EQ(textToUtf8(arrangementText(*choice.arrangement, bars)), c.expected);
        EXPECT_NEAR(choice.arrangement->areaMm2, c.providedMm2, 0.005);
    }
}

// The required area is raised to the code's least ratio, and the split follows the spacing.
TEST(BarChoice, RequiredAreaAndSplit) {
    const BarSet bars = barsOf("12,16,20,25,32");
    const CodeLimits aci = codeLimits(DesignCode::Aci318);
    BarChoice choice = chooseBars(100, ColumnShape::rectangle(600, 600), bars, aci, Detailing{});
    EXPECT_EQ(choice.requiredMm2, 3600);
    EXPECT_EQ(choice.grossMm2, 360000);
    // 18 bars on a square: 7 beyond the corners, 3 and 4 on the two pairs of faces (the larger
    // share on the faces of length h).
    ASSERT_TRUE(choice.arrangement);
    EXPECT_EQ(choice.arrangement->alongB, 3);
    EXPECT_EQ(choice.arrangement->alongH, 4);
    // 300X600: the extra bars go to the long faces while they space better there.
    choice = chooseBars(3000, ColumnShape::rectangle(300, 600), bars, codeLimits(DesignCode::Is456),
                        Detailing{});
    ASSERT_TRUE(choice.arrangement);
    EXPECT_EQ(textToUtf8(arrangementText(*choice.arrangement, bars)), "10 Ø20");
    EXPECT_EQ(choice.arrangement->alongB, 0);
    EXPECT_EQ(choice.arrangement->alongH, 3);
    // A greater cover leaves less room: 600X600 with 100 mm cover and 12 mm ties.
    choice = chooseBars(3600, ColumnShape::rectangle(600, 600), bars, aci, Detailing{100, 12});
    ASSERT_TRUE(choice.arrangement);
    EXPECT_EQ(textToUtf8(arrangementText(*choice.arrangement, bars)), "18 Ø16");
    choice = chooseBars(3600, ColumnShape::rectangle(400, 400), barsOf("12,16"), aci,
                        Detailing{100, 12});
    EXPECT_FALSE(choice.arrangement);
    // Sections the summary cannot measure, and areas no section holds, are no fit.
    for (const ColumnShape& shape :
         {ColumnShape::rectangle(0, 600), ColumnShape::rectangle(-300, 600), ColumnShape::circle(0),
          ColumnShape::circle(100)}) {
        EXPECT_FALSE(
            chooseBars(1000, shape, bars, codeLimits(DesignCode::None), Detailing{}).arrangement);
    }
    EXPECT_FALSE(
        chooseBars(NAN, ColumnShape::rectangle(600, 600), bars, aci, Detailing{}).arrangement);
    EXPECT_FALSE(chooseBars(1e30, ColumnShape::rectangle(2147483647.0, 2147483647.0), bars,
                            codeLimits(DesignCode::None), Detailing{})
                     .arrangement);
}

// A huge section asks no more work than a small one: the fewest bars come from the area, the
// split from a search.
TEST(BarChoice, HugeSectionsAnswerAtOnce) {
    const BarSet bars = barsOf("12,16,20,25,32");
    const BarChoice choice = chooseBars(2e9, ColumnShape::rectangle(2147483647.0, 2147483647.0),
                                        bars, codeLimits(DesignCode::None), Detailing{});
    ASSERT_TRUE(choice.arrangement);
    EXPECT_GE(choice.arrangement->areaMm2, 2e9);
    EXPECT_EQ(choice.arrangement->count,
              4 + 2 * (choice.arrangement->alongB + choice.arrangement->alongH));
}

// The other way round: every arrangement the rule allows, walked one by one, each tested by the
// rule as written (the face formula for each face, the chord for a circle).
struct Walked {
    std::optional<std::int64_t> count;
    std::size_t bar = 0;
    double area = 0;
    double bestSmallestSpacing = 0;  // of the least-area arrangements, the largest
};

// What is equal in exact arithmetic meets the bound, whatever its last bits.
bool meets(double value, double bound) {
    return value >= bound * (1 - 1e-9);
}

double leastSpacingOf(const CodeLimits& limits, double d) {
    return limits.aciSpacing ? (1.5 * d > 40 ? 1.5 * d : 40) : (d > 25 ? d : 25);
}

Walked walk(double required, const ColumnShape& shape, const BarSet& bars, const CodeLimits& limits,
            const Detailing& detailing) {
    const double gross = shape.kind == ColumnShape::Kind::Circle
                             ? 3.14159265358979323846 * shape.d * shape.d / 4
                             : shape.b * shape.h;
    double needed = required;
    if (limits.minPercent && *limits.minPercent * gross / 100 > needed)
        needed = *limits.minPercent * gross / 100;
    const double most = limits.maxPercent ? *limits.maxPercent * gross / 100 : 1e300;
    const double ends = 2 * (detailing.coverMm + detailing.tieMm);
    Walked best;
    std::int64_t bestKey = 0;
    auto consider = [&](std::size_t index, std::int64_t n, double smallest) {
        const BarSize& bar = bars.sizes[index];
        const double area = static_cast<double>(n) * bar.areaMm2;
        if (!meets(area, needed) || !meets(most, area)) return;
        const std::int64_t key = n * bar.areaKey;
        if (best.count && (key > bestKey || (key == bestKey && n > *best.count))) return;
        if (best.count && key == bestKey && n == *best.count) {
            if (smallest > best.bestSmallestSpacing) best.bestSmallestSpacing = smallest;
            return;
        }
        best = Walked{n, index, area, smallest};
        bestKey = key;
    };
    for (std::size_t index = 0; index < bars.sizes.size(); ++index) {
        const double d = bars.sizes[index].diameterMm;
        const double s = leastSpacingOf(limits, d);
        if (shape.kind == ColumnShape::Kind::Circle) {
            for (std::int64_t n = limits.leastBarsCircle;; ++n) {
                const double clear =
                    (shape.d - ends - d) * std::sin(3.14159265358979323846 / n) - d;
                if (!(shape.d - ends - d > 0) || !meets(clear, s)) break;
                consider(index, n, clear);
            }
            continue;
        }
        for (std::int64_t i = 0;; ++i) {
            const double alongB = (shape.b - ends - (i + 2) * d) / (i + 1);
            if (!meets(alongB, s)) break;
            for (std::int64_t j = 0;; ++j) {
                const double alongH = (shape.h - ends - (j + 2) * d) / (j + 1);
                if (!meets(alongH, s)) break;
                const std::int64_t n = 4 + 2 * i + 2 * j;
                if (n >= limits.leastBarsRectangle)
                    consider(index, n, alongB < alongH ? alongB : alongH);
            }
        }
    }
    return best;
}

TEST(BarChoice, AgreesWithAWalkOverEveryArrangement) {
    const char* sets[] = {"12,16,20,25,32",         "16,20,25",       "10,12", "20,25,32,40",
                          "#5,#6,#7,#8,#9,#10,#11", "#8,#11,#14,#18", "12"};
    const DesignCode codes[] = {DesignCode::None, DesignCode::Aci318, DesignCode::Ec2,
                                DesignCode::Is456, DesignCode::Bs8110};
    std::uint32_t state = 12345;
    auto next = [&](std::uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    };
    int fits = 0, noFits = 0;
    for (int round = 0; round < 4000; ++round) {
        const bool circle = next(4) == 0;
        const double b = 200 + 25 * next(41);
        const double h = circle ? 0 : 200 + 25 * next(41);
        const ColumnShape shape = shapeOf(b, h);
        const BarSet bars = barsOf(sets[next(7)]);
        const CodeLimits limits = codeLimits(codes[next(5)]);
        const Detailing detailing{20.0 + 5 * next(9), 6.0 + 2 * next(4)};
        // Up to 9 % of the gross area, often exactly at a bar multiple.
        double required = shape.grossAreaMm2() * next(901) / 10000;
        if (next(5) == 0) required = next(40) * bars.sizes[0].areaMm2;
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << b << " x " << h << " "
                                        << barSizesText(bars) << " required " << required);
        const BarChoice choice = chooseBars(required, shape, bars, limits, detailing);
        const Walked walked = walk(required, shape, bars, limits, detailing);
        ASSERT_EQ(choice.arrangement.has_value(), walked.count.has_value());
        if (!walked.count) {
            ++noFits;
            continue;
        }
        ++fits;
        const Arrangement& a = *choice.arrangement;
        EXPECT_EQ(a.count, *walked.count);
        EXPECT_EQ(a.bar, walked.bar);
        EXPECT_EQ(a.areaMm2, walked.area);
        if (!circle) {
            // The split is allowed and spaces its bars as well as the best one of that count.
            const double d = bars.sizes[a.bar].diameterMm;
            EXPECT_EQ(a.count, 4 + 2 * (a.alongB + a.alongH));
            const double smallest = std::min(faceClearSpacing(b, a.alongB + 2, d, detailing),
                                             faceClearSpacing(h, a.alongH + 2, d, detailing));
            EXPECT_TRUE(meets(smallest, leastSpacingOf(limits, d)));
            EXPECT_EQ(smallest, walked.bestSmallestSpacing);
        }
    }
    // The cases reach both outcomes often.
    EXPECT_GT(fits, 1000);
    EXPECT_GT(noFits, 300);
}

}  // namespace
}  // namespace cs
