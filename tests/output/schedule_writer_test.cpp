#include "output/schedule_writer.h"

#include <gtest/gtest.h>

#include "base/notices.h"
#include "base/pi.h"
#include "schedule/schedule_computation.h"
#include "summary/summary_computation.h"
#include "support/memory_host.h"

namespace cs {
namespace {

LevelList levelsNamed(std::int32_t count) {
    LevelList levels;
    for (std::int32_t j = 1; j <= count; ++j)
        levels.slots.push_back(asciiText("L" + std::to_string(j)));
    levels.count = count;
    return levels;
}

// A group of 300X300 with a member at each of `storeys` (level numbers), values as given.
GroupRecord groupAt(const char* label, const std::vector<std::pair<int, std::int32_t>>& members) {
    GroupRecord g;
    g.label = asciiText(label);
    g.section = u"300X300";
    g.memberValues[0] = static_cast<std::int32_t>(members.size());
    for (std::size_t m = 0; m < members.size(); ++m) {
        g.memberLevelKeys[m + 1] = asciiText("L" + std::to_string(members[m].first));
        g.memberValues[m + 1] = members[m].second;
        g.critical = std::max(g.critical, members[m].second);
    }
    return g;
}

GroupTable tableOf(std::vector<GroupRecord> groups) {
    GroupTable table;
    for (GroupRecord& g : groups) table.slots.push_back(std::move(g));
    table.count = static_cast<std::int32_t>(table.slots.size() - 1);
    return table;
}

// The schedule written in the rows that the summary of these groups places, as the run writes it.
void writeScheduleOf(Host& host, const LevelList& levels, const GroupTable& groups,
                     const ColumnSchedule& schedule, const SummaryOptions& summary = {},
                     Notices* notices = nullptr) {
    writeSchedule(host, computeSummary(host, levels, groups, NumberLocale{}, summary), schedule,
                  ScheduleSheetOptions());
    if (notices != nullptr) {
        if (std::optional<std::string> remark = noFitRemark(schedule)) notices->remark(*remark);
    }
}

ScheduleRules aciRules() {
    ScheduleRules rules;
    std::string problem;
    rules.bars = *parseBarSizes("16,20", problem);
    rules.code = DesignCode::Aci318;
    return rules;
}

// A storey with `count` bars of size `bar` (0: Ø16, 1: Ø20) in 300X300, at level `level`.
StoreyBars barsAt(int level, std::size_t bar, std::int64_t count, std::int64_t alongB,
                  std::int64_t alongH) {
    StoreyBars s;
    s.storey = asciiText("L" + std::to_string(level));
    s.section = u"300X300";
    s.shape = ColumnShape::rectangle(300, 300);
    s.column = 3 + level;
    const double areas[] = {64 * kPi, 100 * kPi};
    s.arrangement =
        Arrangement{bar, count, alongB, alongH, static_cast<double>(count) * areas[bar]};
    s.grossMm2 = 90000;
    s.requiredMm2 = 900;
    s.providedPercent = s.arrangement.areaMm2 / s.grossMm2 * 100;
    s.atLapPercent = 2 * s.providedPercent;
    s.greatestCentreMm = 99.6;
    s.spacingLimit = SpacingLimit{SpacingLimitKind::Office, 300};
    s.ties = Ties{u"\u00D810", 10, 250, 2, 2, false, false, false};
    return s;
}

// One label with one storey of 4 Ø16: for the page layout.
ColumnSchedule oneStorey() {
    ColumnSchedule schedule;
    schedule.rules = aciRules();
    LabelSchedule label;
    label.label = u"C1";
    label.storeys = {barsAt(1, 0, 4, 0, 0)};
    label.stacks = {Stack{0, 0, 800}};
    label.bands = {Band{0, 0}};
    schedule.labels = {label};
    return schedule;
}

// Up to 30 storey columns fit one page wide; each 30 more take one page more.
TEST(ScheduleWriter, PagesWideFollowTheStoreyColumns) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
    for (const auto& [storeys, pages] : cases) {
        SCOPED_TRACE(storeys);
        test::MemoryHost host;
        writeScheduleOf(host, levelsNamed(storeys), tableOf({groupAt("C1", {{1, 900}})}),
                        oneStorey());
        EXPECT_EQ(host.names, std::vector<Text>{u"Schedule"});
        EXPECT_FALSE(host.layout.onePageWide);
        EXPECT_EQ(host.layout.pagesWide, pages);
        EXPECT_EQ(host.layout.titleRows, 1);
        EXPECT_EQ(host.layout.titleColumns, 3);
        EXPECT_TRUE(host.layout.pageHeader && host.layout.landscape && host.layout.gridLines);
        EXPECT_FALSE(host.shown);
    }
}

// The sheet writes what was computed: each band one cell merged across its adjacent storey
// columns, the critical storey's figures, every storey's notes; no fit red with its reason.
TEST(ScheduleWriter, WritesTheBandsAndTheCriticalStoreyAsComputed) {
    ColumnSchedule schedule;
    schedule.rules = aciRules();

    // C1: 8 Ø20 at L1 and L2, 8 Ø16 at L3 over a section change; critical at L1.
    LabelSchedule c1;
    c1.label = u"C1";
    c1.storeys = {barsAt(1, 1, 8, 1, 1), barsAt(2, 1, 8, 1, 1), barsAt(3, 0, 8, 1, 1)};
    c1.storeys[0].couplers = false;
    c1.storeys[2].step = SectionStep::Cranked;
    c1.storeys[2].note = "bars cranked 1 in 6";
    c1.stacks = {Stack{0, 2, 1000}};
    c1.bands = {Band{0, 1}, Band{2, 2}};

    // C2: one band over L1 and L3, with no member at L2: two cells, no merge across L2; couplers
    // at every storey.
    LabelSchedule c2;
    c2.label = u"C2";
    c2.storeys = {barsAt(1, 0, 4, 0, 0), barsAt(3, 0, 4, 0, 0)};
    for (StoreyBars& s : c2.storeys) {
        s.couplers = true;
        s.note = "couplers";
        s.ties.circular = false;
    }
    c2.stacks = {Stack{0, 1, 800}};
    c2.bands = {Band{0, 1}};

    // C3: no fit at L1 (its critical storey), O/S at L2.
    LabelSchedule c3;
    c3.label = u"C3";
    c3.storeys = {barsAt(1, 0, 0, 0, 0), barsAt(2, 0, 0, 0, 0)};
    c3.storeys[0].status = StoreyBars::Status::NoFit;
    c3.storeys[0].note = "above 4 % at the lap";
    c3.storeys[1].status = StoreyBars::Status::Overstressed;
    c3.bands = {Band{0, 0}, Band{1, 1}};
    schedule.labels = {c1, c2, c3};

    GroupTable groups =
        tableOf({groupAt("C1", {{3, 800}, {2, 900}, {1, 2400}}),
                 groupAt("C2", {{3, 500}, {1, 600}}), groupAt("C3", {{2, 100}, {1, 9000}})});
    groups.slots[3].memberOverstressed[1] = true;
    groups.slots[3].overstressed = true;

    test::MemoryHost host;
    Notices notices;
    writeScheduleOf(host, levelsNamed(3), groups, schedule, {}, &notices);
    const auto cells = host.summary();
    auto at = [&](std::int32_t row, std::int32_t column) -> std::string {
        auto found = cells.find({row, column});
        if (found == cells.end()) return "";
        if (found->second.kind == CellValue::Kind::Number) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", found->second.number);
            return text;
        }
        return textToUtf8(found->second.text);
    };
    // Headings: after the 3 storey columns, BARS from column 8.
    const char* headings[] = {"BARS",     "PROVIDED", "PROVIDED %", "PROVIDED / REQUIRED",
                              "PER FACE", "SPACING",  "AT LAP %",   "LAP",
                              "TIES",     "NOTE"};
    for (int h = 0; h < 10; ++h) EXPECT_EQ(at(1, 8 + h), headings[h]) << h;

