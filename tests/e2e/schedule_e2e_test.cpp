// --bars: the Schedule sheet after the summary, read back by openpyxl: its rows beside the
// summary's, each arrangement's provided area, percentage and ratio as numbers, no fit in red,
// the printed page; and without --bars nothing changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/paths.h"
#include "support/zip_contents.h"

namespace cs::test {
namespace {

// Two sections: 600X600 with the README's 3600 mm², and a 300X300 column whose lower storey
// needs 9 % (8100 mm²), more than ACI 318's 8 %; C9 overstressed at Story1.
FixtureWorkbook scheduleExport() {
    ExportTable table;
    table.elements = {
        {"Story2", "C1", "600X600", {3000, 3600, 3100}}, {"Story2", "C2", "600X600", {9000, 0, 0}},
        {"Story2", "C3", "300X300", {1200, 0, 0}},       {"Story2", "C9", "300X300", {100, 0, 0}},
        {"Story1", "C1", "600X600", {5000, 5200, 0}},    {"Story1", "C2", "600X600", {12000, 0, 0}},
        {"Story1", "C3", "300X300", {8100, 0, 0}},       {"Story1", "C9", "300X300", {0, 0, 0}},
    };
    FixtureWorkbook workbook = exportWorkbook(table);
    workbook.sheets[0].cells.push_back(textCell(exportRow(table, 7, 1), kExportValueColumn, "O/S"));
    return workbook;
}

// The place of a cell: column letters and row.
std::string ref(int column, int row) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

// The bar sizes' areas in mm², as the tables give them: π d² / 4, or in² × 645.16.
double barArea(const std::string& mark) {
    if (mark.rfind("#", 0) == 0) {
        const std::map<int, double> in2 = {{5, 0.31}, {6, 0.44}, {8, 0.79}, {11, 1.56}};
        return in2.at(std::stoi(mark.substr(1))) * 645.16;
    }
    const double d = std::stod(mark.substr(2));  // after "Ø", two bytes in UTF-8
    return 3.14159265358979323846 * d * d / 4;
}

double roundedTo(double value, int places) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return std::stod(text);
}

const IndependentCell* at(const IndependentSheet& sheet, int column, int row) {
    return sheet.find(ref(column, row));
}

TEST(Schedule, BesideTheSummaryRowForRowWithTheBarsOfLeastArea) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFixture(input, scheduleExport());
    RunResult run =
        summarise({"--bars", "12,16,20,25,32", "--code", "aci318", "--overstressed", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    // The code's ratios fill the summary without --limits; the no fit is named, and the ratio
    // above the code's greatest is a warning.
    EXPECT_EQ(run.standardError,
              "column-summary: warning: group \"C3\" (9 %) is above 8 %, the greatest steel "
              "ratio of ACI 318: no reading the program knows explains it; check the sections' "
              "dimensions and the values' unit\n"
              "column-summary: limits 1 % to 8 %: none below, 2 groups above (C3, C9)\n"
              "column-summary: no arrangement of bars 12,16,20,25,32 is allowed (ACI 318, cover "
              "40 mm, ties 10 mm) in 1 column, whose schedule cells read \"no fit\": \"C3\"\n"
              "column-summary: 1 column is overstressed (O/S), each last in its section: "
              "\"C9\"\n");

    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    EXPECT_EQ(book.sheetTitles(), (std::vector<std::string>{"Columns", "Summary", "Schedule"}));
    EXPECT_EQ(book.activeSheet, "Schedule");
    const IndependentSheet& summary = *book.sheet("Summary");
    const IndependentSheet& schedule = *book.sheet("Schedule");
    EXPECT_FALSE(summary.selected);
    EXPECT_TRUE(schedule.selected);

    // Storeys in D and E, the unlisted storey F, then the schedule's own columns.
    const std::vector<std::string> headings = {
        "S.No", "COLUMN LABEL", "SECTION",  "Story1",     "Story2",
        "",     "BARS",         "PROVIDED", "PROVIDED %", "PROVIDED / REQUIRED"};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const IndependentCell* cell = at(schedule, static_cast<int>(c) + 1, 1);
        EXPECT_EQ(cell ? cell->text : "", headings[c]) << ref(static_cast<int>(c) + 1, 1);
        if (cell) {
            EXPECT_TRUE(cell->bold);
        }
    }
    // Row for row: the summary's number, label and section, and a storey cell of the schedule
    // wherever the summary has one.
    int groups = 0;
    for (int row = 2; row <= 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int column = 1; column <= 5; ++column) {
            const IndependentCell* ours = at(schedule, column, row);
            const IndependentCell* theirs = at(summary, column, row);
            ASSERT_EQ(ours != nullptr, theirs != nullptr) << ref(column, row);
            if (ours == nullptr || column > 3) continue;
            EXPECT_EQ(ours->type, theirs->type);
            EXPECT_EQ(ours->text, theirs->text);
            EXPECT_EQ(ours->number, theirs->number);
        }
        if (at(summary, 1, row) != nullptr) ++groups;
    }
    EXPECT_EQ(groups, 4);
    EXPECT_EQ(at(schedule, 1, 4), nullptr);  // the empty row between the sections

