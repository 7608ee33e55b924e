#include "output/drawing/schedule_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "output/drawing/drawing_scale.h"
#include "support/schedule_fixture.h"

namespace cs {
namespace {

using test::barsStorey;
using test::labelOf;
using test::storeyName;

const DrawingTitle kTitle{"tower.xlsx", "Columns", "2027-01-02"};

std::vector<std::string> textsOf(const DrawingPage& page) {
    std::vector<std::string> out;
    for (const DrawnText& text : page.texts) out.push_back(text.text);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// `types` labels each of a type of its own (the bars grow with the label's number), each with
// `storeys` storeys of 600X600 in one band but the top storey.
ColumnSchedule manyTypes(int types, int storeys) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    for (int t = 0; t < types; ++t) {
        std::vector<StoreyBars> bars;
        for (int s = 1; s <= storeys; ++s) {
            bars.push_back(barsStorey(storeyName(s), 3 + s, 600, 600, 25,
                                      1 + t % 4 + (s == storeys), 1 + t / 4));
        }
        schedule.labels.push_back(labelOf("C" + std::to_string(t + 1), std::move(bars)));
    }
    return schedule;
}

TEST(DrawingScale, TheLargestScaleAtWhichTheLargestSectionFits) {
    struct Case {
        double largestMm;
        int scale;
    };
    const Case cases[] = {{250, 10}, {300, 10}, {301, 20},  {600, 20},
                          {750, 25}, {751, 50}, {1500, 50}, {4000, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largestMm);
        EXPECT_EQ(drawingScale(c.largestMm, kSectionBoxMm), c.scale);
    }
    // The drawing takes its largest section, a circle's diameter or a rectangle's longer side.
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    schedule.labels = {labelOf("C1", {barsStorey("Story1", 4, 300, 700, 20, 1, 1)}),
                       labelOf("C2", {barsStorey("Story1", 4, 0, 500, 20, 8, 0)})};
    EXPECT_EQ(layoutDrawing(schedule, columnTypes(schedule), kTitle, findPaper("A3")).scale, 25);
}

// Every sheet is the paper, has the storey column and the title block, no text under 2.5 mm,
// and everything inside the paper; each type's mark stands on as many sheets as its storeys
// take, and each storey's name beside each group of types.
TEST(ScheduleLayout, SheetsAcrossTheTypesThenDownTheStoreys) {
    struct Case {
        int types, storeys;
        const char* paper;
        std::size_t across;  // sheets across the types
        std::size_t sheets;
    };
    // A 600X600 cell at 1:20 with its four texts is about 63 mm wide and 34 mm tall: on A3 5
    // types and 6 storeys a sheet, on A1 11 and 15, on A4 3 and 3.
    const Case cases[] = {{1, 1, "A3", 1, 1},   {5, 6, "A3", 1, 1},    {6, 6, "A3", 2, 2},
                          {5, 7, "A3", 1, 2},   {15, 30, "A3", 3, 15}, {15, 30, "A1", 2, 4},
                          {15, 30, "A4", 5, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.types) + " types, " + std::to_string(c.storeys) +
                     " storeys on " + c.paper);
        const ColumnSchedule schedule = manyTypes(c.types, c.storeys);
        const std::vector<ColumnType> types = columnTypes(schedule);
        ASSERT_EQ(types.size(), static_cast<std::size_t>(c.types));
        const Paper paper = *findPaper(c.paper);
        const Drawing drawing = layoutDrawing(schedule, types, kTitle, paper);
        EXPECT_EQ(drawing.scale, 20);
        ASSERT_EQ(drawing.pages.size(), c.sheets);
        std::multiset<std::string> marks, storeys;
        for (std::size_t p = 0; p < drawing.pages.size(); ++p) {
            const DrawingPage& page = drawing.pages[p];
            EXPECT_EQ(page.widthMm, paper.widthMm);
            EXPECT_EQ(page.heightMm, paper.heightMm);
            const std::vector<std::string> texts = textsOf(page);
            EXPECT_TRUE(
                has(texts, "Sheet " + std::to_string(p + 1) + " of " + std::to_string(c.sheets)));
            EXPECT_TRUE(has(texts, "Workbook: tower.xlsx"));
            EXPECT_TRUE(has(texts, "STOREY"));
            for (const DrawnText& text : page.texts) {
                EXPECT_GE(text.heightMm, 2.5);
                EXPECT_GT(text.at.y, 0);
                EXPECT_LT(text.at.y + text.heightMm, page.heightMm);
                if (text.text.rfind("CT", 0) == 0) marks.insert(text.text);
                if (text.text.rfind("Story", 0) == 0) storeys.insert(text.text);
            }
            for (const DrawnLine& line : page.lines) {
                for (const PaperPoint& point : {line.from, line.to}) {
                    EXPECT_GE(point.x, 0);
                    EXPECT_LE(point.x, page.widthMm);
                    EXPECT_GE(point.y, 0);
                    EXPECT_LE(point.y, page.heightMm);
                }
            }
        }
        // Each type on every sheet down its storeys, each storey beside every group of types.
        for (const ColumnType& type : types)
            EXPECT_EQ(marks.count(type.mark) * c.across, c.sheets) << type.mark;
        for (int s = 1; s <= c.storeys; ++s) EXPECT_EQ(storeys.count(storeyName(s)), c.across) << s;
    }
}

// One 600X400 storey of 10 Ø20 at 1:20: each disc 0.5 mm across, at the hand-worked centres
// over 20 from the outline's lower left corner (300 + x, 200 + y of SectionFigure's test).
TEST(ScheduleLayout, BarsAtTheirTruePositionsToScale) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    schedule.labels = {labelOf("C1", {barsStorey("Story1", 4, 600, 400, 20, 2, 1)})};
    const Drawing drawing = layoutDrawing(schedule, columnTypes(schedule), kTitle, findPaper("A3"));
    ASSERT_EQ(drawing.pages.size(), 1u);
    const DrawingPage& page = drawing.pages[0];
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    for (const DrawnLine& line : page.lines) {
        if (line.layer != DrawingLayer::Outline) continue;
        left = std::min({left, line.from.x, line.to.x});
        bottom = std::min({bottom, line.from.y, line.to.y});
        right = std::max({right, line.from.x, line.to.x});
        top = std::max({top, line.from.y, line.to.y});
    }
    EXPECT_NEAR(right - left, 30, 1e-9);
    EXPECT_NEAR(top - bottom, 20, 1e-9);
    std::set<std::pair<long, long>> expected;
    for (double x : {60, 220, 380, 540}) {
        expected.insert({std::lround(x), 60});
        expected.insert({std::lround(x), 340});
    }
    expected.insert({60, 200});
    expected.insert({540, 200});
    std::set<std::pair<long, long>> got;
    for (const DrawnCircle& circle : page.circles) {
        if (circle.layer != DrawingLayer::Bars) continue;
        EXPECT_TRUE(circle.filled);
        EXPECT_NEAR(circle.radiusMm, 0.5, 1e-12);
        const double x = (circle.centre.x - left) * 20, y = (circle.centre.y - bottom) * 20;
        EXPECT_NEAR(x, std::round(x), 1e-6);
        EXPECT_NEAR(y, std::round(y), 1e-6);
        got.insert({std::lround(x), std::lround(y)});
    }
    EXPECT_EQ(got, expected);
    const std::vector<std::string> texts = textsOf(page);
    for (const char* text : {"CT1", "C1", "600X400", "10 Ø20", "4 × 3", "Ø10 @ 200, 2 × 2 legs"})
        EXPECT_TRUE(has(texts, text)) << text;
}

