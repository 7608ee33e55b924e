// The options for real exports, end to end: --sheet, the hint that names the sheet holding the
// column design table, --dimensions-anywhere, --limits, the summary's formats and several
// workbooks in one call.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/e2e_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// Runs the program on workbooks with several sheets, on .xls fixtures and on several inputs at
// once, and checks the summaries by reading them back with openpyxl. The builders below make three
// tables of the same layout and put them into workbooks in a known order, which the sheet numbers
// in the tests rely on. A run's printed path leads to its result, which is then rendered to text
// or looked at cell by cell. Reports and hints are compared as text, with the input's path filled
// in where needed.
std::string legacyFixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

// Two sections, three groups: C1 at 0.5 %, C2 at 1.5 %, C3 at 5 %.
ExportTable columnTable() {
    ExportTable table;
    // The beam and force tables come from the same builder with the same layout, so title, sheet
    // name and values are what set this table apart.
    table.title = "TABLE:  Concrete Column Design Summary - ACI 318-19";
    // With two storeys the summary has Story1 in D, Story2 in E, the critical value in G and the
    // percentage in H. C1 stands in row 2, C2 in row 3 and, after the empty row between sections,
    // C3 in row 5: 8000 / (400 x 400) = 5 %.
    table.elements = {{"Story2", "C1", "300X600", {900, 800, 700}},
                      {"Story2", "C2", "300X600", {2700, 2600, 2500}},
                      {"Story1", "C3", "400X400", {8000, 7000, 6000}}};
    return table;
}

// Another table of the same export, laid out alike: its value column holds numbers too, so a
// run that reads it by mistake still succeeds.
ExportTable beamTable() {
    ExportTable table;
    table.title = "TABLE:  Concrete Beam Summary - ACI 318-19";
    table.elements = {{"Story1", "B1", "300X500", {400, 500, 450}}};
    return table;
}

// A second table that is not the wanted one. No test summarises it; it stands between the others
// so that the search for the design table has to pass over it.
ExportTable forceTable() {
    ExportTable table;
    table.title = "TABLE:  Column Forces";
    table.elements = {{"Story1", "C1", "300X600", {-120, 80, 40}}};
    return table;
}

// Gives the cells of a table under a sheet name of its own, so that several tables can share one
// workbook.
FixtureSheet tableSheet(const std::string& name, const ExportTable& table) {
    return FixtureSheet{name, exportTableCells(table)};
}

// Makes a sheet that is no worksheet and has no cells. It still counts in the sheet numbers.
FixtureSheet chartSheet(const std::string& name) {
    FixtureSheet sheet;
    sheet.name = name;
    sheet.chart = true;
    return sheet;
}

// An export of three tables, the column design table third, and a chart sheet.
FixtureWorkbook threeTables() {
    FixtureWorkbook workbook;
    workbook.sheets = {tableSheet("Beams", beamTable()), tableSheet("Forces", forceTable()),
                       tableSheet("Concrete Column Design Summary", columnTable()),
                       chartSheet("Chart")};
    return workbook;
}

// The summary sheet of a result, rendered cell by cell as openpyxl reads it.
std::string summaryCells(const std::string& output) {
    IndependentWorkbook book = readWithOpenpyxl(output);
    const IndependentSheet* summary = book.sheet("Summary");
    // A missing sheet gives a text instead of a null pointer to follow, so a comparison with real
    // cells fails and shows why.
    return summary == nullptr ? "(no summary)" : renderCells(*summary);
}

// What a run of the column table as sheet 1 of a workbook of its own gives.
std::string columnTableSummary() {
    TempDir dir;
    writeFixture(dir.file("alone.xlsx"), exportWorkbook(columnTable()));
    RunResult run = summarise({dir.file("alone.xlsx")});
    // EXPECT and not ASSERT: ASSERT returns without a value, which only a void function allows.
    EXPECT_EQ(run.status, 0) << describeRun(run);
    return summaryCells(singleLine(run.standardOutput));
}