    // BARS, PROVIDED, PROVIDED % and PROVIDED / REQUIRED agree, all numbers.
    const std::map<std::string, double> gross = {{"600X600", 360000}, {"300X300", 90000}};
    for (int row = 2; row <= 6; ++row) {
        const IndependentCell* label = at(schedule, 2, row);
        if (label == nullptr) continue;
        SCOPED_TRACE(label->text);
        const IndependentCell* bars = at(schedule, 7, row);
        ASSERT_NE(bars, nullptr);
        if (bars->text == "O/S" || bars->text == "no fit") {
            EXPECT_EQ(at(schedule, 8, row), nullptr);
            continue;
        }
        const std::size_t blank = bars->text.find(' ');
        const double count = std::stod(bars->text.substr(0, blank));
        const double provided = count * barArea(bars->text.substr(blank + 1));
        const IndependentCell* area = at(schedule, 8, row);
        const IndependentCell* percent = at(schedule, 9, row);
        const IndependentCell* ratio = at(schedule, 10, row);
        ASSERT_TRUE(area && percent && ratio);
        EXPECT_EQ(area->type, 'n');
        EXPECT_EQ(area->number, std::round(provided));
        EXPECT_EQ(area->numberFormat, "0");
        const double grossArea = gross.at(at(schedule, 3, row)->text);
        EXPECT_EQ(percent->type, 'n');
        EXPECT_EQ(percent->number, roundedTo(provided / grossArea * 100, 2));
        EXPECT_EQ(percent->numberFormat, "0.00");
        const double critical = at(summary, 7, row)->number;
        EXPECT_EQ(ratio->number, roundedTo(provided / std::max(critical, grossArea / 100), 2));
        EXPECT_EQ(ratio->numberFormat, "0.00");
        EXPECT_GE(ratio->number, 1);
    }
    // Sections in order, 300X300 first. The README's example, C1 at Story2: 3600 mm² in 600X600
    // is 18 Ø16 (32 Ø12 has the same area, more bars); the code's 1 % raises C9's 100 mm² to
    // 900 in 300X300.
    auto text = [&](const char* place) {
        const IndependentCell* cell = schedule.find(place);
        return cell ? cell->text : "(empty)";
    };
    EXPECT_EQ(text("B5"), "C1");
    EXPECT_EQ(text("E5"),
              "18 \xC3\x98"
              "16");
    EXPECT_EQ(text("B3"), "C9");
    EXPECT_EQ(text("D3"), "O/S");
    EXPECT_EQ(text("E3"),
              "8 \xC3\x98"
              "12");
    EXPECT_EQ(text("G3"), "O/S");
    // C3 at Story1 needs 9 %: no fit, in red, in its storey cell and in BARS.
    EXPECT_EQ(text("B2"), "C3");
    for (const char* place : {"D2", "G2"}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(text(place), "no fit");
        EXPECT_EQ(schedule.find(place)->fill, "FFFF5050");
    }
    EXPECT_EQ(text("E2"),
              "6 \xC3\x98"
              "16");
    EXPECT_EQ(schedule.find("E2")->fill, std::nullopt);
    EXPECT_EQ(summary.find("H2")->fill, "FFFF5050");