    EXPECT_EQ(at(2, 4),
              "8 \xC3\x98"
              "20");
    EXPECT_EQ(at(2, 5), "");
    EXPECT_EQ(at(2, 6),
              "8 \xC3\x98"
              "16");
    EXPECT_EQ(at(2, 8),
              "8 \xC3\x98"
              "20");
    EXPECT_EQ(at(2, 9), "2513");
    EXPECT_EQ(at(2, 10), "2.79");
    EXPECT_EQ(at(2, 11), "2.79");
    EXPECT_EQ(at(2, 12), "3 \xC3\x97 3");
    EXPECT_EQ(at(2, 13), "100 (\xE2\x89\xA4 300, office)");
    EXPECT_EQ(at(2, 14), "5.59");
    EXPECT_EQ(at(2, 15), "1000");
    EXPECT_EQ(at(2, 16),
              "\xC3\x98"
              "10 @ 250, 2 \xC3\x97 2 legs");
    EXPECT_EQ(at(2, 17), "L3: bars cranked 1 in 6");
    EXPECT_EQ(host.places.at({2, 9}), 0);
    EXPECT_EQ(host.places.at({2, 10}), 2);

    EXPECT_EQ(at(3, 4),
              "4 \xC3\x98"
              "16");
    EXPECT_EQ(at(3, 6),
              "4 \xC3\x98"
              "16");
    EXPECT_EQ(at(3, 14), "couplers");
    EXPECT_EQ(at(3, 15), "");
    EXPECT_EQ(at(3, 17), "couplers");

