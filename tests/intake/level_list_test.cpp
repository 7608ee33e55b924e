#include "intake/level_list.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    table.count = static_cast<std::int32_t>(keys.size());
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
        ASSERT_EQ(levels.count, static_cast<std::int32_t>(c.expected.size()));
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelList levels =
            buildLevelList(withLevels(c.keys), RunLimits::standard(), StoreyColumns::Distinct);
        ASSERT_EQ(levels.count, static_cast<std::int32_t>(c.expected.size()));
        EXPECT_EQ(levels.slots[0], u"");
        EXPECT_EQ(std::vector<Text>(levels.slots.begin() + 1, levels.slots.end()), c.expected);
    }
}

// (label, storey) elements in reading order.
ElementTable withLabelsAndLevels(const std::vector<std::pair<Text, Text>>& elements) {
    ElementTable table;
    for (const auto& [label, key] : elements) {
        ElementRecord e;
        e.label = label;
        e.levelKey = key;
        table.slots.push_back(e);
    }
    table.count = static_cast<std::int32_t>(elements.size());
    return table;
}

// The storeys in building order, however the labels come: the merge of each label's run.
TEST(BuildLevelList, DistinctGivesTheBuildingOrderWhicheverLabelComesFirst) {
    // A tower of B1, GF, L1 to L5 and Roof; the podium columns P1 and P2 stop at L1.
    const std::vector<Text> tower = {u"Roof", u"L5", u"L4", u"L3", u"L2", u"L1", u"GF", u"B1"};
    const std::vector<Text> podium = {u"L1", u"GF", u"B1"};
    auto run = [](const Text& label, const std::vector<Text>& storeys) {
        std::vector<std::pair<Text, Text>> out;
        for (const Text& storey : storeys) out.push_back({label, storey});
        return out;
    };
    auto joined = [](std::vector<std::vector<std::pair<Text, Text>>> runs) {
        std::vector<std::pair<Text, Text>> out;
        for (const auto& r : runs) out.insert(out.end(), r.begin(), r.end());
        return out;
    };
    std::vector<std::pair<Text, Text>> storeyByStorey;
    for (const Text& storey : tower) {
        for (const Text label : {u"C1", u"P1", u"P2"}) {
            const std::vector<Text>& of = label[0] == u'P' ? podium : tower;
            if (std::find(of.begin(), of.end(), storey) != of.end())
                storeyByStorey.push_back({label, storey});
        }
    }
    const std::vector<Text> bottomUp = {u"B1", u"GF", u"L1", u"L2", u"L3", u"L4", u"L5", u"Roof"};
    struct Case {
        const char* name;
        std::vector<std::pair<Text, Text>> elements;
        std::vector<Text> expected;
    };
    const Case cases[] = {
        {"listed storey by storey", storeyByStorey, bottomUp},
        {"podium labels first", joined({run(u"P1", podium), run(u"P2", podium), run(u"T1", tower)}),
         bottomUp},
        {"tower label first", joined({run(u"T1", tower), run(u"P1", podium)}), bottomUp},
        // The tower's upper storeys only, then the podium: L3 and below come in below L4.
        {"a label of the upper storeys, then one of the lower",
         joined({run(u"A", {u"L1", u"GF", u"B1"}), run(u"B", {u"Roof", u"L5", u"L4"}),
                 run(u"C", {u"L4", u"L3", u"L2", u"L1"})}),
         bottomUp},
        {"a storey between two known ones",
         joined({run(u"A", {u"L3", u"L1"}), run(u"B", {u"L3", u"L2", u"L1"})}),
         {u"L1", u"L2", u"L3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string conflict;
        LevelList levels = buildLevelList(withLabelsAndLevels(c.elements), RunLimits::standard(),
                                          StoreyColumns::Distinct, &conflict);
        EXPECT_EQ(std::vector<Text>(levels.slots.begin() + 1, levels.slots.end()), c.expected);
        EXPECT_EQ(conflict, "");
    }

    // Two labels that list two storeys the other way round: told, naming both.
    std::string conflict;
    LevelList levels = buildLevelList(
        withLabelsAndLevels(joined({run(u"C1", {u"L2", u"L1"}), run(u"C2", {u"L1", u"L2"})})),
        RunLimits::standard(), StoreyColumns::Distinct, &conflict);
    EXPECT_EQ(std::vector<Text>(levels.slots.begin() + 1, levels.slots.end()),
              (std::vector<Text>{u"L1", u"L2"}));
    EXPECT_EQ(conflict,
              "label \"C2\" lists storey \"L1\" above storey \"L2\", which other labels list the "
              "other way: the columns follow the order in which the storeys first appear");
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
