// The tools the whole-program tests stand on: the fixture writer and openpyxl must agree on
// what a fixture holds, and the program runner must not hang or lose output.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/program_run.h"

namespace cs::test {
namespace {

// Builds small workbooks in a temporary folder, reads them back with openpyxl and compares cell by
// cell, then runs ordinary system programs through the runner and checks what it reports. The
// expectations are written out by hand, so an error shared by the writer and the reader's
// rendering would still show. The first two tests pass data from fixture description to file to
// independent reading; the third needs no workbook and looks at input, environment, folder,
// failure and time limit in turn. The tests share no state, and each temporary folder belongs to
// the block that declares it.
TEST(TestTools, OpenpyxlReadsWhatTheFixtureWriterWrote) {
    FixtureWorkbook workbook;
    workbook.sheets = {
        {"Data \xE2\x9C\x93",
         {numberCell(1, 1, 2.5), textCell(1, 2, "caf\xC3\xA9 \xF0\x9F\x8F\x97 \"q\" \\"),
          booleanCell(2, 1, true), formulaCell(2, 2, "=A1*2", 5),
          formulaTextCell(3, 11, "=\"x\"", "x"), formattedBlankCell(4, 1), textCell(7, 11, "abc"),
          numberCell(7, 11, -3)}},  // the later cell replaces
        {"Second", {textCell(1, 1, "only")}}};
    workbook.activeSheet = 1;
    // Cells come in row order, then column order, and column 11 is K. A4 has no line because a
    // formatted blank holds no value, and K7 shows -3, not "abc". Formulas appear as their cached
    // results: B2 is 5. Quotes and backslashes inside a text are rendered unescaped.
    const std::string expected =
        "A1 n 2.5\n"
        "B1 s \"caf\xC3\xA9 \xF0\x9F\x8F\x97 \"q\" \\\"\n"
        "A2 b TRUE\n"
        "B2 n 5\n"
        "K3 s \"x\"\n"
        "K7 n -3\n";
    // The same expected text serves both ways of storing strings, so neither may change a value or
    // a type.
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        TempDir dir;
        workbook.constantMemory = constantMemory;
        writeFixture(dir.file("f.xlsx"), workbook);
        IndependentWorkbook read = readWithOpenpyxl(dir.file("f.xlsx"));
        EXPECT_EQ(read.sheetTitles(), (std::vector<std::string>{"Data \xE2\x9C\x93", "Second"}));
        EXPECT_EQ(read.activeSheet, "Second");
        // Stops the test here on a wrong count, since the next line indexes the first sheet.
        ASSERT_EQ(read.sheets.size(), 2u);
        EXPECT_EQ(renderCells(read.sheets[0]), expected);
    }
}

// The table is moved off A1 so that a writer or helper that ignores firstRow or firstColumn fails.
TEST(TestTools, ExportTableHasThreeHeadingRowsThenThreeRowsPerElement) {
    ExportTable table;
    table.firstRow = 2;
    table.firstColumn = 3;
    table.elements = {{"Story2", "C1", "300X600", {1, 2, 3}},
                      {"Story1", "C2", "400X400", {4, 5, 6}}};
    TempDir dir;
    writeFixture(dir.file("e.xlsx"), exportWorkbook(table));
    IndependentWorkbook read = readWithOpenpyxl(dir.file("e.xlsx"));
    ASSERT_EQ(read.sheets.size(), 1u);
    const IndependentSheet& sheet = read.sheets[0];
    EXPECT_EQ(sheet.title, "Columns");
    // Element and row within it count from 0: first row 2, plus 3 heading rows, plus 1 * 3, plus 2
    // gives 10.
    EXPECT_EQ(exportRow(table, 1, 2), 10);
    // Title at C2, field names in row 3 (As in column M, the 11th), units in row 4, elements
    // from row 5, the last field in column Q.
    for (auto [ref, text] : std::vector<std::pair<const char*, const char*>>{{"C3", "Story"},
                                                                             {"M3", "As"},
                                                                             {"Q3", "AVMinor"},
                                                                             {"C5", "Story2"},
                                                                             {"D5", "C1"},
                                                                             {"F7", "300X600"},
                                                                             {"C10", "Story1"},
                                                                             {"F10", "400X400"}}) {
        const IndependentCell* cell = sheet.find(ref);
        ASSERT_NE(cell, nullptr) << ref;
        EXPECT_EQ(cell->text, text) << ref;
    }
    ASSERT_NE(sheet.find("C2"), nullptr);
    EXPECT_EQ(sheet.find("C2")->type, 's');
    for (auto [ref, value] :
         std::vector<std::pair<const char*, double>>{{"M5", 1}, {"M7", 3}, {"M8", 4}, {"M10", 6}}) {
        const IndependentCell* cell = sheet.find(ref);
        ASSERT_NE(cell, nullptr) << ref;
        EXPECT_EQ(cell->type, 'n') << ref;
        EXPECT_EQ(cell->number, value) << ref;
    }
    // Two elements fill rows 5 to 10 and the fields end at Q, so row 11 and column R must be
    // empty.
    EXPECT_EQ(sheet.find("M11"), nullptr);
    EXPECT_EQ(sheet.find("R5"), nullptr);
}

TEST(TestTools, ProgramRunPassesInputEnvironmentAndFolderAndStopsAHang) {
    // More than a pipe holds, both ways, so that a runner that writes before it reads hangs.
    std::string input;
    // The numbers differ from line to line, so a lost, repeated or reordered block shows in the
    // comparison.
    for (int i = 0; input.size() < (1u << 20); ++i) input += std::to_string(i) + "\n";
    RunOptions options;
    options.standardInput = input;
    RunResult cat = runExecutable("/bin/cat", {}, options);
    EXPECT_TRUE(cat.exited && cat.status == 0) << describeRun(cat);
    EXPECT_EQ(cat.standardOutput, input);

    TempDir dir;
    options = RunOptions{};
    options.environment = {{"COLUMN_SUMMARY_PROBE", "a b"}, {"HOME", std::nullopt}};
    options.workingDirectory = dir.path();
    // The newline put in front lets the searches below match a name at the start of a line even
    // when it is the first variable printed.
    const std::string variables = "\n" + runExecutable("/usr/bin/env", {}, options).standardOutput;
    EXPECT_NE(variables.find("\nCOLUMN_SUMMARY_PROBE=a b\n"), std::string::npos);
    EXPECT_EQ(variables.find("\nHOME="), std::string::npos);
    // The options do not mention DISPLAY, so the runner itself must keep it out, even when the
    // tests run in a desktop session.
    EXPECT_EQ(variables.find("\nDISPLAY="), std::string::npos);
    RunResult pwd = runExecutable("/bin/pwd", {"-P"}, options);
    // Both sides resolve symbolic links, since the temporary folder may be reached through one.
    EXPECT_EQ(pwd.standardOutput, std::filesystem::canonical(dir.path()).string() + "\n");

    RunResult failing = runExecutable("/bin/ls", {dir.file("missing")});
    EXPECT_TRUE(failing.exited);
    EXPECT_NE(failing.status, 0);
    EXPECT_NE(failing.standardError, "");

    // Fresh options drop the environment and folder set above.
    options = RunOptions{};
    options.timeLimit = std::chrono::milliseconds(200);
    RunResult hang = runExecutable("/bin/sleep", {"60"}, options);
    EXPECT_TRUE(hang.timedOut);
    EXPECT_FALSE(hang.exited);
    EXPECT_EQ(hang.signal, SIGKILL);

    // A program that cannot be started throws, unlike one that starts and fails, which gives a
    // result with its status.
    EXPECT_THROW(runExecutable(dir.file("no-such-program"), {}), std::runtime_error);
}

}  // namespace
}  // namespace cs::test