    EXPECT_EQ(at(4, 4), "no fit");
    EXPECT_EQ(at(4, 5), "O/S");
    EXPECT_EQ(at(4, 8), "O/S");  // the group is overstressed
    EXPECT_EQ(host.fills.at({4, 4}), kNoFitFill);
    EXPECT_EQ(at(4, 17), "L1: above 4 % at the lap");

    // Only the adjacent columns of a band are merged, then each legend line from B to NOTE.
    ASSERT_GE(host.merges.size(), 1u);
    EXPECT_EQ(host.merges[0], (std::array<std::int32_t, 4>{2, 4, 2, 5}));
    for (std::size_t i = 1; i < host.merges.size(); ++i) {
        EXPECT_EQ(host.merges[i][1], 2);
        EXPECT_EQ(host.merges[i][3], 17);
        EXPECT_GE(host.merges[i][0], 6);
    }
    EXPECT_EQ(at(6, 2), "Design code: ACI 318");
    EXPECT_NE(at(7, 2).find("cover 40 mm"), std::string::npos) << at(7, 2);
    EXPECT_NE(at(7, 2).find("laps 50 bar diameters"), std::string::npos) << at(7, 2);

    ASSERT_EQ(notices.items.size(), 1u);
    EXPECT_EQ(notices.items[0].text,
              "no arrangement of bars 16,20 is allowed (ACI 318, cover 40 mm, ties 10 mm) in 1 "
              "column, whose schedule cells read \"no fit\": \"C3\" (above 4 % at the lap)");
}

// With --units, PROVIDED in the value's unit to its places, named in the heading.
TEST(ScheduleWriter, ProvidedInTheValuesUnitWithUnits) {
    test::MemoryHost host;
    SummaryOptions options;
    options.units = SummaryUnits{AreaUnit::SquareCentimetre, LengthUnit::Centimetre};
    GroupTable groups = tableOf({groupAt("C1", {{1, 9}})});
    groups.slots[1].memberExactValues[1] = 9.04;
    groups.slots[1].exactCritical = 9.04;
    writeScheduleOf(host, levelsNamed(1), groups, oneStorey(), options);
    const auto cells = host.summary();
    EXPECT_EQ(cells.at({1, 7}).text, u"PROVIDED (cm\u00B2)");
    EXPECT_EQ(cells.at({2, 7}).number, 8.04);
    EXPECT_EQ(host.places.at({2, 7}), 2);
}

// Two storeys of a label in one storey column (a storey listed twice): one cell, and no merge
// that overlaps another, which would leave the file one the spreadsheet repairs.
TEST(ScheduleWriter, StoreysSharingAColumnNeverOverlapTheirMerges) {
    ColumnSchedule schedule;
    schedule.rules = aciRules();
    LabelSchedule label;
    label.label = u"C1";
    label.storeys = {barsAt(1, 1, 8, 1, 1), barsAt(2, 1, 8, 1, 1), barsAt(2, 0, 8, 1, 1),
                     barsAt(3, 0, 8, 1, 1)};
    label.stacks = {Stack{0, 3, 1000}};
    label.bands = {Band{0, 1}, Band{2, 3}};
    schedule.labels = {label};
    test::MemoryHost host;
    writeScheduleOf(host, levelsNamed(3),
                    tableOf({groupAt("C1", {{1, 2400}, {2, 900}, {2, 800}, {3, 800}})}), schedule);
    const auto cells = host.summary();
    EXPECT_EQ(cells.at({2, 4}).text, u"8 \u00D820");
    EXPECT_EQ(cells.at({2, 6}).text, u"8 \u00D816");
    EXPECT_EQ(cells.count({2, 5}), 0u);
    ASSERT_GE(host.merges.size(), 1u);
    EXPECT_EQ(host.merges[0], (std::array<std::int32_t, 4>{2, 4, 2, 5}));
    for (std::size_t i = 1; i < host.merges.size(); ++i) EXPECT_NE(host.merges[i][0], 2);
}

}  // namespace
}  // namespace cs