    // Printed: both sheets name the workbook and the sheet at the top and count the pages at the
    // foot; the schedule repeats its heading row and label columns.
    for (const IndependentSheet* sheet : {&summary, &schedule}) {
        SCOPED_TRACE(sheet->title);
        const IndependentLayout& layout = sheet->layout;
        EXPECT_EQ(layout.header[0], "&F");
        EXPECT_EQ(layout.header[2], "&A");
        EXPECT_EQ(layout.footer[1], "page &P of &N");
        EXPECT_EQ(layout.orientation, "landscape");
        EXPECT_TRUE(layout.fitToPage);
        EXPECT_EQ(layout.fitToWidth, 1);
        EXPECT_EQ(layout.fitToHeight, 0);
        EXPECT_EQ(layout.printTitleRows, "$1:$1");
        EXPECT_TRUE(layout.gridLines);
        EXPECT_EQ(layout.frozen, "A2");
    }
    EXPECT_EQ(summary.layout.printTitleColumns, std::nullopt);
    EXPECT_EQ(schedule.layout.printTitleColumns, "$A:$C");
}

// US sizes on an export in mm²: the in² areas converted exactly.
TEST(Schedule, UsSizesOnAMetricExport) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"L1", "C1", "400X400", {6000, 0, 0}}, {"L1", "C2", "500X500", {2500, 0, 0}}};
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult run = summarise({"--bars", "#5,#6,#8,#11", "--code", "aci318", dir.file("x.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    const IndependentSheet& schedule = *book.sheet("Schedule");
    // 6000 mm² in 400X400: 6 #11 = 9.36 in² = 6038.6976 mm². C2 at ACI's 1 %, 2500 mm² = 3.875
    // in²: 12 #5 (3.72) and 8 #6 (3.52) are too little, 14 #5 (4.34) is less than 10 #6 (4.40)
    // and 6 #8 (4.74).
    auto text = [&](const char* place) {
        const IndependentCell* cell = schedule.find(place);
        return cell ? cell->text : "(empty)";
    };
    EXPECT_EQ(text("D2"), "6 #11");
    EXPECT_EQ(text("F2"), "6 #11");
    ASSERT_NE(schedule.find("G2"), nullptr);
    EXPECT_EQ(schedule.find("G2")->number, 6039);
    EXPECT_EQ(text("D4"), "14 #5");
    ASSERT_TRUE(schedule.find("G4") && schedule.find("H4"));
    EXPECT_EQ(schedule.find("G4")->number, std::round(14 * 0.31 * 645.16));
    EXPECT_EQ(schedule.find("H4")->number, roundedTo(14 * 0.31 * 645.16 / 250000 * 100, 2));
}

// With --units, the values exact in their unit and converted exactly: mm bars on an imperial
// export in in² with sections in inches, US bars on a Eurocode one in cm².
TEST(Schedule, ExactValuesInTheirUnitWithUnits) {
    struct Case {
        const char* unit;
        const char* section;
        double value;
        const char* bars;
        const char* code;
        const char* expected;
        double provided;  // in the unit, as shown
        double percent;
    };
    const Case cases[] = {
        // 6 in² in 24X24 in (609.6 mm square): 8 Ø25 = 3927 mm² = 6.09 in², 1.06 % of 576 in².
        {"in\xC2\xB2", "24X24", 6.0, "16,20,25", "aci318",
         "8 \xC3\x98"
         "25",
         6.09, 1.06},
        // 28.27 cm² in 300X600 mm: 10 #6 = 4.40 in² = 28.39 cm², 1.58 % of 1800 cm².
        {"cm\xC2\xB2", "300X600", 28.27, "#5,#6,#8", "ec2", "10 #6", 28.39, 1.58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        TempDir dir;
        ExportTable table;
        table.areaUnit = c.unit;
        table.elements = {{"L1", "C1", c.section, {c.value, 0, 0}}};
        writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
        RunResult run =
            summarise({"--units", "--bars", c.bars, "--code", c.code, dir.file("x.xlsx")});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
        const IndependentSheet& schedule = *book.sheet("Schedule");
        const IndependentCell* heading = schedule.find("G1");
        ASSERT_TRUE(heading && schedule.find("D2") && schedule.find("G2") && schedule.find("H2"));
        EXPECT_EQ(heading->text, std::string("PROVIDED (") + c.unit + ")");
        EXPECT_EQ(schedule.find("D2")->text, c.expected);
        EXPECT_EQ(schedule.find("G2")->number, c.provided);
        EXPECT_EQ(schedule.find("G2")->numberFormat, "0.00");
        EXPECT_EQ(schedule.find("H2")->number, c.percent);
    }
}

// A circular column (--circles): its bars evenly spaced, at least 6 under ACI 318, and the
// percentage of π d² / 4. 3000 mm² in C600: 15 Ø16 = 3016 mm²; at Story1 nothing required but
// ACI's 1 %, 900π mm²: 9 Ø20 is exactly that.
TEST(Schedule, CircularColumnsWithCircles) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story2", "C1", "C600", {3000, 0, 0}}, {"Story1", "C1", "C600", {0, 0, 0}}};
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult run =
        summarise({"--circles", "C", "--bars", "16,20,25", "--code", "aci318", dir.file("x.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    const IndependentSheet& schedule = *book.sheet("Schedule");
    ASSERT_TRUE(schedule.find("D2") && schedule.find("E2") && schedule.find("G2") &&
                schedule.find("H2") && schedule.find("I2") && schedule.find("J2"));
    EXPECT_EQ(schedule.find("D2")->text,
              "9 \xC3\x98"
              "20");
    EXPECT_EQ(schedule.find("E2")->text,
              "15 \xC3\x98"
              "16");
    EXPECT_EQ(schedule.find("G2")->text,
              "15 \xC3\x98"
              "16");
    EXPECT_EQ(schedule.find("H2")->number, 3016);
    EXPECT_EQ(schedule.find("I2")->number, 1.07);
    EXPECT_EQ(schedule.find("J2")->number, 1.01);
}

// More storeys than a page holds legibly: fitted to a page wide for each 30.
TEST(Schedule, ManyStoreysPrintOnSeveralPagesWide) {
    TempDir dir;
    ExportTable table;
    for (int storey = 61; storey >= 1; --storey) {
        table.elements.push_back(
            {"L" + std::to_string(storey), "C1", "500X500", {2000.0 + storey, 0, 0}});
    }
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult run = summarise({"--wide-limits", "--bars", "16,20", dir.file("x.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    EXPECT_EQ(book.sheet("Schedule")->layout.fitToWidth, 3);
    EXPECT_EQ(book.sheet("Summary")->layout.fitToWidth, 1);
    // 61 storeys in D to BL, the unlisted storey's column BM, then BARS.
    ASSERT_NE(book.sheet("Schedule")->find("BN1"), nullptr);
    EXPECT_EQ(book.sheet("Schedule")->find("BN1")->text, "BARS");
}

// The schedule's options without --bars change nothing, to the byte of every entry.
TEST(Schedule, WithoutBarsTheResultIsTheSameToTheByte) {
    TempDir dir;
    writeFixture(dir.file("x.xlsx"), scheduleExport());
    RunResult plain =
        summarise({"--overstressed", "-o", dir.file("plain.xlsx"), dir.file("x.xlsx")});
    RunResult options = summarise({"--overstressed", "--cover", "25", "--ties", "8", "-o",
                                   dir.file("options.xlsx"), dir.file("x.xlsx")});
    ASSERT_TRUE(plain.exited && plain.status == 0) << describeRun(plain);
    ASSERT_TRUE(options.exited && options.status == 0) << describeRun(options);
    // Entry by entry: the zip's timestamps follow the clock.
    const std::vector<ZipEntry> plainEntries = readZipEntries(dir.file("plain.xlsx"));
    const std::vector<ZipEntry> optionEntries = readZipEntries(dir.file("options.xlsx"));
    ASSERT_EQ(optionEntries.size(), plainEntries.size());
    for (std::size_t i = 0; i < plainEntries.size(); ++i) {
        EXPECT_EQ(optionEntries[i].name, plainEntries[i].name);
        EXPECT_TRUE(optionEntries[i].bytes == plainEntries[i].bytes)
            << plainEntries[i].name << " differs";
    }
    EXPECT_EQ(plain.standardError, options.standardError);
    EXPECT_EQ(readWithOpenpyxl(dir.file("plain.xlsx")).sheetTitles(),
              (std::vector<std::string>{"Columns", "Summary"}));
}

// A legacy workbook's result, a package of our own, holds both sheets too.
TEST(Schedule, FromALegacyWorkbook) {
    TempDir dir;
    RunResult run = summarise({"--bars", "16,20,25", "-o", dir.file("out.xlsx"),
                               COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls"});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("out.xlsx"));
    const std::vector<std::string> titles = book.sheetTitles();
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[titles.size() - 2], "Summary");
    EXPECT_EQ(titles.back(), "Schedule");
    EXPECT_EQ(book.activeSheet, "Schedule");
    EXPECT_EQ(book.sheet("Schedule")->layout.printTitleColumns, "$A:$C");
    EXPECT_EQ(book.sheet("Summary")->layout.header[0], "&F");
}

}  // namespace
}  // namespace cs::test
