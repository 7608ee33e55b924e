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

// Each distinct key once, as the per-run list of the same table listed storey by storey.
TEST(BuildLevelList, DistinctTakesEachKeyOnceInTheOrderOfATableListedStoreyByStorey) {
    struct Case {
        const char* name;
        std::vector<Text> keys;
        std::vector<Text> expected;
    };
    const Case cases[] = {
        {"no elements", {}, {}},
        {"listed storey by storey", {u"A", u"A", u"A", u"B", u"B", u"C"}, {u"C", u"B", u"A"}},
        {"sorted by label", {u"A", u"B", u"C", u"A", u"B", u"C"}, {u"C", u"B", u"A"}},
        {"a key that comes back", {u"A", u"A", u"B", u"A"}, {u"B", u"A"}},
        {"an empty key that appears last adds nothing", {u"A", u"", u"A", u""}, {u"A"}},
        {"an empty key elsewhere adds an entry", {u"", u"A", u"", u"A"}, {u"A", u""}},
        {"letter case differs", {u"S1", u"s1", u"S1"}, {u"s1", u"S1"}},
        // Sorted by label, C0 at L2 and L1 only, then C1 at L4 to L1: the order of first
        // appearance, not of the building.
        {"a storey the first label lacks",
         {u"L2", u"L1", u"L4", u"L3", u"L2", u"L1"},
         {u"L3", u"L4", u"L1", u"L2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelList levels =
            buildLevelList(withLevels(c.keys), RunLimits::standard(), StoreyColumns::Distinct);
        ASSERT_EQ(levels.count, static_cast<int16>(c.expected.size()));
        EXPECT_EQ(levels.slots[0], u"");
        EXPECT_EQ(std::vector<Text>(levels.slots.begin() + 1, levels.slots.end()), c.expected);
    }
}

// Too many entries: the hint names the option that serves, and only a capacity that the
// distinct storeys pass too is a limit (whose hint the run adds: --wide-limits).
TEST(BuildLevelList, TooManyEntriesNameWhatWouldServe) {
    std::vector<Text> thirtyOneStoreys;
    for (int i = 0; i < 31; ++i) thirtyOneStoreys.push_back(asciiText("S" + std::to_string(i)));
    std::vector<Text> twoStoreysAlternating;
    for (int i = 0; i < 31; ++i) twoStoreysAlternating.push_back(i % 2 == 0 ? u"S0" : u"S1");
    std::vector<Text> thirtyOneStoreysByLabel = thirtyOneStoreys;
    thirtyOneStoreysByLabel.insert(thirtyOneStoreysByLabel.end(), thirtyOneStoreys.begin(),
                                   thirtyOneStoreys.end());
    struct Case {
        const char* name;
        std::vector<Text> keys;
        StoreyColumns columns;
        const char* context;
        bool limit;
        std::vector<std::string> hints;
        std::vector<Remedy> remedies;
    };
    const Remedy distinct{"storeys", "distinct"};
    const std::vector<Case> cases = {
        {"two storeys sorted by label",
         twoStoreysAlternating,
         StoreyColumns::PerRun,
         "the level list holds 30 storeys; storey \"S0\" of element 1 would be one more",
         false,
         {"hint: storeys come back after other storeys, as in a table sorted by label: "
          "--storeys distinct gives each of the 2 storeys one column"},
         {distinct}},
        {"thirty-one storeys listed storey by storey",
         thirtyOneStoreys,
         StoreyColumns::PerRun,
         "the level list holds 30 storeys; storey \"S0\" of element 1 would be one more",
         true,
         {},
         {}},
        {"thirty-one storeys sorted by label",
         thirtyOneStoreysByLabel,
         StoreyColumns::PerRun,
         "storey \"S0\" of element 32 would be one more",
         true,
         {"hint: storeys come back after other storeys, as in a table sorted by label: "
          "--storeys distinct gives each of the 31 storeys one column, which passes 30 too: use "
          "it with --wide-limits"},
         {distinct}},
        {"thirty-one distinct storeys",
         thirtyOneStoreysByLabel,
         StoreyColumns::Distinct,
         "the level list holds 30 storeys; storey \"S0\" of element 1 would be one more",
         true,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            buildLevelList(withLevels(c.keys), RunLimits::standard(), c.columns);
            FAIL() << "built";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), ErrorNumber::SubscriptOutOfRange);
            EXPECT_NE(f.context().find(c.context), std::string::npos) << f.context();
            EXPECT_EQ(f.isLimit(), c.limit);
            EXPECT_EQ(f.hints(), c.hints);
            EXPECT_EQ(f.remedies(), c.remedies);
        }
    }
    // Under the wide limits the storeys that pass them have no option left to name.
    std::vector<Text> manyByLabel;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1001; ++i) manyByLabel.push_back(asciiText("S" + std::to_string(i)));
    }
    try {
        buildLevelList(withLevels(manyByLabel), RunLimits::wide());
        FAIL() << "built";
    } catch (const Failure& f) {
        EXPECT_TRUE(f.isLimit());
        ASSERT_EQ(f.hints().size(), 1u);
        EXPECT_NE(f.hints()[0].find("each of the 1001 storeys one column, which passes 1000 too"),
                  std::string::npos);
        EXPECT_EQ(f.hints()[0].find("--wide-limits"), std::string::npos) << f.hints()[0];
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