TEST(SheetOption, TakesTheChosenSheetOrSaysWhichSheetsThereAre) {
    // Taken once, from a workbook in which the column table is the only sheet. Choosing it among
    // four sheets must give the same cells.
    const std::string expected = columnTableSummary();
    const std::string sheets =
        "the workbook's 4 sheets are 1 \"Beams\", 2 \"Forces\", 3 \"Concrete Column Design "
        "Summary\", 4 \"Chart\"";
    // A report that ends in a space continues with the list of sheets; the two about the chart
    // sheet end where they stand. "IN" marks the place of the input's path, known only once the
    // folder exists.
    struct Case {
        const char* sheet;
        const char* report;  // nullptr: the run succeeds with the column table's summary
    };
    const Case cases[] = {
        {"3", nullptr},
        {"Concrete Column Design Summary", nullptr},
        {"concrete COLUMN design summary", nullptr},  // names ignore letter case
        {"5", "error 9: Subscript out of range: file \"IN\": there is no sheet 5; "},
        {"Columns",
         "error 9: Subscript out of range: file \"IN\": no sheet is named \"Columns\"; "},
        {"4",
         "error 13: Type mismatch: file \"IN\": sheet 4 \"Chart\" is a chart sheet, "
         "not a worksheet"},
        {"Chart",
         "error 13: Type mismatch: file \"IN\": sheet 4 \"Chart\" is a chart sheet, "
         "not a worksheet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        TempDir dir;
        const std::string input = dir.file("tables.xlsx");
        writeFixture(input, threeTables());
        RunResult run = summarise({"--sheet", c.sheet, input});
        ASSERT_TRUE(run.exited) << describeRun(run);
        if (c.report == nullptr) {
            ASSERT_EQ(run.status, 0) << describeRun(run);
            EXPECT_EQ(run.standardError, "");
            const std::string output = singleLine(run.standardOutput);
            EXPECT_EQ(summaryCells(output), expected);
            // The input's sheets all stay, the chart sheet too, in their old order, and the
            // summary comes last.
            EXPECT_EQ(readWithOpenpyxl(output).sheetTitles(),
                      (std::vector<std::string>{"Beams", "Forces", "Concrete Column Design Summary",
                                                "Chart", "Summary"}));
            continue;
        }
        EXPECT_EQ(run.status, 1) << describeRun(run);
        std::string report = "column-summary: " + std::string(c.report);
        // The place is searched before the path goes in, so an "IN" within the path cannot be
        // mistaken for it.
        report.replace(report.find("IN"), 2, input);
        // Only the reports on a sheet that does not exist list the sheets to choose from.
        if (report.back() == ' ') report += sheets;
        EXPECT_EQ(singleLine(run.standardError), report);
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"tables.xlsx"});
    }
}

