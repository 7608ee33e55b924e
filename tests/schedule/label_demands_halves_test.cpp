#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/failure.h"
#include "grouping/ordering.h"
#include "schedule/label_demands.h"

namespace cs {
namespace {

ElementTable tableOf(const std::vector<ElementRecord>& records) {
    ElementTable table;
    for (const ElementRecord& record : records) table.slots.push_back(record);
    table.count = static_cast<std::int32_t>(table.slots.size() - 1);
    table.details.resize(table.slots.size());
    return table;
}

// 700 labels on three storeys, listed storey by storey from the top, in sections by label; the
// labels in `bad` have a section outside the range at Story2.
std::vector<ElementRecord> exportRecords(const std::vector<int>& bad = {}) {
    const char16_t* sections[] = {u"300X600", u"500X500", u"C600"};
    std::vector<ElementRecord> records;
    for (int s = 3; s >= 1; --s) {
        for (int k = 1; k <= 700; ++k) {
            ElementRecord record;
            record.levelKey = asciiText("Story" + std::to_string(s));
            record.label = asciiText("C" + std::to_string(k));
            const bool faulty = s == 2 && std::find(bad.begin(), bad.end(), k) != bad.end();
            record.section = faulty ? (k < 350 ? u"200X99999" : u"X99999") : sections[(k + s) % 3];
            record.value = (k * 131 + s * 977) % 3001;
            records.push_back(record);
        }
    }
    return records;
}

// The demands of many groups: each label as built alone, in its place; of two faulty groups, one
// in each half of the summary's order, the failure reported is the first one's.
TEST(LabelDemandsHalves, ManyGroupsBuildAsEachAloneAndTheFirstFailureIsReported) {
    const std::vector<ElementRecord> records = exportRecords();
    ElementTable elements = tableOf(records);
    const LevelList levels = buildLevelList(elements);
    SummaryOptions summary;
    summary.circlePrefixes = {u"C"};
    GroupTable groups = orderAndGroup(elements);
    const std::vector<LabelDemand> all = buildLabelDemands(levels, groups, elements, summary, {});
    ASSERT_EQ(all.size(), static_cast<std::size_t>(groups.count));
    for (std::int32_t w = 1; w <= groups.count; ++w) {
        const LabelDemand& got = all[static_cast<std::size_t>(w) - 1];
        SCOPED_TRACE(textToUtf8(got.label));
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(w)];
        EXPECT_EQ(got.label, group.label);
        std::vector<ElementRecord> alone;
        for (const ElementRecord& record : records)
            if (record.label == group.label && record.section == group.section)
                alone.push_back(record);
        ElementTable one = tableOf(alone);
        GroupTable oneGroup = orderAndGroup(one);
        ASSERT_EQ(oneGroup.count, 1);
        const LabelDemand want = buildLabelDemands(levels, oneGroup, one, summary, {}).front();
        ASSERT_EQ(got.storeys.size(), want.storeys.size());
        for (std::size_t s = 0; s < got.storeys.size(); ++s) {
            EXPECT_EQ(got.storeys[s].storey, want.storeys[s].storey);
            EXPECT_EQ(got.storeys[s].column, want.storeys[s].column);
            EXPECT_EQ(got.storeys[s].requiredMm2, want.storeys[s].requiredMm2);
            EXPECT_EQ(got.storeys[s].shape.b, want.storeys[s].shape.b);
            EXPECT_EQ(got.storeys[s].shape.d, want.storeys[s].shape.d);
        }
    }

    ElementTable faultyElements = tableOf(exportRecords({40, 650}));
    GroupTable faultyGroups = orderAndGroup(faultyElements);
    std::string firstBad;  // the first faulty group in the summary's order
    std::vector<std::int32_t> badAt;
    for (std::int32_t w = 1; w <= faultyGroups.count; ++w) {
        const GroupRecord& group = faultyGroups.slots[static_cast<std::size_t>(w)];
        if (group.section == u"200X99999" || group.section == u"X99999") {
            if (firstBad.empty()) firstBad = textToUtf8(group.label);
            badAt.push_back(w);
        }
    }
    // One faulty group in each half.
    ASSERT_EQ(badAt.size(), 2u);
    EXPECT_LE(badAt[0], faultyGroups.count / 2);
    EXPECT_GT(badAt[1], faultyGroups.count / 2);
    try {
        buildLabelDemands(levels, faultyGroups, faultyElements, summary, {});
        FAIL() << "a section outside the range was read";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.context().find("group \"" + firstBad + "\""), std::string::npos)

            << failure.report();
    }
}

}  // namespace
}  // namespace cs
