#include <gtest/gtest.h>

#include <string>

#include "schedule/schedule_computation.h"

namespace cs {
namespace {

// A schedule of many labels: each label must come out as it does computed alone, in its own
// place.
TEST(ScheduleHalves, ManyLabelsComputeAsEachAlone) {
    std::string problem;
    ScheduleRules rules;
    rules.code = DesignCode::Aci318;
    rules.bars = *parseBarSizes("12,16,20,25,32", problem);
    const ColumnShape shapes[] = {ColumnShape::rectangle(300, 600),
                                  ColumnShape::rectangle(500, 500), ColumnShape::circle(600),
                                  ColumnShape::rectangle(200, 1200)};
    std::vector<LabelDemand> labels;
    for (int k = 0; k < 700; ++k) {
        LabelDemand label;
        label.label = asciiText("C" + std::to_string(k + 1));
        for (int s = 0; s < 6; ++s) {
            StoreyDemand storey;
            storey.storey = asciiText("Story" + std::to_string(s + 1));
            storey.section = s < 3 ? u"A" : u"B";
            storey.shape = shapes[(k + (s < 3 ? 0 : 1)) % 4];
            storey.requiredMm2 = (k * 37 + (6 - s) * 411) % 9000;
            storey.overstressed = k % 97 == 5 && s == 2;
            storey.heightMm = 3000 + 100 * s;
            storey.column = s + 4;
            label.storeys.push_back(storey);
        }
        labels.push_back(label);
    }
    const ColumnSchedule whole = computeSchedule(labels, rules);
    ASSERT_EQ(whole.labels.size(), labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        SCOPED_TRACE(textToUtf8(labels[k].label));
        const ColumnSchedule alone = computeSchedule({labels[k]}, rules);
        const LabelSchedule& got = whole.labels[k];
        const LabelSchedule& want = alone.labels.front();
        EXPECT_EQ(got.label, want.label);
        ASSERT_EQ(got.storeys.size(), want.storeys.size());
        for (std::size_t s = 0; s < got.storeys.size(); ++s) {
            EXPECT_EQ(got.storeys[s].status, want.storeys[s].status);
            EXPECT_EQ(got.storeys[s].arrangement.bar, want.storeys[s].arrangement.bar);
            EXPECT_EQ(got.storeys[s].arrangement.count, want.storeys[s].arrangement.count);
            EXPECT_EQ(got.storeys[s].arrangement.alongB, want.storeys[s].arrangement.alongB);
            EXPECT_EQ(got.storeys[s].greatestCentreMm, want.storeys[s].greatestCentreMm);
            EXPECT_EQ(got.storeys[s].ties.spacingMm, want.storeys[s].ties.spacingMm);
            EXPECT_EQ(got.storeys[s].note, want.storeys[s].note);
        }
        EXPECT_EQ(got.stacks.size(), want.stacks.size());
        EXPECT_EQ(got.bands.size(), want.bands.size());
    }
}

}  // namespace
}  // namespace cs