// A chart sheet in an .xls is covered by the host's tests: LibreOffice, which made these
// fixtures, writes none.
TEST(SheetOption, WorksOnLegacyWorkbooks) {
    struct Case {
        const char* fixture;
        const char* sheet;
        const char* outcome;  // the report's start, or "summary" and the groups it holds
    };
    const Case cases[] = {
        {"export.xls", "column design", "summary 3"},
        {"export.xls", "1", "summary 3"},
        {"export.xls", "Notes", "summary 0"},  // two rows: no element
        {"export.xls", "3",
         "column-summary: error 9: Subscript out of range: file \"IN\": there is no sheet 3; "
         "the workbook's 2 sheets are 1 \"Column Design\", 2 \"Notes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " --sheet " + c.sheet);
        TempDir dir;
        const std::string input = dir.file(c.fixture);
        std::filesystem::copy_file(legacyFixture(c.fixture), input);
        RunResult run = summarise({"--sheet", c.sheet, input});
        ASSERT_TRUE(run.exited) << describeRun(run);
        const std::string outcome = c.outcome;
        if (outcome.rfind("summary ", 0) == 0) {
            // Standard error is not compared for a run that succeeds: an .xls brings a remark on
            // what its conversion leaves out.
            ASSERT_EQ(run.status, 0) << describeRun(run);
            const IndependentWorkbook book = readWithOpenpyxl(singleLine(run.standardOutput));
            const IndependentSheet* summary = book.sheet("Summary");
            ASSERT_NE(summary, nullptr);
            int groups = 0;
            for (const IndependentCell& cell : summary->cells) {
                // A group has its serial number in column A. The heading "S.No" is text and not of
                // type 'n', so a summary with only its heading row counts 0, as for "Notes".
                groups += cell.ref[0] == 'A' && cell.type == 'n';
            }
            EXPECT_EQ("summary " + std::to_string(groups), outcome);
            continue;
        }
        EXPECT_EQ(run.status, 1) << describeRun(run);
        std::string report = outcome;
        report.replace(report.find("IN"), 2, input);
        EXPECT_EQ(singleLine(run.standardError), report);
    }
}

TEST(TableHint, NamesTheSheetThatHoldsTheColumnDesignTableOnlyWhenSheet1DoesNot) {
    const std::string hint =
        "column-summary: hint: sheet 3 \"Concrete Column Design Summary\" holds the column "
        "design table: try --sheet 3\n";
    FixtureWorkbook chartFirst = threeTables();
    // Rotating by three brings the fourth sheet, the chart, to the front and moves each table one
    // place back, so the design table goes from sheet 3 to 4.
    std::rotate(chartFirst.sheets.begin(), chartFirst.sheets.begin() + 3, chartFirst.sheets.end());
    // Chart, Beams, Forces, Concrete Column Design Summary.
    const std::string chartFirstHint =
        "column-summary: hint: sheet 4 \"Concrete Column Design Summary\" holds the column "
        "design table: try --sheet 4\n";
    FixtureWorkbook tidyBesideOthers = threeTables();
    // The design table is now sheet 1 and the beam table sheet 3; with the right table read, the
    // others call for no hint.
    std::swap(tidyBesideOthers.sheets[0], tidyBesideOthers.sheets[2]);
    FixtureWorkbook noDesignTable;
    // The beam table is summarised as if it were the right one. There is no better sheet to name,
    // so nothing is said.
    noDesignTable.sheets = {tableSheet("Beams", beamTable()), tableSheet("Forces", forceTable())};
    FixtureWorkbook inlineStrings = threeTables();
    // The texts then stand in the cells themselves and not in the shared string table, and the
    // search for the table has to find them there as well.
    inlineStrings.constantMemory = true;

    // One workbook with its options and all that may appear on standard error. An empty text
    // demands silence, which is how the cases without a hint are checked.
    struct Case {
        const char* name;
        FixtureWorkbook workbook;
        std::vector<std::string> options;
        int status;
        std::string standardError;  // "REPORT" stands for the one report line
    };
    const Case cases[] = {
        {"another table first: the run succeeds, and says so", threeTables(), {}, 0, hint},
        {"inline strings", inlineStrings, {}, 0, hint},
        {"a chart first: after the report", chartFirst, {}, 1, "REPORT" + chartFirstHint},
        {"the table first", tidyBesideOthers, {}, 0, ""},
        {"no sheet holds one", noDesignTable, {}, 0, ""},
        {"a sheet chosen", threeTables(), {"--sheet", "1"}, 0, ""},
        {"the tidy export", exportWorkbook(columnTable()), {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("export.xlsx");
        writeFixture(input, c.workbook);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(input);
        RunResult run = summarise(arguments);
        ASSERT_TRUE(run.exited) << describeRun(run);
        EXPECT_EQ(run.status, c.status) << describeRun(run);
        std::string standardError = run.standardError;
        // Only the start of the report is checked; then its whole line, newline included, is
        // replaced by "REPORT". What follows must be the hint exactly, which also fixes the order:
        // report first, hint second.
        if (c.standardError.rfind("REPORT", 0) == 0) {
            const std::size_t end = standardError.find('\n');
            ASSERT_NE(end, std::string::npos) << standardError;
            EXPECT_EQ(standardError.rfind("column-summary: error 13: ", 0), 0u) << standardError;
            standardError = "REPORT" + standardError.substr(end + 1);
        }
        EXPECT_EQ(standardError, c.standardError);
    }

    // The bundled example is tidy: no hint.
    TempDir dir;
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx",
                               dir.file("columns.xlsx"));
    RunResult example = summarise({dir.file("columns.xlsx")});
    EXPECT_EQ(example.status, 0) << describeRun(example);
    EXPECT_EQ(example.standardError, "");
}

TEST(DimensionsAnywhereOption, ReadsPrefixedSections) {
    ExportTable table;
    // Prefixes of different kinds, a small x, spaces around the X and a number after the
    // dimensions, as in "C-450 X 750-M35", where 35 must not be taken for a side.
    table.elements = {{"Story1", "C1", "C300X600", {900, 0, 0}},
                      {"Story1", "C2", "COL 400x400", {1600, 0, 0}},
                      {"Story1", "C3", "C-450 X 750-M35", {3375, 0, 0}},
                      {"Story1", "C4", "300.5X600", {1800, 0, 0}}};
    TempDir dir;
    writeFixture(dir.file("prefixed.xlsx"), exportWorkbook(table));
    RunResult run = summarise({"--dimensions-anywhere", dir.file("prefixed.xlsx")});
    ASSERT_EQ(run.status, 0) << describeRun(run);
    EXPECT_EQ(run.standardError, "");
    // Sections in character order: 300.5X600 (1800 / 300 / 600), C-450 X 750-M35, C300X600,
    // COL 400x400.
    const IndependentWorkbook book = readWithOpenpyxl(singleLine(run.standardOutput));
    const IndependentSheet* summary = book.sheet("Summary");
    ASSERT_NE(summary, nullptr);
    std::string percentages;
    for (const IndependentCell& cell : summary->cells) {
        // With a single storey everything after it stands one column further left than with two,
        // so the percentage is in G. It has no heading, which is why no G1 turns up below.
        if (cell.ref[0] == 'G') percentages += cell.ref + " " + cell.text + "\n";
    }
    // Each section holds one group and an empty row parts the sections, hence rows 2, 4, 6 and 8.
    // Row 4 is C-450 X 750-M35 with 3375 / (450 x 750) = 1 %, row 6 is C300X600 with 900 / (300 x
    // 600) = 0.5 %.
    EXPECT_EQ(percentages, "G2 1 %\nG4 1 %\nG6 0.5 %\nG8 1 %\n");
}

// A summary of three groups, C1 at 0.5 %, C2 at 1.5 %, C3 at 5 %, and a sheet of notes.
FixtureWorkbook limitsExport() {
    FixtureWorkbook workbook = exportWorkbook(columnTable());
    // The extra sheet is there to show that the fills stay on the summary.
    workbook.sheets.push_back(FixtureSheet{"Notes", {textCell(1, 1, "notes")}});
    return workbook;
}

TEST(LimitsOption, FillsThePercentagesOutsideTheLimitsAndCountsThem) {
    TempDir dir;
    writeFixture(dir.file("export.xlsx"), limitsExport());
    // The run without limits gives the texts the others are compared with. All runs name their
    // result with -o, since they share one input.
    RunResult plain = summarise({"-o", dir.file("plain.xlsx"), dir.file("export.xlsx")});
    ASSERT_EQ(plain.status, 0) << describeRun(plain);

    struct Case {
        const char* limits;
        const char* remark;
        const char* fills;  // the filled cells, "REF colour" a line
    };
    // In the second case the limits equal the percentages of C1 and C3, and neither is filled: a
    // value on a limit counts as within it. The third leaves C2's 1.5 % above 1.2, so the remark
    // needs the plural for two groups.
    const Case cases[] = {
        {"0.8,4", "column-summary: limits 0.8 % to 4 %: 1 group below (C1), 1 group above (C3)\n",
         "H2 FFFFC000\nH5 FFFF5050\n"},
        {"0.5,5", "column-summary: limits 0.5 % to 5 %: none below, none above\n", ""},
        {"1,1.2",
         "column-summary: limits 1 % to 1.2 %: 1 group below (C1), 2 groups above (C2, C3)\n",
         "H2 FFFFC000\nH3 FFFF5050\nH5 FFFF5050\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limits);
        const std::string output = dir.file(std::string("limits-") + c.limits + ".xlsx");
        RunResult run = summarise({"--limits", c.limits, "-o", output, dir.file("export.xlsx")});
        ASSERT_EQ(run.status, 0) << describeRun(run);
        EXPECT_EQ(run.standardError, c.remark);
        // The texts are those of a run without limits; only the fills differ.
        EXPECT_EQ(summaryCells(output), summaryCells(dir.file("plain.xlsx")));
        const IndependentWorkbook book = readWithOpenpyxl(output);
        std::string fills;
        for (const IndependentCell& cell : book.sheet("Summary")->cells) {
            // The colour is part of the text, so a group filled as below when it is above fails
            // too: FFFFC000 marks the low ones and FFFF5050 the high ones. Cells without a fill
            // add nothing.
            if (cell.fill) fills += cell.ref + " " + *cell.fill + "\n";
        }
        EXPECT_EQ(fills, c.fills);
        for (const IndependentCell& cell : book.sheet("Notes")->cells) {
            EXPECT_FALSE(cell.fill) << cell.ref;
        }
    }
}

// The formats every summary gets, from an .xlsx and from an .xls, with and without limits.
TEST(SummaryFormats, ReadBackByOpenpyxl) {
    TempDir dir;
    writeFixture(dir.file("export.xlsx"), limitsExport());
    std::filesystem::copy_file(legacyFixture("export.xls"), dir.file("legacy.xls"));
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    // Each input is used twice in the same folder, so the second result gets a numbered name. The
    // path is therefore taken from standard output and not put together here.
    const Case cases[] = {
        {".xlsx", {dir.file("export.xlsx")}},
        {".xlsx with limits", {"--limits", "1,2", dir.file("export.xlsx")}},
        {".xls", {dir.file("legacy.xls")}},
        {".xls with limits", {"--limits", "1,1.5", dir.file("legacy.xls")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = summarise(c.arguments);
        ASSERT_EQ(run.status, 0) << describeRun(run);
        const IndependentWorkbook book = readWithOpenpyxl(singleLine(run.standardOutput));
        const IndependentSheet* summary = book.sheet("Summary");
        ASSERT_NE(summary, nullptr);
        const IndependentLayout& layout = summary->layout;
        // value_or turns a setting that is absent into a value that cannot match, so the check
        // fails with a readable text and no empty optional is read. "A2" as the first cell below
        // the frozen part keeps row 1 in view.
        EXPECT_EQ(layout.frozen.value_or("none"), "A2");
        EXPECT_EQ(layout.orientation.value_or("none"), "landscape");
        EXPECT_TRUE(layout.fitToPage);
        // One page wide and 0 for the height, which means as many pages down as the rows need.
        // Both count only while fitToPage is on.
        EXPECT_EQ(layout.fitToWidth.value_or(-1), 1);
        EXPECT_EQ(layout.fitToHeight.value_or(-1), 0);
        // Row 1 is repeated at the top of every printed page, so a long summary keeps its
        // headings.
        EXPECT_EQ(layout.printTitleRows.value_or("none"), "$1:$1");
        EXPECT_TRUE(layout.gridLines);
        EXPECT_EQ(summary->columnAAlignment.value_or("none"), "center");
        // Every column that holds a value has a fitted width, a text's width at least.
        for (const IndependentCell& cell : summary->cells) {
            SCOPED_TRACE(cell.ref);
            // Bold must be set in row 1 and nowhere else. Cutting off one letter to get the row
            // works because the columns here have single-letter names.
            EXPECT_EQ(cell.bold, cell.ref.substr(1) == "1");
            if (cell.ref[0] == 'A') {
                EXPECT_EQ(cell.horizontalAlignment.value_or("none"), "center");
            }
            const std::string letters = cell.ref.substr(0, cell.ref.find_first_of("0123456789"));
            auto width = layout.widths.find(letters);
            // Has to hold before width is followed below: a column without a width of its own
            // would give the end iterator.
            ASSERT_NE(width, layout.widths.end());
            if (cell.type == 's') {
                // Widths are counted in digits of the default font, and letters vary, so the bound
                // is loose: "COLUMN LABEL" with 12 characters asks for at least 7.2. The limit of
                // 30 catches a width that has run away.
                EXPECT_GE(width->second, static_cast<double>(cell.text.size()) * 0.6);
            }
            EXPECT_LT(width->second, 30);
        }
        // The input's own sheets keep their layout.
        for (const IndependentSheet& sheet : book.sheets) {
            // The summary was checked above. For the other sheets the print settings must not have
            // spread from it.
            if (sheet.title == "Summary") continue;
            EXPECT_FALSE(sheet.layout.printTitleRows) << sheet.title;
            EXPECT_NE(sheet.layout.orientation.value_or("none"), "landscape") << sheet.title;
        }
    }
}

TEST(SeveralWorkbooks, EachIsARunOfItsOwnAndAFailingOneDoesNotStopTheRest) {
    TempDir dir;
    writeFixture(dir.file("a.xlsx"), exportWorkbook(columnTable()));
    // The file exists and has the right ending, but its content is plain text, so it fails on
    // opening. It stands in the middle to show that the workbook after it is still done.
    writeFileBytes(dir.file("b.xlsx"), "not a workbook");
    std::filesystem::copy_file(legacyFixture("export.xls"), dir.file("c.xls"));
    RunResult run = summarise({dir.file("a.xlsx"), dir.file("b.xlsx"), dir.file("c.xls")});
    ASSERT_TRUE(run.exited) << describeRun(run);
    // One failure is enough for status 1, even though two of the three summaries were saved.
    EXPECT_EQ(run.status, 1);
    // Standard output has one path for each result, in the order of the arguments, and no line for
    // the one that failed. The .xls gives an .xlsx.
    EXPECT_EQ(run.standardOutput,
              dir.file("a-summary.xlsx") + "\n" + dir.file("c-summary.xlsx") + "\n");
    // The failing one's report, then the .xls's remark on what its conversion leaves out.
    const std::string report = "column-summary: error 1004: Workbook cannot be opened: file \"" +
                               dir.file("b.xlsx") + "\"";
    EXPECT_EQ(run.standardError.rfind(report, 0), 0u) << run.standardError;
    EXPECT_NE(run.standardError.find("formatting"), std::string::npos) << run.standardError;
    EXPECT_EQ(folderListing(dir.path()),
              (std::vector<std::string>{"a-summary.xlsx", "a.xlsx", "b.xlsx", "c-summary.xlsx",
                                        "c.xls"}));
    // Both results must really hold a summary sheet: the text compared with is what summaryCells
    // gives for a workbook without one.
    EXPECT_NE(summaryCells(dir.file("a-summary.xlsx")), "(no summary)");
    EXPECT_NE(summaryCells(dir.file("c-summary.xlsx")), "(no summary)");

    // None failing: status 0.
    RunResult good = summarise({dir.file("a.xlsx"), dir.file("c.xls")});
    EXPECT_EQ(good.status, 0) << describeRun(good);
    // The results of the first call are still there, so both names get -2: numbering goes by each
    // input and not by the call.
    EXPECT_EQ(good.standardOutput,
              dir.file("a-summary-2.xlsx") + "\n" + dir.file("c-summary-2.xlsx") + "\n");
}

// Each option of the help comes with a line that shows it in use.
TEST(Help, ShowsEachOptionWithAnExample) {
    RunResult run = runColumnSummary({"--help"});
    ASSERT_EQ(run.status, 0) << describeRun(run);
    const std::string help = run.standardOutput;
    for (const char* option :
         {"-o ", "--sheet 3 ", "--sheet \"", "--dimensions-anywhere ", "--limits 0.8,4 ",
          "--no-open ", "--units ", "--units --section-unit cm ", "--circles C,CIR ",
          "--sections workbook "}) {
        SCOPED_TRACE(option);
        // The indent and the program's name belong to the search, so an option that is only
        // described in the help, without an example line, is not found.
        EXPECT_NE(help.find(std::string("  column-summary ") + option), std::string::npos) << help;
    }
    // Several workbooks in one call.
    EXPECT_NE(help.find("  column-summary tower-a.xlsx tower-b.xls\n"), std::string::npos);
}

}  // namespace
}  // namespace cs::test
