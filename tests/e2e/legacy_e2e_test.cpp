#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "e2e/e2e_run.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/program_run.h"
#include "support/zip_contents.h"
#include "workbook/xls/biff_stream_builder.h"

namespace cs::test {
namespace {

std::string fixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

// The same table saved as .xls and as .xlsx gives the same summary, cell for cell; the .xls
// result holds the workbook's worksheets with their values, then the summary.
TEST(LegacyWorkbookRun, GivesTheSummaryOfTheSameTableAsXlsx) {
    TempDir dir;
    for (const char* name : {"export.xls", "export.xlsx"}) {
        writeFileBytes(dir.file(name), readFileBytes(fixture(name)));
    }
    RunResult legacy = summarise({dir.file("export.xls")});
    RunResult modern = summarise({dir.file("export.xlsx")});
    ASSERT_EQ(legacy.status, 0) << describeRun(legacy);
    ASSERT_EQ(modern.status, 0) << describeRun(modern);
    // Both default to <stem>-summary.xlsx, so the second run takes the next name.
    std::string legacyOut = singleLine(legacy.standardOutput);
    std::string modernOut = singleLine(modern.standardOutput);
    EXPECT_EQ(legacyOut, dir.file("export-summary.xlsx"));
    EXPECT_EQ(modernOut, dir.file("export-summary-2.xlsx"));
    // One line says what the conversion leaves out.
    EXPECT_NE(singleLine(legacy.standardError).find("formatting"), std::string::npos);

    IndependentWorkbook fromLegacy = readWithOpenpyxl(legacyOut);
    IndependentWorkbook fromModern = readWithOpenpyxl(modernOut);
    EXPECT_EQ(fromLegacy.sheetTitles(), fromModern.sheetTitles());
    EXPECT_EQ(fromLegacy.activeSheet, "Summary");
    for (const std::string& title : fromModern.sheetTitles()) {
        SCOPED_TRACE(title);
        ASSERT_NE(fromLegacy.sheet(title), nullptr);
        EXPECT_EQ(renderCells(*fromLegacy.sheet(title)), renderCells(*fromModern.sheet(title)));
    }
    EXPECT_EQ(renderOwnReaderCells(legacyOut, "Summary"),
              renderOwnReaderCells(modernOut, "Summary"));
    const IndependentSheet* summary = fromLegacy.sheet("Summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->columnAAlignment, std::optional<std::string>("center"));
}

// The options for misshapen exports and tall buildings read .xls as they read .xlsx: fixtures
// made by LibreOffice from the tables in tests/fixtures/xls/make_fixtures.py.
TEST(LegacyWorkbookRun, TheOptionsForMisshapenExportsWorkOnXls) {
    TempDir dir;
    for (const char* name : {"export.xls", "moved_as.xls", "overstressed.xls", "tall.xls"}) {
        writeFileBytes(dir.file(name), readFileBytes(fixture(name)));
    }
    auto run = [&](std::vector<std::string> arguments, const std::string& output) {
        arguments.insert(arguments.begin(), {"-o", dir.file(output)});
        RunResult result = summarise(arguments);
        StandardErrorLines lines = splitStandardError(result.standardError);
        // The one remark of every .xls run is not counted here.
        lines.others.erase(std::remove_if(lines.others.begin(), lines.others.end(),
                                          [](const std::string& line) {
                                              return line.find("Excel 97-2003") !=
                                                     std::string::npos;
                                          }),
                           lines.others.end());
        return std::make_pair(result, lines);
    };

    auto [tidy, tidyLines] = run({dir.file("export.xls")}, "tidy.xlsx");
    ASSERT_EQ(tidy.status, 0) << describeRun(tidy);
    EXPECT_TRUE(tidyLines.warnings.empty()) << tidy.standardError;

    // As moved to column L: a warning without the option, the tidy summary with it.
    auto [moved, movedLines] = run({dir.file("moved_as.xls")}, "moved.xlsx");
    ASSERT_EQ(moved.status, 0) << describeRun(moved);
    ASSERT_EQ(movedLines.warnings.size(), 1u) << moved.standardError;
    EXPECT_NE(movedLines.warnings[0].find("cell L2 holds \"As\": --fields auto"),
              std::string::npos);
    auto [strict, strictLines] = run({"--strict", dir.file("moved_as.xls")}, "strict.xlsx");
    EXPECT_EQ(strict.status, 1);
    ASSERT_EQ(strictLines.others.size(), 1u) << strict.standardError;
    EXPECT_EQ(strictLines.others[0].rfind("column-summary: error 13: Type mismatch: sheet", 0), 0u);
    auto [named, namedLines] = run({"--fields", "auto", dir.file("moved_as.xls")}, "named.xlsx");
    ASSERT_EQ(named.status, 0) << describeRun(named);
    EXPECT_TRUE(namedLines.warnings.empty()) << named.standardError;
    EXPECT_EQ(renderOwnReaderCells(dir.file("named.xlsx"), "Summary"),
              renderOwnReaderCells(dir.file("tidy.xlsx"), "Summary"));

    // O/S in two stations of C2 on Story1 and one of C3 on Story3.
    auto [failed, failedLines] = run({dir.file("overstressed.xls")}, "failed.xlsx");
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failedLines.hints.size(), 1u) << failed.standardError;
    auto [stressed, stressedLines] =
        run({"--overstressed", dir.file("overstressed.xls")}, "stressed.xlsx");
    ASSERT_EQ(stressed.status, 0) << describeRun(stressed);
    EXPECT_EQ(stressedLines.others,
              std::vector<std::string>{"column-summary: 2 columns are overstressed (O/S), each "
                                       "last in its section: \"C2\", \"C3\""});
    const std::string summary = renderOwnReaderCells(dir.file("stressed.xlsx"), "Summary");
    // C2 (300X600, first) and C3 (450X750 C35, last), each alone in its section, carry O/S as
    // critical value and percentage; so do C2's Story1 cell and C3's Story3 cell.
    for (const char* line : {"B2 s \"C2\"", "D2 s \"O/S\"", "H2 s \"O/S\"", "I2 s \"O/S\"",
                             "B6 s \"C3\"", "F6 s \"O/S\"", "H6 s \"O/S\"", "I6 s \"O/S\""}) {
        EXPECT_NE(summary.find(std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                             << summary;
    }

    // 35 storeys and a 45000 mm2 column.
    auto [narrow, narrowLines] = run({dir.file("tall.xls")}, "narrow.xlsx");
    EXPECT_EQ(narrow.status, 1);
    ASSERT_EQ(narrowLines.others.size(), 1u) << narrow.standardError;
    EXPECT_EQ(narrowLines.others[0].rfind("column-summary: error 6: Overflow:", 0), 0u);
    EXPECT_NE(narrowLines.hints.at(0).find("--wide-limits"), std::string::npos);
    auto [wide, wideLines] = run({"--wide-limits", dir.file("tall.xls")}, "wide.xlsx");
    ASSERT_EQ(wide.status, 0) << describeRun(wide);
    const std::string tall = renderOwnReaderCells(dir.file("wide.xlsx"), "Summary");
    // L1 to L35 in D to AL, CRITICAL in AN: C2 (1500X1500) first with 45000, 2 %.
    for (const char* line : {"D1 s \"L1\"", "AL1 s \"L35\"", "AN1 s \"CRITICAL\"", "B2 s \"C2\"",
                             "D2 n 45000", "AN2 n 45000", "AO2 s \"2 %\""}) {
        EXPECT_NE(tall.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << tall;
    }
}

// A small .xls whose one long shared string fills 50000 cells: the new workbook holds the text
// once, in a shared-string part that the cells refer to by index, as a spreadsheet application
// writes it, and not once a cell (400 MB of sheet XML, and as much memory twice over).
TEST(LegacyWorkbookRun, AManyTimesSharedStringIsWrittenOnce) {
    TempDir dir;
    const std::string input = dir.file("texts.xls");
    writeCompoundFile(input, {{"Workbook", sharedTextWorkbookStream(50000, 8000)}});
    RunResult result = summarise({"-o", dir.file("texts.xlsx"), input});
    ASSERT_EQ(result.status, 0) << describeRun(result);

    std::size_t sheetSize = 0;
    std::map<std::string, std::size_t> occurrences;  // of the text, by entry
    std::string text;
    for (char16_t c : longSharedText(8000)) text += static_cast<char>(c);
    for (const ZipEntry& entry : readZipEntries(dir.file("texts.xlsx"))) {
        if (entry.name == "xl/worksheets/sheet2.xml") sheetSize = entry.bytes.size();
        for (std::size_t at = entry.bytes.find(text); at != std::string::npos;
             at = entry.bytes.find(text, at + 1)) {
            ++occurrences[entry.name];
        }
    }
    EXPECT_EQ(occurrences, (std::map<std::string, std::size_t>{{"xl/sharedStrings.xml", 1}}));
    EXPECT_LT(sheetSize, 4'000'000u);  // some 36 bytes a cell

    // openpyxl finds the text in every cell of sheet "Texts".
    const std::string count =
        "import sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
        "values = [v for row in book['Texts'].iter_rows(values_only=True) for v in row]\n"
        "print(book.sheetnames, len(values), len(set(values)), len(values[0]), "
        "values[0] == sys.argv[2], book['Cover']['A1'].value)\n";
    RunResult counted =
        runExecutable("/usr/bin/python3", {"-c", count, dir.file("texts.xlsx"), text});
    ASSERT_EQ(counted.status, 0) << describeRun(counted);
    EXPECT_EQ(counted.standardOutput, "['Cover', 'Texts', 'Summary'] 50000 1 8000 True Cover\n");
}

}  // namespace
}  // namespace cs::test
