#include "grouping/ordering.h"

#include <gtest/gtest.h>

#include <random>

#include "base/failure.h"

namespace cs {
namespace {

ElementRecord element(const char16_t* label, const char16_t* section, const char16_t* level,
                      std::int32_t value) {
    ElementRecord e;
    e.label = label;
    e.section = section;
    e.levelKey = level;
    e.value = value;
    return e;
}

ElementTable tableOf(const std::vector<ElementRecord>& records) {
    ElementTable table;
    table.slots.insert(table.slots.end(), records.begin(), records.end());
    table.count = static_cast<std::int32_t>(records.size());
    return table;
}

// The ordering exactly as the exchange passes define it: sweeps of adjacent exchanges,
// repeated until a sweep makes none. Kept literal so that the fast version is checked.
template <typename Record, typename OutOfOrder>
void exchangePass(std::vector<Record>& slots, int count, OutOfOrder outOfOrder) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i <= count - 1; ++i) {
            if (outOfOrder(slots[i], slots[i + 1])) {
                std::swap(slots[i], slots[i + 1]);
                exchanged = true;
            }
        }
    }
}

GroupTable literalOrderAndGroup(ElementTable& elements) {
    exchangePass(elements.slots, elements.count,
                 [](const ElementRecord& a, const ElementRecord& b) { return a.label > b.label; });
    exchangePass(
        elements.slots, elements.count,
        [](const ElementRecord& a, const ElementRecord& b) { return a.section > b.section; });
    GroupTable groups;
    for (int i = 1; i <= elements.count; ++i) {
        const ElementRecord& e = elements.slots[i];
        if (i == 1 || e.label != groups.slots.back().label) {
            GroupRecord g;
            g.label = e.label;
            g.section = e.section;
            g.memberLevelKeys[1] = e.levelKey;
            g.memberValues[0] = 1;
            g.memberValues[1] = e.value;
            g.critical = e.value;
            groups.slots.push_back(g);
        } else {
            GroupRecord& g = groups.slots.back();
            std::int32_t m = ++g.memberValues[0];
            if (g.section != e.section) g.earlierSections.push_back(g.section);
            g.section = e.section;
            g.memberLevelKeys[m] = e.levelKey;
            g.memberValues[m] = e.value;
            if (e.value > g.critical) g.critical = e.value;
        }
    }
    groups.count = static_cast<std::int32_t>(groups.slots.size() - 1);
    exchangePass(groups.slots, groups.count, [](const GroupRecord& a, const GroupRecord& b) {
        return a.section == b.section && a.critical > b.critical;
    });
    return groups;
}

bool sameGroups(const GroupTable& a, const GroupTable& b) {
    if (a.count != b.count) return false;
    for (int k = 1; k <= a.count; ++k) {
        const GroupRecord& x = a.slots[k];
        const GroupRecord& y = b.slots[k];
        if (x.label != y.label || x.section != y.section ||
            x.earlierSections != y.earlierSections || x.critical != y.critical ||
            x.memberValues != y.memberValues || x.memberLevelKeys != y.memberLevelKeys) {
            return false;
        }
    }
    return true;
}

TEST(OrderAndGroup, MatchesTheExchangePassesOnRandomTables) {
    std::mt19937 random(20261218);
    const char16_t* labels[] = {u"C1", u"C10", u"C2", u"c1", u"C1A", u""};
    const char16_t* sections[] = {u"300X600", u"300X600 ", u"400X400", u"30X600", u""};
    const char16_t* levels[] = {u"S1", u"S2", u"S3"};
    for (int round = 0; round < 200; ++round) {
        std::vector<ElementRecord> records;
        int n = static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            records.push_back(element(labels[random() % 6], sections[random() % 5],
                                      levels[random() % 3],
                                      static_cast<std::int32_t>(random() % 7)));
        }
        ElementTable fast = tableOf(records);
        ElementTable literal = tableOf(records);
        GroupTable expected;
        try {
            expected = literalOrderAndGroup(literal);
        } catch (...) {
            continue;
        }
        if (expected.count > 0 && expected.slots.size() > 0) {
            bool tooMany = false;
            for (int k = 1; k <= expected.count; ++k)
                tooMany |= expected.slots[k].memberValues[0] > 30;
            if (tooMany) continue;
        }
        GroupTable got = orderAndGroup(fast);
        SCOPED_TRACE(round);
        ASSERT_TRUE(sameGroups(got, expected));
        for (int i = 1; i <= fast.count; ++i) {
            ASSERT_EQ(fast.slots[i].label, literal.slots[i].label);
            ASSERT_EQ(fast.slots[i].section, literal.slots[i].section);
            ASSERT_EQ(fast.slots[i].levelKey, literal.slots[i].levelKey);
        }
        // Each group's members are the run of sorted elements from its first.
        for (int k = 1; k <= got.count; ++k) {
            const GroupRecord& group = got.slots[k];
            for (int m = 1; m <= group.memberCount(); ++m) {
                const ElementRecord& member = fast.slots[group.firstElement + m - 1];
                ASSERT_EQ(member.label, group.label);
                ASSERT_EQ(member.levelKey, group.memberLevelKeys[m]);
                ASSERT_EQ(member.value, group.memberValues[m]);
            }
            ASSERT_EQ(fast.slots[group.firstElement + group.memberCount() - 1].section,
                      group.section);
        }
    }
}

