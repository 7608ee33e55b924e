#include "schedule/schedule_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace cs {
namespace {

BarSet barsOf(const char* text) {
    std::string problem;
    std::optional<BarSet> set = parseBarSizes(text, problem);
    EXPECT_TRUE(set) << problem;
    return set ? *set : BarSet();
}

ScheduleRules rulesOf(DesignCode code, const char* bars) {
    ScheduleRules rules;
    rules.code = code;
    rules.bars = barsOf(bars);
    return rules;
}

// A label of one section whose storeys (bottom first) ask `required` each.
LabelDemand labelOf(const ColumnShape& shape, const std::vector<double>& required) {
    LabelDemand label;
    label.label = u"C1";
    for (std::size_t i = 0; i < required.size(); ++i) {
        StoreyDemand storey;
        storey.storey = asciiText("Story" + std::to_string(i + 1));
        storey.section = u"S";
        storey.shape = shape;
        storey.requiredMm2 = required[i];
        storey.column = static_cast<std::int32_t>(i);
        label.storeys.push_back(storey);
    }
    return label;
}

const char* limitName(SpacingLimitKind kind) {
    switch (kind) {
        case SpacingLimitKind::Code:
            return "code";
        case SpacingLimitKind::Wall:
            return "wall";
        case SpacingLimitKind::Office:
            break;
    }
    return "office";
}

// A storey as a schedule row reads it: bars, bars per face, greatest centre spacing and its
// limit, the ratio at the lap or couplers, the ties (mark, spacing, legs) and the note.
std::string rowOf(const StoreyBars& storey, const BarSet& bars) {
    if (storey.status == StoreyBars::Status::Overstressed) return "O/S";
    if (storey.status == StoreyBars::Status::NoFit) return "no fit [" + storey.note + "]";
    const Arrangement& a = storey.arrangement;
    const bool circle = storey.shape.kind == ColumnShape::Kind::Circle;
    char text[256];
    std::snprintf(
        text, sizeof text, "%s %s c%.1f %s%g %s tie %s@%g %s [%s]",
        textToUtf8(arrangementText(a, bars)).c_str(),
        circle ? "around"
               : (std::to_string(a.alongB + 2) + "x" + std::to_string(a.alongH + 2)).c_str(),
        storey.greatestCentreMm, limitName(storey.spacingLimit.kind), storey.spacingLimit.mm,
        storey.couplers ? "couplers"
                        : ("lap" + std::to_string(storey.atLapPercent).substr(0, 4)).c_str(),
        textToUtf8(storey.ties.mark).c_str(), storey.ties.spacingMm,
        storey.ties.circular ? "circular"
                             : (std::to_string(storey.ties.legsAcrossB) + "x" +
                                std::to_string(storey.ties.legsAcrossH))
                                   .c_str(),
        storey.note.c_str());
    return text;
}

// One storey of each code and shape, worked by hand (cover 40, ties 10, aggregate 20, office
// spacing 300 unless the row says otherwise).
TEST(ScheduleStorey, HandWorkedArrangements) {
    struct Case {
        const char* what;
        DesignCode code;
        const char* bars;
        ColumnShape shape;
        double required;
        const char* expected;
        double officeMm = 300;
        double leastBarMm = 0;
        double aggregateMm = 20;
    };
    const Case cases[] = {
        // 1 % = 1600: 8 Ø16 = 1608.5 least; 6 Ø20 = 1885 is beyond 5 %. Ties min(16 × 16,
        // 48 × 10, 400) = 256, so 250; 3 bars a face at 126 clear: corners restrained, 2 legs.
        {"ACI square at its least ratio", DesignCode::Aci318, "16,20,25,32",
         ColumnShape::rectangle(400, 400), 0,
         "8 Ø16 3x3 c142.0 office300 lap2.01 tie Ø10@250 2x2 []"},
        // 1 % of C1000 = 2500π: 25 Ø20 and 16 Ø25 are exactly that; 10 Ø32 = 8042 is within
        // 5 % with the fewest bars. Chord 868 sin 18° = 268.2; ties min(512, 480, 1000) → 475.
        {"ACI circle: fewest bars within 5 %", DesignCode::Aci318, "12,16,20,25,32",
         ColumnShape::circle(1000), 0,
         "10 Ø32 around c268.2 office300 lap2.04 tie Ø10@475 circular []"},
        // 0.2 % = 400: 4 Ø12 would do, but the long faces (888 between corner centres) need 4
        // bars at most 400 apart (min(3 × 200, 400)): 8 Ø12; 284 clear on them, all restrained.
        {"EC2 wall 200X1000", DesignCode::Ec2, "12,16,20", ColumnShape::rectangle(200, 1000), 0,
         "8 Ø12 2x4 c296.0 wall400 lap0.90 tie Ø10@200 2x4 [wall]"},
        // 0.8 % = 2880: 6 Ø25 would do, but 475 between corners needs 3 bars a face.
        {"IS 456's 300 mm along the periphery", DesignCode::Is456, "25,32",
         ColumnShape::rectangle(600, 600), 0,
         "8 Ø25 3x3 c237.5 code300 lap2.18 tie Ø10@300 3x3 []"},
        {"IS 456's 300 mm is the code's, whatever --max-spacing", DesignCode::Is456, "25,32",
         ColumnShape::rectangle(600, 600), 0, "8 Ø25 3x3 c237.5 code300 lap2.18 tie Ø10@300 3x3 []",
         500},
        // 0.4 % = 1440: 4 Ø25 at 475 within the office's 500. Ties 12 × 25 = 300.
        {"BS 8110 under the office's spacing", DesignCode::Bs8110, "25,32",
         ColumnShape::rectangle(600, 600), 0,
         "4 Ø25 2x2 c475.0 office500 lap1.09 tie Ø10@300 2x2 []", 500},
        // 4000 in 300X300 (inner 200): Ø16 and Ø20 hold at most 12 and Ø25 8 at 40 mm clear;
        // 6 Ø32 = 4825 is 5.36 %, above 4 % lapped: couplers.
        {"ACI above 4 % lapped: couplers", DesignCode::Aci318, "16,20,25,32",
         ColumnShape::rectangle(300, 300), 4000,
         "6 Ø32 2x3 c168.0 office300 couplers tie Ø10@300 2x2 [couplers]"},
        {"ACI up to 8 % with couplers", DesignCode::Aci318, "16,20,25,32",
         ColumnShape::rectangle(300, 300), 6000,
         "8 Ø32 3x3 c84.0 office300 couplers tie Ø10@300 2x2 [couplers]"},
        {"ACI above 8 %", DesignCode::Aci318, "16,20,25,32", ColumnShape::rectangle(300, 300), 7500,
         "no fit [above 8 % with couplers]"},
        // BS 8110 clear 25: 14 Ø20 = 4398 is 4.89 %, lapped (9.77 % at the lap); ties 12 × 20.
        {"BS 8110 within 5 % lapped", DesignCode::Bs8110, "16,20,25,32",
         ColumnShape::rectangle(300, 300), 4000,
         "14 Ø20 4x5 c60.0 office300 lap9.77 tie Ø10@225 3x3 []"},
        // 4600: 16 Ø20 = 5027, 10 Ø25 = 4909, 6 Ø32 = 4825 all above 5 %.
        {"BS 8110 above 5 % lapped", DesignCode::Bs8110, "16,20,25,32",
         ColumnShape::rectangle(300, 300), 4600,
         "6 Ø32 2x3 c168.0 office300 couplers tie Ø10@375 2x2 [couplers]"},
        {"EC2's 4 % holds with couplers too", DesignCode::Ec2, "16,20,25,32",
         ColumnShape::rectangle(400, 400), 6500, "no fit [above 4 % where lapped]"},
        // 0.8 % = 720; Ø8 and Ø10 are below IS 456's 12 mm. Ties min(300, 16 × 12) = 192.
        {"IS 456's least bar", DesignCode::Is456, "8,10,12", ColumnShape::rectangle(300, 300), 0,
         "8 Ø12 3x3 c94.0 code300 lap2.01 tie Ø10@175 2x2 []"},
        {"IS 456: no bar of 12 mm", DesignCode::Is456, "8,10", ColumnShape::rectangle(300, 300), 0,
         "no fit [no bar of 12 mm or more in --bars]"},
        {"no code", DesignCode::None, "12,16", ColumnShape::rectangle(200, 200), 400,
         "4 Ø12 2x2 c88.0 office300 lap2.26 tie Ø10@175 2x2 []"},
        {"no code, --least-bar 16", DesignCode::None, "12,16", ColumnShape::rectangle(200, 200),
         400, "4 Ø16 2x2 c84.0 office300 lap4.02 tie Ø10@200 2x2 []", 300, 16},
        // #14 is never lapped (ACI 25.5.1.1); its #4 ties (25.7.2.2) leave 394 between the
        // ties, 351 between corner centres: 3 bars a face. Ties min(16 × 43, 48 × 13, 500).
        {"US #14: couplers and #4 ties", DesignCode::Aci318, "#14,#18",
         ColumnShape::rectangle(500, 500), 5000,
         "8 #14 3x3 c175.5 office300 couplers tie #4@500 2x2 [couplers]"},
        // 9000: 14 #9 = 9032 least (18 #8 = 9174, 12 #10 = 9832, 10 #11 = 10065).
        {"US sizes", DesignCode::Aci318, "#8,#9,#10,#11,#14", ColumnShape::rectangle(500, 500),
         9000, "14 #9 4x5 c123.8 office300 lap7.22 tie #3@450 3x3 []"},
        // 0.2 % of C500 = 393: 4 bars allowed; chord 388 sin 45° = 274.4.
        {"EC2 circle of 4 bars", DesignCode::Ec2, "12,16,20", ColumnShape::circle(500), 0,
         "4 Ø12 around c274.4 office300 lap0.46 tie Ø10@225 circular []"},
        // 1 % of C600 = 900π: 9 Ø20 exactly; 6 Ø25 = 2945 within 5 % and fewer. Ties 16 × 25.
        {"ACI circle, 6 bars at least", DesignCode::Aci318, "16,20,25", ColumnShape::circle(600), 0,
         "6 Ø25 around c237.5 office300 lap2.08 tie Ø10@400 circular []"},
        // Ø25 needs 40 clear, 65 between centres: no spacing meets 60.
        {"no size fits the office's spacing", DesignCode::Aci318, "25,32",
         ColumnShape::rectangle(400, 400), 0, "no fit [no size fits 60 mm spacing]", 60},
        // Two Ø32 across a 150 mm wall leave 50 − 64 mm between them.
        {"EC2 wall too thin for its bars", DesignCode::Ec2, "32", ColumnShape::rectangle(150, 3000),
         0, "no fit [no size fits at the least clear spacing; wall]"},
        // 160 between corner centres needs 3 Ø40 a face under 150: 8 Ø40 is 11.2 %.
        {"the spacing's bars above the greatest ratio", DesignCode::Bs8110, "40",
         ColumnShape::rectangle(300, 300), 0, "no fit [above 6 % with couplers]", 150},
        {"no size fits at the clear spacing", DesignCode::Aci318, "32",
         ColumnShape::rectangle(200, 200), 3000,
         "no fit [no size fits at the least clear spacing]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleRules rules = rulesOf(c.code, c.bars);
        rules.officeMaxSpacingMm = c.officeMm;
        rules.aggregateMm = c.aggregateMm;
        if (c.leastBarMm > 0) rules.leastBarMm = c.leastBarMm;
        const ColumnSchedule schedule = computeSchedule({labelOf(c.shape, {c.required})}, rules);
        ASSERT_EQ(schedule.labels.size(), 1u);
        ASSERT_EQ(schedule.labels[0].storeys.size(), 1u);
        EXPECT_EQ(rowOf(schedule.labels[0].storeys[0], rules.bars), c.expected);
    }
}

// Ties: legs for every corner and alternate bar and for bars over 150 mm clear; the spacing
// bounded by the shear reinforcement per length, each direction with its own legs.
TEST(ScheduleStorey, TiesAndLegs) {
    // 12 Ø20 in 600X600: 4 bars a face at 140 clear, 3 restrained on each.
    ScheduleRules aci = rulesOf(DesignCode::Aci318, "20");
    LabelDemand label = labelOf(ColumnShape::rectangle(600, 600), {0});
    StoreyBars storey = computeSchedule({label}, aci).labels[0].storeys[0];
    EXPECT_EQ(rowOf(storey, aci.bars), "12 Ø20 4x4 c160.0 office300 lap2.09 tie Ø10@300 3x3 []");
    EXPECT_FALSE(storey.ties.shearLimited);

    // 8 Ø16 in 400X400, 2 legs each way of 78.5 mm²: 1 mm²/mm major allows 157, so 150; 0.5
    // minor allows 314, more than the code's 256.
    aci = rulesOf(DesignCode::Aci318, "16,20,25,32");
    label = labelOf(ColumnShape::rectangle(400, 400), {0});
    label.storeys[0].shearMajorMm2PerMm = 1.0;
    label.storeys[0].shearMinorMm2PerMm = 0.5;
    storey = computeSchedule({label}, aci).labels[0].storeys[0];
    EXPECT_EQ(storey.ties.spacingMm, 150);
    EXPECT_TRUE(storey.ties.shearLimited);
    // The minor direction with 3 legs: 20 Ø16 in 300X900 has 3 restrained bars on each face of
    // length b (5 bars at 44 clear).
    label = labelOf(ColumnShape::rectangle(300, 700), {0});
    StoreyBars plain = computeSchedule({label}, aci).labels[0].storeys[0];
    label.storeys[0].shearMinorMm2PerMm = 0.6;
    storey = computeSchedule({label}, aci).labels[0].storeys[0];
    const double legs = static_cast<double>(storey.ties.legsAcrossH);
    EXPECT_EQ(storey.ties.spacingMm,
              std::min(plain.ties.spacingMm, std::floor(legs * 78.53981633974483 / 0.6 / 25) * 25));
    // A shear the ties cannot carry at 25 mm apart is said so.
    label.storeys[0].shearMinorMm2PerMm = 20;
    storey = computeSchedule({label}, aci).labels[0].storeys[0];
    EXPECT_LT(storey.ties.spacingMm, 25);
    EXPECT_NE(storey.note.find("shear needs ties under 25 mm apart"), std::string::npos);

    // EC2 ties are max(6, d / 4): 12 mm for Ø48 bars, over --ties 10; 0.6 × near beams.
    ScheduleRules ec2 = rulesOf(DesignCode::Ec2, "48");
    storey =
        computeSchedule({labelOf(ColumnShape::rectangle(800, 800), {0})}, ec2).labels[0].storeys[0];
    EXPECT_EQ(storey.ties.diameterMm, 12);
    EXPECT_EQ(textToUtf8(storey.ties.mark), "Ø12");
    EXPECT_TRUE(storey.ties.reducedNearBeams);
    // --ties larger than the code's is kept.
    aci.detailing.tieMm = 12;
    storey =
        computeSchedule({labelOf(ColumnShape::rectangle(400, 400), {0})}, aci).labels[0].storeys[0];
    EXPECT_EQ(storey.ties.diameterMm, 12);
    EXPECT_FALSE(storey.ties.reducedNearBeams);
}

// A stack: one layout, each storey the least size for its own area, never larger above.
TEST(ScheduleStack, OneLayoutBarsNeverLargerAbove) {
    // 600X600 asking 9000, 6000, 3600. Per count (sizes bottom up, steel in d²): 12 bars Ø32
    // Ø32 Ø20 29376; 14 Ø32 Ø25 Ø20 28686; 16 Ø32 Ø25 Ø20 32784; 20 Ø25 Ø20 Ø16 25620; 22 Ø25
    // Ø20 Ø16 28182; 30 Ø20 Ø16 Ø16 27360: 20 bars is least and the only one within 5 %.
    const ScheduleRules aci = rulesOf(DesignCode::Aci318, "16,20,25,32");
    const LabelSchedule label =
        computeSchedule({labelOf(ColumnShape::rectangle(600, 600), {9000, 6000, 3600})}, aci)
            .labels[0];
    ASSERT_EQ(label.storeys.size(), 3u);
    EXPECT_EQ(rowOf(label.storeys[0], aci.bars),
              "20 Ø25 6x6 c95.0 office300 lap5.45 tie Ø10@400 4x4 []");
    EXPECT_EQ(rowOf(label.storeys[1], aci.bars),
              "20 Ø20 6x6 c96.0 office300 lap3.49 tie Ø10@300 4x4 []");
    EXPECT_EQ(rowOf(label.storeys[2], aci.bars),
              "20 Ø16 6x6 c96.8 office300 lap2.23 tie Ø10@250 4x4 []");
    ASSERT_EQ(label.stacks.size(), 1u);
    EXPECT_EQ(label.stacks[0].first, 0u);
    EXPECT_EQ(label.stacks[0].last, 2u);
    EXPECT_EQ(label.stacks[0].lapMm, 50 * 25);
    EXPECT_EQ(label.bands.size(), 3u);

    // A storey above asking more raises the sizes below it: 3600 then 9000 is 12 Ø32 twice
    // (12 bars: Ø20 alone would do at the bottom), one band.
    const LabelSchedule raised =
        computeSchedule({labelOf(ColumnShape::rectangle(600, 600), {3600, 9000})}, aci).labels[0];
    EXPECT_EQ(raised.storeys[0].arrangement.bar, raised.storeys[1].arrangement.bar);
    EXPECT_EQ(raised.storeys[0].arrangement.count, raised.storeys[1].arrangement.count);
    ASSERT_EQ(raised.bands.size(), 1u);
    EXPECT_EQ(raised.bands[0].last, 1u);
}

// The steel is weighted by each storey's height where the export gives one.
TEST(ScheduleStack, SteelWeightedByHeight) {
    // 600X600 asking 4500 and 3600 (ACI's 1 %), steel per count in d², bottom and top:
    //   count  sizes        equal weights      heights 6000 and 3000 (× 1000)
    //   10     Ø25 Ø25      12500              56250
    //   12     Ø25 Ø20      12300              59400
    //   18     Ø20 Ø16      11808 least        57024
    //   24     Ø16 Ø16      12288              55296 least
    // Equal: 12 bars is the fewest within 5 % of 11808; by height, 10 within 5 % of 55296.
    const ScheduleRules aci = rulesOf(DesignCode::Aci318, "16,20,25,32");
    LabelDemand label = labelOf(ColumnShape::rectangle(600, 600), {4500, 0});
    LabelSchedule schedule = computeSchedule({label}, aci).labels[0];
    EXPECT_EQ(textToUtf8(arrangementText(schedule.storeys[0].arrangement, aci.bars)), "12 Ø25");
    EXPECT_EQ(textToUtf8(arrangementText(schedule.storeys[1].arrangement, aci.bars)), "12 Ø20");
    label.storeys[0].heightMm = 6000;
    label.storeys[1].heightMm = 3000;
    schedule = computeSchedule({label}, aci).labels[0];
    EXPECT_EQ(textToUtf8(arrangementText(schedule.storeys[0].arrangement, aci.bars)), "10 Ø25");
    EXPECT_EQ(textToUtf8(arrangementText(schedule.storeys[1].arrangement, aci.bars)), "10 Ø25");
    ASSERT_EQ(schedule.bands.size(), 1u);
    // A storey without a height: every storey weighs the same.
    label.storeys[1].heightMm.reset();
    schedule = computeSchedule({label}, aci).labels[0];
    EXPECT_EQ(schedule.storeys[0].arrangement.count, 12);
}

// A change of section starts a stack, and says how the bars pass it; an overstressed storey
// or one that fits nothing breaks a stack.
TEST(ScheduleStack, SectionChangesAndBreaks) {
    const ScheduleRules aci = rulesOf(DesignCode::Aci318, "12,16,20,25,32");
    LabelDemand label = labelOf(ColumnShape::rectangle(600, 600), {0, 0, 0, 0, 0});
    // 600 to 450: each face 75 in, dowels (ACI 10.7.4.2); 450 to 400: 25, cranked; 400 to a
    // circle: dowels.
    label.storeys[2].shape = ColumnShape::rectangle(450, 450);
    label.storeys[2].section = u"C450";
    label.storeys[3].shape = ColumnShape::rectangle(400, 400);
    label.storeys[3].section = u"C400";
    label.storeys[4].shape = ColumnShape::circle(400);
    label.storeys[4].section = u"D400";
    const LabelSchedule schedule = computeSchedule({label}, aci).labels[0];
    ASSERT_EQ(schedule.stacks.size(), 4u);
    EXPECT_EQ(schedule.stacks[0].last, 1u);
    EXPECT_EQ(schedule.storeys[1].step, SectionStep::None);
    EXPECT_EQ(schedule.storeys[2].step, SectionStep::Dowels);
    EXPECT_EQ(schedule.storeys[3].step, SectionStep::Cranked);
    EXPECT_EQ(schedule.storeys[4].step, SectionStep::Dowels);
    // Each storey in its own section: 1 % of 450X450 is 2025, 18 Ø12 = 2036.
    EXPECT_EQ(rowOf(schedule.storeys[0], aci.bars),
              "12 Ø20 4x4 c160.0 office300 lap2.09 tie Ø10@300 3x3 []");
    EXPECT_EQ(rowOf(schedule.storeys[2], aci.bars),
              "18 Ø12 5x6 c84.5 office300 lap2.01 tie Ø10@175 3x4 [dowels]");
    EXPECT_EQ(rowOf(schedule.storeys[3], aci.bars),
              "8 Ø16 3x3 c142.0 office300 lap2.01 tie Ø10@250 2x2 [bars cranked 1 in 6]");
    ASSERT_EQ(schedule.bands.size(), 4u);
    EXPECT_EQ(schedule.bands[0].last, 1u);

    // 500X500 asking 3000, O/S, 9000, 0, 9999999: the O/S and the last storey (far above 8 %)
    // break it into stacks of storey 0 and storeys 2 to 3.
    LabelDemand broken = labelOf(ColumnShape::rectangle(500, 500), {3000, 0, 9000, 0, 9999999});
    broken.storeys[1].overstressed = true;
    const LabelSchedule split = computeSchedule({broken}, aci).labels[0];
    EXPECT_EQ(rowOf(split.storeys[1], aci.bars), "O/S");
    EXPECT_EQ(rowOf(split.storeys[4], aci.bars), "no fit [above 8 % with couplers]");
    ASSERT_EQ(split.stacks.size(), 2u);
    EXPECT_EQ(split.stacks[0].last, 0u);
    EXPECT_EQ(split.stacks[1].first, 2u);
    EXPECT_EQ(split.stacks[1].last, 3u);
    EXPECT_EQ(split.storeys[0].arrangement.count, 10);  // 10 Ø20 alone, not 12 as above
    EXPECT_EQ(split.storeys[2].arrangement.count, split.storeys[3].arrangement.count);
    EXPECT_EQ(split.bands.size(), 5u);

    // Sections not measured and required areas not numbers are no fit, named.
    LabelDemand odd = labelOf(ColumnShape::rectangle(0, 600), {1000});
    EXPECT_EQ(rowOf(computeSchedule({odd}, aci).labels[0].storeys[0], aci.bars),
              "no fit [the section's dimensions are not known]");
    odd = labelOf(ColumnShape::rectangle(600, 600), {NAN});
    EXPECT_EQ(rowOf(computeSchedule({odd}, aci).labels[0].storeys[0], aci.bars),
              "no fit [no required area]");
    EXPECT_TRUE(computeSchedule({}, aci).labels.empty());
}

}  // namespace
}  // namespace cs
