#include "output/summary_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/memory_host.h"

namespace cs {
namespace {

using Cells = std::map<std::pair<std::int32_t, std::int32_t>, CellValue>;

// Renders written cells as "R,C=value" lines, numbers plain and texts quoted, for comparison.
std::string render(const Cells& cells) {
    std::string out;
    for (const auto& [where, value] : cells) {
        out += std::to_string(where.first) + "," + std::to_string(where.second) + "=";
        if (value.kind == CellValue::Kind::Number) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", value.number);
            out += number;
        } else {
            out += "\"" + textToUtf8(value.text) + "\"";
        }
        out += "\n";
    }
    return out;
}

SummaryRow rowOf(std::int32_t sheetRow, std::int32_t number, const char16_t* label,
                 std::vector<StoreyValue> storeys, SummaryValue critical,
                 const char16_t* percentage) {
    SummaryRow row;
    row.sheetRow = sheetRow;
    row.number = number;
    row.label = label;
    row.section = u"300X600";
    row.storeys = std::move(storeys);
    row.critical = critical;
    row.percentage = percentage;
    return row;
}

constexpr SummaryValue::Kind kWhole = SummaryValue::Kind::Whole;
constexpr SummaryValue::Kind kDecimal = SummaryValue::Kind::Decimal;
constexpr SummaryValue::Kind kOverstressed = SummaryValue::Kind::Overstressed;

// Two storeys; a whole row, a row of decimals after an empty row, an overstressed row with
// its percentage filled; a member in the column of an earlier one.
SummaryModel twoStoreys() {
    SummaryModel summary;
    summary.storeyHeadings = {u"Story2", u"Story1"};
    summary.criticalHeading = u"CRITICAL (cm\u00B2)";
    summary.criticalColumn = 7;
    summary.percentageColumn = 8;
    summary.rows = {
        rowOf(2, 1, u"C1", {{4, kWhole, 900}, {6, kWhole, 7}}, {kWhole, 900}, u"0.5 %"),
        rowOf(4, 2, u"C2", {{5, kDecimal, 19.63}, {5, kDecimal, 28.27}}, {kDecimal, 28.27},
              u"1.57 %"),
        rowOf(5, 3, u"C3", {{4, kOverstressed, 0}, {5, kWhole, 100}}, {kOverstressed, 0}, u"O/S"),
    };
    summary.rows[2].percentageFill = 0xFF5050;
    summary.lastRow = 5;
    return summary;
}

// The writer writes the model's cells where it places them and decides nothing: whole values as
// integers, decimals as numbers, O/S as text, the fills it is given.
TEST(WriteSummary, WritesTheModelsCellsWhereItPlacesThem) {
    test::MemoryHost host;
    host.sheets = 2;
    writeSummary(host, twoStoreys());
    EXPECT_EQ(host.addedAfter, 2);
    EXPECT_TRUE(host.centred);
    EXPECT_TRUE(host.shown);
    EXPECT_EQ(render(host.summary()),
              "1,1=\"S.No\"\n1,2=\"COLUMN LABEL\"\n1,3=\"SECTION\"\n1,4=\"Story2\"\n"
              "1,5=\"Story1\"\n1,7=\"CRITICAL (cm\xC2\xB2)\"\n"
              "2,1=1\n2,2=\"C1\"\n2,3=\"300X600\"\n2,4=900\n2,6=7\n2,7=900\n2,8=\"0.5 %\"\n"
              "4,1=2\n4,2=\"C2\"\n4,3=\"300X600\"\n4,5=28.27\n4,7=28.27\n4,8=\"1.57 %\"\n"
              "5,1=3\n5,2=\"C3\"\n5,3=\"300X600\"\n5,4=\"O/S\"\n5,5=100\n5,7=\"O/S\"\n"
              "5,8=\"O/S\"\n");
    EXPECT_EQ(host.fills,
              (std::map<std::pair<std::int32_t, std::int32_t>, std::uint32_t>{{{5, 8}, 0xFF5050}}));
    // Numbers without fixed places: the cell shows them as they are.
    EXPECT_TRUE(host.places.empty());
    // Headings in their order: the three, CRITICAL, then the storeys.
    ASSERT_GE(host.writes.size(), 4u);
    EXPECT_EQ(host.writes[3].first, std::make_pair(1, 7));
}

TEST(WriteSummary, NoRowsGiveOnlyTheHeadingRowAndStillShow) {
    test::MemoryHost host;
    SummaryModel summary;
    summary.storeyHeadings = {u"A"};
    summary.criticalHeading = u"CRITICAL";
    summary.criticalColumn = 6;
    summary.percentageColumn = 7;
    writeSummary(host, summary);
    EXPECT_EQ(render(host.summary()),
              "1,1=\"S.No\"\n1,2=\"COLUMN LABEL\"\n1,3=\"SECTION\"\n1,4=\"A\"\n"
              "1,6=\"CRITICAL\"\n");
    EXPECT_TRUE(host.shown);
}

TEST(WriteSummary, AsksForTheFormatsThatMakeItReadWell) {
    struct Case {
        SummarySheetOptions options;
        bool pageHeader;
        bool shown;
    };
    const Case cases[] = {{{}, false, true}, {{true, false}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::MemoryHost host;
        writeSummary(host, twoStoreys(), c.options);
        EXPECT_EQ(host.bold, 1);
        EXPECT_TRUE(host.autofit);
        EXPECT_EQ(host.frozen, 1);
        EXPECT_TRUE(host.layout.landscape);
        EXPECT_TRUE(host.layout.onePageWide);
        EXPECT_EQ(host.layout.titleRows, 1);
        EXPECT_TRUE(host.layout.gridLines);
        EXPECT_EQ(host.layout.pageHeader, c.pageHeader);
        EXPECT_EQ(host.shown, c.shown);
    }
}

}  // namespace
}  // namespace cs