// A band is one cell: its section is drawn once across its storeys. A storey with no fit is
// drawn with its outline, "no fit" and the reason; a storey the type lacks has a dash.
TEST(ScheduleLayout, OneFigureABandAndNoCellLeftEmpty) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    schedule.labels = {
        labelOf("C1", {barsStorey("Story1", 4, 600, 600, 25, 2, 2),
                       barsStorey("Story2", 5, 600, 600, 25, 2, 2),
                       barsStorey("Story3", 6, 600, 600, 25, 2, 2),
                       test::noFitStorey("Story4", 7, 600, 600, "above 4 % at the lap")}),
        labelOf("C2", {barsStorey("Story1", 4, 400, 400, 16, 1, 1)}),
    };
    const Drawing drawing = layoutDrawing(schedule, columnTypes(schedule), kTitle, findPaper("A3"));
    ASSERT_EQ(drawing.pages.size(), 1u);
    const DrawingPage& page = drawing.pages[0];
    std::size_t outlines = 0;
    for (const DrawnLine& line : page.lines) outlines += line.layer == DrawingLayer::Outline;
    EXPECT_EQ(outlines, 4u * 3);  // C1's band, C1's no fit, C2
    std::size_t bars = 0;
    for (const DrawnCircle& circle : page.circles) bars += circle.layer == DrawingLayer::Bars;
    EXPECT_EQ(bars, 12u + 8u);
    const std::vector<std::string> texts = textsOf(page);
    EXPECT_TRUE(has(texts, "no fit"));
    EXPECT_TRUE(has(texts, "above 4 % at the lap"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "\u2013"), 3);  // C2 above Story1
}

