#include "output/drawing/section_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/schedule_fixture.h"

namespace cs {
namespace {

using test::barsStorey;

void expectPoints(std::vector<SectionPoint> got, std::vector<SectionPoint> expected) {
    auto order = [](const SectionPoint& a, const SectionPoint& b) {
        return std::round(a.x * 1000) != std::round(b.x * 1000) ? a.x < b.x : a.y < b.y;
    };
    std::sort(got.begin(), got.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-9);
    }
}

// 600X400, 10 Ø20 (2 more on each face of length b, 1 on each of length h), cover 40, ties
// Ø10: the centres stand 40 + 10 + 10 = 60 mm in, 4 along b 160 mm apart, 3 along h 140 apart.
TEST(SectionFigure, RectangleBarsAtCoverTieAndHalfABarEvenAlongEachFace) {
    const SectionFigure figure =
        sectionFigure(barsStorey("Story1", 4, 600, 400, 20, 2, 1), test::fixtureRules());
    EXPECT_EQ(figure.barDiameterMm, 20);
    EXPECT_EQ(figure.tieInsetMm, 45);  // the tie's centre line
    expectPoints(figure.bars, {{-240, -140},
                               {-80, -140},
                               {80, -140},
                               {240, -140},
                               {240, 0},
                               {240, 140},
                               {80, 140},
                               {-80, 140},
                               {-240, 140},
                               {-240, 0}});
    EXPECT_TRUE(figure.legs.empty());  // two legs each way: the perimeter tie alone
}

// Three legs across each face of length b restrain its bars 0, 2 (of 0 to 3) and 3: one
// crosstie at x = 80 from the tie's bottom to its top; three across each face of length h, one
// at y = 0.
TEST(SectionFigure, EachLegBeyondThePerimeterTieCrossesBetweenFacingBars) {
    const SectionFigure figure =
        sectionFigure(barsStorey("Story1", 4, 600, 400, 20, 2, 1, 200, 3, 3), test::fixtureRules());
    ASSERT_EQ(figure.legs.size(), 2u);
    EXPECT_NEAR(figure.legs[0].from.x, 80, 1e-9);
    EXPECT_NEAR(figure.legs[0].from.y, -155, 1e-9);
    EXPECT_NEAR(figure.legs[0].to.y, 155, 1e-9);
    EXPECT_NEAR(figure.legs[1].from.y, 0, 1e-9);
    EXPECT_NEAR(figure.legs[1].from.x, -255, 1e-9);
    EXPECT_NEAR(figure.legs[1].to.x, 255, 1e-9);
}

// D500 with 6 Ø16: on the circle of radius 250 − 40 − 10 − 8 = 192, the first at the top,
// then every 60 degrees.
TEST(SectionFigure, CircleBarsEvenOnTheirCircleFromTheTop) {
    const SectionFigure figure =
        sectionFigure(barsStorey("Story1", 4, 0, 500, 16, 6, 0), test::fixtureRules());
    const double c = 192 * std::sqrt(3.0) / 2;
    expectPoints(figure.bars, {{0, 192}, {c, 96}, {c, -96}, {0, -192}, {-c, -96}, {-c, 96}});
    EXPECT_TRUE(figure.legs.empty());
}

TEST(SectionFigure, NoFitHasItsOutlineAndTieButNoBars) {
    const SectionFigure figure = sectionFigure(
        test::noFitStorey("Story1", 4, 300, 300, "above 4 % at the lap"), test::fixtureRules());
    EXPECT_TRUE(figure.bars.empty());
    EXPECT_EQ(figure.shape.b, 300);
    EXPECT_EQ(figure.tieInsetMm, 45);
}

}  // namespace
}  // namespace cs