TEST(OrderAndGroup, GroupsByLabelRunsWhateverTheirSections) {
    ElementTable table = tableOf({
        element(u"C2", u"B", u"S1", 5),
        element(u"C10", u"A", u"S1", 9),
        element(u"C1", u"A", u"S2", 3),
        element(u"C1", u"A", u"S1", 8),
        element(u"L1", u"S1", u"S3", 1),
        element(u"L1", u"S2", u"S3", 2),
    });
    GroupTable groups = orderAndGroup(table);
    ASSERT_EQ(groups.count, 4);
    // Section A holds C1 (critical 8) and C10 (9); then C2 in B; then L1, whose members in
    // S1 and S2 stand next to each other after sorting and so form one group in S2.
    EXPECT_EQ(groups.slots[1].label, u"C1");
    EXPECT_EQ(groups.slots[1].memberCount(), 2);
    EXPECT_EQ(groups.slots[1].memberLevelKeys[1], u"S2");  // reading order among equals
    EXPECT_EQ(groups.slots[1].memberLevelKeys[2], u"S1");
    EXPECT_EQ(groups.slots[1].critical, 8);
    EXPECT_EQ(groups.slots[2].label, u"C10");
    EXPECT_EQ(groups.slots[3].label, u"C2");
    EXPECT_EQ(groups.slots[4].label, u"L1");
    EXPECT_EQ(groups.slots[4].section, u"S2");
    EXPECT_EQ(groups.slots[4].earlierSections, std::vector<Text>{u"S1"});
    EXPECT_TRUE(groups.slots[1].earlierSections.empty());
    EXPECT_EQ(groups.slots[4].memberCount(), 2);
    EXPECT_EQ(groups.slots[4].critical, 2);
}

TEST(OrderAndGroup, EqualCriticalValuesKeepLabelOrderWithinASection) {
    ElementTable table = tableOf({
        element(u"C3", u"A", u"S1", 5),
        element(u"C1", u"A", u"S1", 5),
        element(u"C2", u"A", u"S1", 2),
        element(u"C0", u"B", u"S1", 1),
    });
    GroupTable groups = orderAndGroup(table);
    ASSERT_EQ(groups.count, 4);
    EXPECT_EQ(groups.slots[1].label, u"C2");
    EXPECT_EQ(groups.slots[2].label, u"C1");
    EXPECT_EQ(groups.slots[3].label, u"C3");
    EXPECT_EQ(groups.slots[4].label, u"C0");  // another section is never exchanged with A
}

TEST(OrderAndGroup, OneElementAndNoElements) {
    ElementTable none;
    EXPECT_EQ(orderAndGroup(none).count, 0);
    ElementTable one = tableOf({element(u"C1", u"A", u"S1", 7)});
    GroupTable groups = orderAndGroup(one);
    ASSERT_EQ(groups.count, 1);
    EXPECT_EQ(groups.slots[1].memberCount(), 1);
    EXPECT_EQ(groups.slots[1].critical, 7);
}

TEST(OrderAndGroup, ThirtyMembersFitAndAThirtyFirstFails) {
    std::vector<ElementRecord> records(30, element(u"C1", u"A", u"S", 1));
    ElementTable thirty = tableOf(records);
    EXPECT_EQ(orderAndGroup(thirty).slots[1].memberCount(), 30);
    records.push_back(element(u"C1", u"A", u"S", 1));
    ElementTable more = tableOf(records);
    try {
        orderAndGroup(more);
        FAIL() << "grouped";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::SubscriptOutOfRange);
    }
}

TEST(OrderAndGroup, TheThreeThousandThreeHundredAndThirtyFourthGroupFails) {
    std::vector<ElementRecord> records;
    for (int i = 0; i < 3334; ++i) {
        ElementRecord e = element(u"", u"A", u"S", 1);
        e.label = asciiText("C" + std::to_string(i));
        records.push_back(e);
    }
    ElementTable table = tableOf(records);
    EXPECT_THROW(orderAndGroup(table), Failure);
    records.pop_back();
    ElementTable fits = tableOf(records);
    EXPECT_EQ(orderAndGroup(fits).count, 3333);
}

