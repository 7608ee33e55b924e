#include "intake/level_list.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

ElementTable withLevels(const std::vector<Text>& keys) {
    ElementTable table;
    for (const Text& key : keys) {
        ElementRecord e;
        e.levelKey = key;
        table.slots.push_back(e);
    }
    table.count = static_cast<int16>(keys.size());
    return table;
}

TEST(BuildLevelList, OneEntryPerRunOfEqualKeysLastReadFirst) {
    struct Case {
        const char* name;
        std::vector<Text> keys;
        std::vector<Text> expected;
    };
    const Case cases[] = {
        {"no elements", {}, {}},
        {"runs", {u"A", u"A", u"A", u"B", u"B", u"C"}, {u"C", u"B", u"A"}},
        {"a key that comes back", {u"A", u"A", u"B", u"A"}, {u"A", u"B", u"A"}},
        {"empty keys at the end add nothing", {u"A", u"", u""}, {u"A"}},
        {"empty keys elsewhere add an entry", {u"", u"A"}, {u"A", u""}},
        {"letter case differs", {u"story1", u"Story1"}, {u"Story1", u"story1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelList levels = buildLevelList(withLevels(c.keys));
        ASSERT_EQ(levels.count, static_cast<int16>(c.expected.size()));
        EXPECT_EQ(levels.slots[0], u"");
        EXPECT_EQ(std::vector<Text>(levels.slots.begin() + 1, levels.slots.end()), c.expected);
    }
}

TEST(BuildLevelList, ThirtyRunsFitAndAThirtyFirstFails) {
    std::vector<Text> keys;
    for (int i = 0; i < 30; ++i) keys.push_back(asciiText("S" + std::to_string(i % 2)));
    EXPECT_EQ(buildLevelList(withLevels(keys)).count, 30);
    keys.push_back(u"S0");
    try {
        buildLevelList(withLevels(keys));
        FAIL() << "built";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::SubscriptOutOfRange);
    }
}

// With the wide limits the list holds 1000 runs; the error texts follow the capacity, and every
// capacity failure is one a wider limit would lift.
TEST(BuildLevelList, TheWideLimitsHoldAThousandRuns) {
    std::vector<Text> keys;
    for (int i = 0; i < 1000; ++i) keys.push_back(asciiText("S" + std::to_string(i)));
    EXPECT_EQ(buildLevelList(withLevels(keys), RunLimits::wide()).count, 1000);
    try {
        buildLevelList(withLevels(keys));
        FAIL() << "built";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.isLimit());
        EXPECT_NE(f.context().find("the level list holds 30 storeys"), std::string::npos);
    }
    keys.push_back(u"S1000");
    try {
        buildLevelList(withLevels(keys), RunLimits::wide());
        FAIL() << "built";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::SubscriptOutOfRange);
        EXPECT_NE(f.context().find("the level list holds 1000 storeys"), std::string::npos);
    }
}

}  // namespace
}  // namespace cs