// No labels: one sheet with its title block; a wall 3000 mm long: 1:50, its cell as wide as it
// takes, still within an A4 sheet; an overstressed storey: its outline and "O/S".
TEST(ScheduleLayout, EmptyWideAndOverstressedSchedules) {
    const Drawing empty = layoutDrawing(ColumnSchedule(), {}, kTitle, findPaper("A4"));
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_TRUE(has(textsOf(empty.pages[0]), "Sheet 1 of 1"));

    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    StoreyBars overstressed = barsStorey("Story2", 5, 3000, 250, 16, 0, 0);
    overstressed.status = StoreyBars::Status::Overstressed;
    schedule.labels = {
        labelOf("W1", {barsStorey("Story1", 4, 3000, 250, 16, 12, 0), overstressed})};
    const Drawing wall = layoutDrawing(schedule, columnTypes(schedule), kTitle, findPaper("A4"));
    EXPECT_EQ(wall.scale, 50);
    ASSERT_EQ(wall.pages.size(), 1u);
    const DrawingPage& page = wall.pages[0];
    std::size_t bars = 0;
    for (const DrawnCircle& circle : page.circles) bars += circle.layer == DrawingLayer::Bars;
    EXPECT_EQ(bars, 4u + 24);  // Story2 overstressed: no bars
    for (const DrawnLine& line : page.lines) {
        EXPECT_LE(std::max(line.from.x, line.to.x), page.widthMm);
        EXPECT_GE(std::min(line.from.x, line.to.x), 0);
    }
    EXPECT_TRUE(has(textsOf(page), "O/S"));
    EXPECT_TRUE(has(textsOf(page), "3000X250"));
}

// A type of 16 labels: their names wrap onto two lines of the heading, and both are drawn
// whole, on paper and without it.
TEST(ScheduleLayout, ATypesLabelsOnTwoLinesDrawnWhole) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    std::string names;
    for (int l = 1; l <= 16; ++l) {
        const std::string label = "C" + std::to_string(l);
        schedule.labels.push_back(labelOf(label, {barsStorey("Story1", 4, 600, 600, 25, 2, 2)}));
        names += (names.empty() ? "" : ", ") + label;
    }
    const std::vector<ColumnType> types = columnTypes(schedule);
    ASSERT_EQ(types.size(), 1u);
    for (const std::optional<Paper>& paper : {findPaper("A3"), std::optional<Paper>()}) {
        SCOPED_TRACE(paper ? "A3" : "no paper");
        const Drawing drawing = layoutDrawing(schedule, types, kTitle, paper);
        ASSERT_EQ(drawing.pages.size(), 1u);
        std::vector<std::string> lines;
        for (const std::string& text : textsOf(drawing.pages[0])) {
            const bool last = text.size() >= 3 && text.compare(text.size() - 3, 3, "C16") == 0;
            if (text.rfind("C1, ", 0) == 0 || last) lines.push_back(text);
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0] + " " + lines[1], names);
    }
}

// Without a paper: one sheet holding every type and storey, for the DXF.
TEST(ScheduleLayout, WithoutPaperOneSheetHoldsItAll) {
    const ColumnSchedule schedule = manyTypes(30, 20);
    const Drawing drawing = layoutDrawing(schedule, columnTypes(schedule), kTitle, std::nullopt);
    ASSERT_EQ(drawing.pages.size(), 1u);
    const std::vector<std::string> texts = textsOf(drawing.pages[0]);
    EXPECT_TRUE(has(texts, "CT30"));
    EXPECT_TRUE(has(texts, "Story20"));
    EXPECT_TRUE(has(texts, "Sheet 1 of 1"));
}

}  // namespace
}  // namespace cs