// A group with an overstressed member stands after the other groups of its section, the
// overstressed ones among themselves in label order, whatever their numbers.
TEST(OrderAndGroup, OverstressedGroupsStandLastInTheirSectionInLabelOrder) {
    auto overstressed = [](ElementRecord e) {
        e.overstressed = true;
        return e;
    };
    ElementTable table = tableOf({
        element(u"C4", u"A", u"S2", 9),
        overstressed(element(u"C4", u"A", u"S1", 1)),
        element(u"C1", u"A", u"S1", 50),
        overstressed(element(u"C2", u"A", u"S1", 0)),
        element(u"C3", u"A", u"S1", 3),
        element(u"C0", u"B", u"S1", 1),
    });
    GroupTable groups = orderAndGroup(table);
    ASSERT_EQ(groups.count, 5);
    const char16_t* order[] = {u"C3", u"C1", u"C2", u"C4", u"C0"};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(groups.slots[k].label, order[k - 1]) << k;
    EXPECT_FALSE(groups.slots[1].overstressed);
    EXPECT_TRUE(groups.slots[3].overstressed);
    EXPECT_TRUE(groups.slots[4].overstressed);
    // The member flags follow the members: C4 read S2 (9) then S1 (O/S).
    EXPECT_FALSE(groups.slots[4].memberOverstressed[1]);
    EXPECT_TRUE(groups.slots[4].memberOverstressed[2]);
    EXPECT_EQ(groups.slots[4].critical, 9);
}

TEST(OrderAndGroup, TheWideLimitsHoldAThousandMembersAndAnyNumberOfGroups) {
    std::vector<ElementRecord> records;
    for (int i = 0; i < 1000; ++i) {
        ElementRecord e = element(u"C1", u"A", u"S", 0);
        e.value = i == 500 ? 45000 : i;
        records.push_back(e);
    }
    for (int i = 0; i < 4000; ++i) {
        ElementRecord e = element(u"", u"B", u"S", 1);
        e.label = asciiText("D" + std::to_string(i));
        records.push_back(e);
    }
    ElementTable table = tableOf(records);
    GroupTable groups = orderAndGroup(table, RunLimits::wide());
    ASSERT_EQ(groups.count, 4001);
    EXPECT_EQ(groups.slots[1].memberCount(), 1000);
    EXPECT_EQ(groups.slots[1].memberValues[1000], 999);
    EXPECT_EQ(groups.slots[1].critical, 45000);
    records.push_back(element(u"C1", u"A", u"S", 1));
    ElementTable more = tableOf(records);
    EXPECT_THROW(orderAndGroup(more, RunLimits::wide()), Failure);
}

// --units: the exact values travel with the members and order the groups; values that round
// alike (13.43 and 13.2) stand by their exact size, not by label.
TEST(OrderAndGroup, ExactValuesOrderTheGroupsWhenAskedFor) {
    auto exact = [](const char16_t* label, const char16_t* section, const char16_t* level,
                    double value) {
        ElementRecord e = element(label, section, level, 0);
        e.exactValue = value;
        return e;
    };
    const std::vector<ElementRecord> records = {
        exact(u"C1", u"24X24", u"S2", 12),   exact(u"C2", u"24X24", u"S2", 9.6),
        exact(u"C3", u"24X24", u"S2", 14),   exact(u"C1", u"24X24", u"S1", 13.43),
        exact(u"C2", u"24X24", u"S1", 13.2), exact(u"C3", u"24X24", u"S1", 15.125),
    };
    ElementTable table = tableOf(records);
    GroupTable groups = orderAndGroup(table, RunLimits::standard(), {true});
    ASSERT_EQ(groups.count, 3);
    const char16_t* order[] = {u"C2", u"C1", u"C3"};
    const double critical[] = {13.2, 13.43, 15.125};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(groups.slots[k].label, order[k - 1]);
        EXPECT_EQ(groups.slots[k].exactCritical, critical[k - 1]);
        EXPECT_EQ(groups.slots[k].critical, 0);
    }
    EXPECT_EQ(groups.slots[2].memberExactValues[1], 12);
    EXPECT_EQ(groups.slots[2].memberExactValues[2], 13.43);
    // Without the option the exact values do not order anything: all rounded values are equal
    // here, so label order stands.
    ElementTable again = tableOf(records);
    GroupTable byLabel = orderAndGroup(again);
    EXPECT_EQ(byLabel.slots[1].label, u"C1");
    EXPECT_EQ(byLabel.slots[2].label, u"C2");
}

}  // namespace
}  // namespace cs
