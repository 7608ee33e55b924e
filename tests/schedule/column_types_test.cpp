#include "schedule/column_types.h"

#include <gtest/gtest.h>

#include "support/schedule_fixture.h"

namespace cs {
namespace {

using test::barsStorey;
using test::labelOf;

// Two storeys of 600X600: 12 Ø25 below, 8 Ø25 above, unless told otherwise.
LabelSchedule twoStoreys(const std::string& label, double upperBar = 25, double upperTies = 200) {
    return labelOf(label, {barsStorey("Story1", 4, 600, 600, 25, 2, 2),
                           barsStorey("Story2", 5, 600, 600, upperBar, 1, 1, upperTies)});
}

std::vector<std::vector<std::size_t>> labelsOf(const std::vector<ColumnType>& types) {
    std::vector<std::vector<std::size_t>> out;
    for (const ColumnType& type : types) out.push_back(type.labels);
    return out;
}

TEST(ColumnTypes, LabelsAlikeAtEveryStoreyShareATypeMarkedInTheOrderOfTheirFirstLabel) {
    ColumnSchedule schedule;
    schedule.rules = test::fixtureRules();
    schedule.labels = {
        twoStoreys("C1"),          twoStoreys("C2", 20),  // a smaller bar above
        twoStoreys("C3"),                                 // as C1
        twoStoreys("C4", 25, 150),                        // other ties above
        twoStoreys("C5", 20),                             // as C2
    };
    // Only one storey: not the same storeys as C1 although its first one is.
    schedule.labels.push_back(labelOf("C6", {barsStorey("Story1", 4, 600, 600, 25, 2, 2)}));

    const std::vector<ColumnType> types = columnTypes(schedule);
    ASSERT_EQ(types.size(), 4u);
    EXPECT_EQ(labelsOf(types), (std::vector<std::vector<std::size_t>>{{0, 2}, {1, 4}, {3}, {5}}));
    EXPECT_EQ(types[0].mark, "CT1");
    EXPECT_EQ(types[3].mark, "CT4");
    EXPECT_EQ(typeLabelsText(types[0], schedule), "C1, C3");
    EXPECT_EQ(typeLabelsText(types[1], schedule), "C2, C5");
}

// Each difference the drawing would show parts two labels; the required area does not.
TEST(ColumnTypes, EachDrawnDifferencePartsTwoLabels) {
    struct Case {
        const char* what;
        void (*change)(LabelSchedule&);
        bool sameType;
    };
    const Case cases[] = {
        {"required area", [](LabelSchedule& l) { l.storeys[0].requiredMm2 += 100; }, true},
        {"section", [](LabelSchedule& l) { l.storeys[1].section = u"600X650"; }, false},
        {"split between faces",
         [](LabelSchedule& l) {
             l.storeys[0].arrangement.alongB = 3;
             l.storeys[0].arrangement.alongH = 1;
         },
         false},
        {"bands",
         [](LabelSchedule& l) {
             l.bands = {{0, 1}};
         },
         false},
        {"stacks",
         [](LabelSchedule& l) {
             l.stacks = {{0, 0, 1250}, {1, 1, 1250}};
         },
         false},
        {"legs", [](LabelSchedule& l) { l.storeys[0].ties.legsAcrossB = 3; }, false},
        {"note", [](LabelSchedule& l) { l.storeys[1].note = "couplers"; }, false},
        {"status", [](LabelSchedule& l) { l.storeys[1].status = StoreyBars::Status::NoFit; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ColumnSchedule schedule;
        schedule.rules = test::fixtureRules();
        schedule.labels = {twoStoreys("C1"), twoStoreys("C2")};
        c.change(schedule.labels[1]);
        EXPECT_EQ(columnTypes(schedule).size(), c.sameType ? 1u : 2u);
    }
}

TEST(ColumnTypes, NoLabelsNoTypes) {
    EXPECT_TRUE(columnTypes(ColumnSchedule()).empty());
}

}  // namespace
}  // namespace cs
