// --bars: the Schedule sheet after the summary, read back by openpyxl: its rows beside the
// summary's, each band one merged cell, the critical storey's figures as numbers, no fit in red
// with its reason, the notes, the legend, the printed page; the code from the export's title;
// and without --bars nothing changes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/paths.h"
#include "support/zip_contents.h"
#include "workbook/sheet/cell_reference.h"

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
    return sheet.find(cellName(row, column));
}

// The headings after the storey columns, from BARS on.
const std::vector<std::string> kScheduleHeadings = {
    "BARS", "PROVIDED", "PROVIDED %", "PROVIDED / REQUIRED", "PER FACE", "SPACING", "AT LAP %",
    "LAP",  "TIES",     "NOTE"};

std::string textAt(const IndependentSheet& sheet, const std::string& place) {
    const IndependentCell* cell = sheet.find(place);
    return cell ? cell->text : "(empty)";
}

TEST(Schedule, BesideTheSummaryRowForRowWithTheComputedBars) {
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
              "40 mm, ties 10 mm) in 1 column, whose schedule cells read \"no fit\": \"C3\" "
              "(above 8 % with couplers)\n"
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
    std::vector<std::string> headings = {"S.No", "COLUMN LABEL", "SECTION", "Story1", "Story2", ""};
    headings.insert(headings.end(), kScheduleHeadings.begin(), kScheduleHeadings.end());
    for (std::size_t c = 0; c < headings.size(); ++c) {
        const IndependentCell* cell = at(schedule, static_cast<int>(c) + 1, 1);
        EXPECT_EQ(cell ? cell->text : "", headings[c])
            << cellName(1, static_cast<std::int32_t>(c) + 1);
        if (cell) {
            EXPECT_TRUE(cell->bold);
        }
    }
    // Row for row: the summary's number, label and section, and the schedule's storey cells
    // (a band's first, the rest merged into it) wherever the summary has them.
    auto merged = [&](const std::string& place) {
        for (const std::string& range : schedule.merged) {
            if (range.find(":" + place) != std::string::npos) return true;
        }
        return false;
    };
    int groups = 0;
    for (int row = 2; row <= 6; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        for (int column = 1; column <= 5; ++column) {
            const IndependentCell* ours = at(schedule, column, row);
            const IndependentCell* theirs = at(summary, column, row);
            const bool covered = ours == nullptr && merged(cellName(row, column));
            ASSERT_EQ(ours != nullptr || covered, theirs != nullptr) << cellName(row, column);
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
        const IndependentCell* atLap = at(schedule, 13, row);
        const IndependentCell* lap = at(schedule, 14, row);
        ASSERT_TRUE(area && percent && ratio && atLap && lap);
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
        EXPECT_EQ(atLap->type, 'n');
        EXPECT_EQ(atLap->number, roundedTo(2 * provided / grossArea * 100, 2));
        EXPECT_EQ(lap->type, 'n');
    }
    // Worked by hand. C1 600X600: 5200 mm² at Story1, 3600 at Story2; 12 bars serve both, Ø25
    // (5890) below and Ø20 (3770) above; 4 on each face, 158 mm centres ((600 − 2 × 50 − 25) / 3),
    // ties Ø10 at min(16 × 25, 48 × 10, 600) = 400, 50 × 25 = 1250 mm laps.
    EXPECT_EQ(textAt(schedule, "B5"), "C1");
    EXPECT_EQ(textAt(schedule, "D5"),
              "12 \xC3\x98"
              "25");
    EXPECT_EQ(textAt(schedule, "E5"),
              "12 \xC3\x98"
              "20");
    EXPECT_EQ(textAt(schedule, "G5"),
              "12 \xC3\x98"
              "25");
    EXPECT_EQ(textAt(schedule, "K5"), "4 \xC3\x97 4");
    EXPECT_EQ(textAt(schedule, "L5"), "158 (\xE2\x89\xA4 300, office)");
    EXPECT_EQ(at(schedule, 14, 5)->number, 1250);
    EXPECT_EQ(textAt(schedule, "O5"),
              "\xC3\x98"
              "10 @ 400, 3 \xC3\x97 3 legs");
    // C2 600X600: 16 Ø32 = 12868 mm² for 12000 at Story1 and for 9000 above: one band, one cell
    // merged across both storeys; 3.57 %, 7.15 % at the lap.
    EXPECT_EQ(textAt(schedule, "D6"),
              "16 \xC3\x98"
              "32");
    EXPECT_EQ(schedule.find("E6"), nullptr);
    EXPECT_EQ(at(schedule, 9, 6)->number, 3.57);
    EXPECT_EQ(at(schedule, 13, 6)->number, 7.15);
    EXPECT_EQ(schedule.merged, (std::vector<std::string>{"B10:P10", "B11:P11", "B12:P12", "B13:P13",
                                                         "B14:P14", "B15:P15", "B16:P16", "B17:P17",
                                                         "B8:P8", "B9:P9", "D6:E6"}));
    // ACI's 1 % raises C9's 100 mm² to 900 in 300X300: 8 Ø12.
    EXPECT_EQ(textAt(schedule, "B3"), "C9");
    EXPECT_EQ(textAt(schedule, "D3"), "O/S");
    EXPECT_EQ(textAt(schedule, "E3"),
              "8 \xC3\x98"
              "12");
    EXPECT_EQ(textAt(schedule, "G3"), "O/S");
    // C3 at Story1 needs 9 %: no fit, in red, in its storey cell and in BARS, its reason noted.
    EXPECT_EQ(textAt(schedule, "B2"), "C3");
    for (const char* place : {"D2", "G2"}) {
        SCOPED_TRACE(place);
        EXPECT_EQ(textAt(schedule, place), "no fit");
        EXPECT_EQ(schedule.find(place)->fill, "FFFF5050");
    }
    EXPECT_EQ(textAt(schedule, "P2"), "Story1: above 8 % with couplers");
    EXPECT_EQ(textAt(schedule, "E2"),
              "4 \xC3\x98"
              "20");
    EXPECT_EQ(schedule.find("E2")->fill, std::nullopt);
    EXPECT_EQ(summary.find("H2")->fill, "FFFF5050");
    // The legend under the table.
    EXPECT_EQ(textAt(schedule, "B8"), "Design code: ACI 318 (--code)");
    EXPECT_NE(textAt(schedule, "B9").find("cover 40 mm"), std::string::npos);
    EXPECT_EQ(textAt(schedule, "B13").rfind("SPACING:", 0), 0u);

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
    // 6000 mm² in 400X400: 6 #11 = 9.36 in² = 6038.6976 mm², #4 ties above #10 bars. C2 at
    // ACI's 1 %, 2500 mm² = 3.875 in²: 14 #5 (4.34 in²) is the least area, and 10 #6 (4.40)
    // within 5 % of it with fewer bars.
    auto text = [&](const char* place) {
        const IndependentCell* cell = schedule.find(place);
        return cell ? cell->text : "(empty)";
    };
    EXPECT_EQ(text("D2"), "6 #11");
    EXPECT_EQ(text("F2"), "6 #11");
    ASSERT_NE(schedule.find("G2"), nullptr);
    EXPECT_EQ(schedule.find("G2")->number, 6039);
    EXPECT_EQ(text("N2").rfind("#4 @ ", 0), 0u) << text("N2");
    EXPECT_EQ(text("D4"), "10 #6");
    ASSERT_TRUE(schedule.find("G4") && schedule.find("H4"));
    EXPECT_EQ(schedule.find("G4")->number, std::round(10 * 0.44 * 645.16));
    EXPECT_EQ(schedule.find("H4")->number, roundedTo(10 * 0.44 * 645.16 / 250000 * 100, 2));
    EXPECT_EQ(text("N4").rfind("#3 @ ", 0), 0u) << text("N4");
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
// percentage of π d² / 4. 3000 mm² in C600 at Story2: 15 Ø16 = 3016 mm² is the least area, 10
// Ø20 = 3142 within 5 % with fewer bars; at Story1 ACI's 1 % (2827 mm²) takes the same 10 Ø20,
// one band merged across both storeys, "around", and a circular tie.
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
    ASSERT_TRUE(schedule.find("D2") && schedule.find("G2") && schedule.find("H2") &&
                schedule.find("I2") && schedule.find("J2"));
    EXPECT_EQ(schedule.find("D2")->text,
              "10 \xC3\x98"
              "20");
    EXPECT_EQ(schedule.find("E2"), nullptr);
    EXPECT_EQ(schedule.merged.back(), "D2:E2");
    EXPECT_EQ(schedule.find("G2")->text,
              "10 \xC3\x98"
              "20");
    EXPECT_EQ(schedule.find("H2")->number, 3142);
    EXPECT_EQ(schedule.find("I2")->number, 1.11);
    EXPECT_EQ(schedule.find("J2")->number, 1.05);
    EXPECT_EQ(textAt(schedule, "K2"), "around");
    EXPECT_EQ(textAt(schedule, "O2"),
              "\xC3\x98"
              "10 @ 300 circular");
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
    RunResult options = summarise({"--overstressed", "--cover", "25", "--ties", "8", "--least-bar",
                                   "16", "--aggregate", "25", "--max-spacing", "250", "--lap", "40",
                                   "-o", dir.file("options.xlsx"), dir.file("x.xlsx")});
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

// With --bars and no --code, the code the export's title names serves the schedule and the
// fills, said in one remark; a title naming none is a warning; a --code other than the title's
// is a warning whose remedy is the title's. The code decides the least bar, hence the bars.
TEST(Schedule, TheCodeFromTheExportsTitle) {
    struct Case {
        const char* title;
        std::vector<std::string> options;
        const char* standardError;
        const char* legend;  // B4
        const char* bars;    // D2
    };
    const Case cases[] = {
        {"TABLE:  Concrete Column Summary - ACI 318-14",
         {},
         "column-summary: the export's title (sheet \"Columns\" cell A1) names ACI 318: the "
         "schedule and the fills follow its limits, as --code aci318 would\n"
         "column-summary: limits 1 % to 8 %: 1 group below (C1), none above\n",
         "Design code: ACI 318 (named in the export's title)",
         "8 \xC3\x98"
         "12"},
        {"TABLE:  Concrete Column Summary - Eurocode 2-2004",
         {},
         "column-summary: the export's title (sheet \"Columns\" cell A1) names EC2: the "
         "schedule and the fills follow its limits, as --code ec2 would\n"
         "column-summary: limits 0.2 % to 4 %: none below, none above\n",
         "Design code: EC2 (named in the export's title)",
         "4 \xC3\x98"
         "10"},
        {"TABLE:  Concrete Column Summary - IS 456:2000",
         {},
         "column-summary: the export's title (sheet \"Columns\" cell A1) names IS 456: the "
         "schedule and the fills follow its limits, as --code is456 would\n"
         "column-summary: limits 0.8 % to 4 %: 1 group below (C1), none above\n",
         "Design code: IS 456 (named in the export's title)",
         "4 \xC3\x98"
         "16"},
        {"TABLE:  Concrete Column Summary - BS 8110-97",
         {},
         "column-summary: the export's title (sheet \"Columns\" cell A1) names BS 8110: the "
         "schedule and the fills follow its limits, as --code bs8110 would\n"
         "column-summary: limits 0.4 % to 6 %: 1 group below (C1), none above\n",
         "Design code: BS 8110 (named in the export's title)",
         "4 \xC3\x98"
         "12"},
        {"TABLE:  Concrete Column Summary",
         {},
         "column-summary: warning: the export's title (sheet \"Columns\" cell A1) names no "
         "design code (ACI 318, Eurocode 2, IS 456 or BS 8110): the schedule keeps no code's "
         "limits; --code names one\n",
         "Design code: none (no code's limits)",
         "4 \xC3\x98"
         "10"},
        {"TABLE:  Concrete Column Summary - ACI 318-14",
         {"--code", "ec2"},
         "column-summary: warning: --code ec2 follows EC2, but the export's title (sheet "
         "\"Columns\" cell A1) names ACI 318; --code aci318 follows the title\n"
         "column-summary: limits 0.2 % to 4 %: none below, none above\n",
         "Design code: EC2 (--code)",
         "4 \xC3\x98"
         "10"},
        {"TABLE:  Concrete Column Summary - ACI 318-14",
         {"--code", "aci318"},
         "column-summary: limits 1 % to 8 %: 1 group below (C1), none above\n",
         "Design code: ACI 318 (--code)",
         "8 \xC3\x98"
         "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + (c.options.empty() ? "" : " " + c.options[1]));
        TempDir dir;
        ExportTable table;
        table.title = c.title;
        // 300 mm² in 300X300: the least ratio and the least bar decide. ACI 318's 1 %: 8 Ø12 (905
        // mm²); EC2's least bar 8 mm: 4 Ø10; IS 456's 0.8 % and 12 mm: 4 Ø16 (804, less than 8
        // Ø12); BS 8110's 0.4 % and 12 mm: 4 Ø12; no code: 4 Ø10.
        table.elements = {{"L1", "C1", "300X300", {300, 0, 0}}};
        writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
        std::vector<std::string> args = {"--bars", "10,12,16"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(dir.file("x.xlsx"));
        RunResult run = summarise(args);
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        EXPECT_EQ(run.standardError, c.standardError);
        const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
        const IndependentSheet& schedule = *book.sheet("Schedule");
        EXPECT_EQ(textAt(schedule, "B4"), c.legend);
        EXPECT_EQ(textAt(schedule, "D2"), c.bars);
    }

    // Without --bars the title changes nothing, and --strict fails on the title's warning.
    TempDir dir;
    ExportTable table;
    table.title = "TABLE:  Concrete Column Summary";
    table.elements = {{"L1", "C1", "300X300", {300, 0, 0}}};
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult plain = summarise({dir.file("x.xlsx")});
    ASSERT_TRUE(plain.exited && plain.status == 0) << describeRun(plain);
    EXPECT_EQ(plain.standardError, "");
    RunResult strict = summarise({"--strict", "--bars", "12", dir.file("x.xlsx")});
    EXPECT_TRUE(strict.exited && strict.status != 0) << describeRun(strict);
    EXPECT_NE(strict.standardError.find("names no design code"), std::string::npos)
        << strict.standardError;
}

// A --bars with no size of the code's least bar (here the title's IS 456) fails, naming it.
TEST(Schedule, BarsBelowTheLeastBarFailNamingThem) {
    TempDir dir;
    ExportTable table;
    table.title = "TABLE:  Concrete Column Summary - IS 456:2000";
    table.elements = {{"L1", "C1", "300X300", {300, 0, 0}}};
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bars", "8,10"},
          std::vector<std::string>{"--bars", "12,16", "--least-bar", "20"}}) {
        SCOPED_TRACE(args[1]);
        std::vector<std::string> all = args;
        all.push_back(dir.file("x.xlsx"));
        RunResult run = summarise(all);
        EXPECT_TRUE(run.exited && run.status != 0) << describeRun(run);
        EXPECT_NE(run.standardError.find("option --bars " + args[1] + " has no bar of"),
                  std::string::npos)
            << run.standardError;
        EXPECT_FALSE(std::filesystem::exists(dir.file("x-summary.xlsx")));
    }
}

// A label whose section steps in up the building: each storey in its own section, a new stack
// at each change with its note, bars never larger above than below within a stack; the height
// weighs the storeys; the shear reinforcement tightens the ties.
TEST(Schedule, StacksOverSectionChangesWithHeightsAndShear) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story4", "C1", "300X300", {900, 0, 0}},
                      {"Story3", "C1", "500X500", {2500, 0, 0}},
                      {"Story2", "C1", "600X600", {3600, 0, 0}},
                      {"Story1", "C1", "600X600", {5000, 0, 0}}};
    // 1 mm² per mm at Story1: 4 bars a face, corners and one between restrained, so 3 legs of
    // Ø10 (235.6 mm²) at 235.6 mm, 225 rounded down.
    table.elements[3].shearMajor = {1000, 800, 600};
    table.elements[3].height = 4500;
    writeFixture(dir.file("x.xlsx"), exportWorkbook(table));
    RunResult run = summarise({"--bars", "16,20,25", dir.file("x.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const IndependentWorkbook book = readWithOpenpyxl(dir.file("x-summary.xlsx"));
    const IndependentSheet& schedule = *book.sheet("Schedule");
    // Story1 to Story2 one stack of 12 bars, Ø25 under Ø20; 500X500 steps in 50 mm a face (bars
    // cranked), 300X300 100 mm (dowels), each a stack of its own.
    EXPECT_EQ(textAt(schedule, "D2"),
              "12 \xC3\x98"
              "25");
    EXPECT_EQ(textAt(schedule, "E2"),
              "12 \xC3\x98"
              "20");
    EXPECT_EQ(textAt(schedule, "F2"),
              "8 \xC3\x98"
              "20");
    EXPECT_EQ(textAt(schedule, "G2"),
              "4 \xC3\x98"
              "20");
    EXPECT_EQ(textAt(schedule, "R2"), "Story3: bars cranked 1 in 6; Story4: dowels");
    EXPECT_EQ(textAt(schedule, "Q2"),
              "\xC3\x98"
              "10 @ 225, 3 \xC3\x97 3 legs, for shear");
}

}  // namespace
}  // namespace cs::test
