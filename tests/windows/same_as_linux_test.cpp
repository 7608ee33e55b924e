// column-summary.exe on the fixtures of the end-to-end tests, and on some with the options for
// real exports, each run beside the Linux program on a copy of the same file: the same status,
// output name and reports, and the same workbook (every sheet cell by cell as openpyxl reads it,
// the summary as our own reader reads it, every package entry byte for byte; only the zip's
// timestamps may differ).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/e2e_run.h"
#include "e2e/failure_cases.h"
#include "e2e/summary_cases.h"
#include "e2e/unit_cases.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "support/zip_contents.h"
#include "windows/wine_test.h"

namespace cs::test {
namespace {

struct Fixture {
    std::string name;
    std::string fileName;                           // as saved in both folders
    std::function<void(const std::string&)> write;  // leaves the file missing, or writes it
    std::vector<std::string> options = {};          // before the workbook
};

std::function<void(const std::string&)> copying(const std::string& source) {
    const std::string bytes = readFileBytes(source);
    return [bytes](const std::string& path) { writeFileBytes(path, bytes); };
}

std::vector<Fixture> fixtures() {
    std::vector<Fixture> out;
    for (const SummaryCase& c : summaryCases()) {
        FixtureWorkbook workbook = c.workbook;
        out.push_back({c.name, "x.xlsx",
                       [workbook](const std::string& path) { writeFixture(path, workbook); }});
    }
    for (const FailureCase& c : failureCases()) {
        out.push_back({std::string("failing: ") + c.name, "x.xlsx", c.write});
    }
    // The Excel 97-2003 fixtures and the .xlsx twin of export.xls, read on Windows by another
    // compound-file library than on Linux.
    std::vector<std::string> legacy;
    for (const auto& entry :
         std::filesystem::directory_iterator(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".xls" || extension == ".xlsx") legacy.push_back(entry.path().string());
    }
    std::sort(legacy.begin(), legacy.end());
    legacy.push_back(COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx");
    for (const std::string& source : legacy) {
        const std::string name = std::filesystem::path(source).filename().string();
        out.push_back({name, name, copying(source)});
    }

    // The options for real exports, on some of the same files.
    const std::string exportXls = COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls";
    out.push_back(
        {"--sheet by name", "export.xls", copying(exportXls), {"--sheet", "column design"}});
    out.push_back({"--sheet past the last", "export.xls", copying(exportXls), {"--sheet", "3"}});
    const FixtureWorkbook mixed = summaryCases().front().workbook;
    const auto writeMixed = [mixed](const std::string& path) { writeFixture(path, mixed); };
    out.push_back(
        {"--sheet of a sheet without the table", "x.xlsx", writeMixed, {"--sheet", "Notes"}});
    out.push_back({"--limits", "x.xlsx", writeMixed, {"--limits", "0.2,1"}});
    const auto writePrefixed = [](const std::string& path) {
        writeFixture(path, exportWorkbook(twoElements("C300X600")));
    };
    out.push_back({"--dimensions-anywhere", "x.xlsx", writePrefixed, {"--dimensions-anywhere"}});
    ExportTable byLabel = mixedTable();
    std::stable_sort(
        byLabel.elements.begin(), byLabel.elements.end(),
        [](const ExportElement& a, const ExportElement& b) { return a.label < b.label; });
    const auto writeByLabel = [byLabel](const std::string& path) {
        writeFixture(path, exportWorkbook(byLabel));
    };
    out.push_back({"sorted by label", "x.xlsx", writeByLabel});
    out.push_back({"--storeys distinct", "x.xlsx", writeByLabel, {"--storeys", "distinct"}});
    // Values in their unit: rounded to its places by the same rule on both systems.
    for (const UnitCase& c : unitCases()) {
        const ExportTable table = c.table;
        const auto write = [table](const std::string& path) {
            writeFixture(path, exportWorkbook(table));
        };
        out.push_back({c.name, "x.xlsx", write, c.options});
        out.push_back({std::string(c.name) + ", without --units", "x.xlsx", write});
    }
    const auto writeCircular = [](const std::string& path) {
        writeFixture(path, exportWorkbook(twoElements("C600-M40")));
    };
    out.push_back({"--circles", "x.xlsx", writeCircular, {"--circles", "CIR,C"}});
    // A section the model names, defined in inches on a sheet of the export's own.
    const auto writeNamed = [](const std::string& path) {
        FixtureWorkbook workbook = exportWorkbook(twoElements("COL-A"));
        workbook.sheets.push_back(
            {"Rect",
             {textCell(1, 1, "TABLE:  Frame Section Property Definitions - Concrete Rectangular"),
              textCell(2, 1, "Name"), textCell(2, 2, "t3"), textCell(2, 3, "t2"),
              textCell(3, 2, "in"), textCell(3, 3, "in"), textCell(4, 1, "COL-A"),
              numberCell(4, 2, 24), numberCell(4, 3, 18)}});
        writeFixture(path, workbook);
    };
    out.push_back({"--sections workbook", "x.xlsx", writeNamed, {"--sections", "workbook"}});
    out.push_back({"a hint at --sections workbook", "x.xlsx", writeNamed});
    return out;
}

// `text` with every occurrence of `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string afterLastSeparator(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

void expectSameWorkbook(const std::string& linuxOutput, const std::string& windowsOutput) {
    const IndependentWorkbook linuxBook = readWithOpenpyxl(linuxOutput);
    const IndependentWorkbook windowsBook = readWithOpenpyxl(windowsOutput);
    EXPECT_EQ(windowsBook.sheetTitles(), linuxBook.sheetTitles());
    EXPECT_EQ(windowsBook.activeSheet, linuxBook.activeSheet);
    for (const IndependentSheet& sheet : linuxBook.sheets) {
        SCOPED_TRACE("sheet " + sheet.title);
        const IndependentSheet* other = windowsBook.sheet(sheet.title);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(renderCells(*other), renderCells(sheet));
        EXPECT_EQ(other->selected, sheet.selected);
        EXPECT_EQ(other->columnAAlignment, sheet.columnAAlignment);
    }
    EXPECT_EQ(renderOwnReaderCells(windowsOutput, "Summary"),
              renderOwnReaderCells(linuxOutput, "Summary"));

    const std::vector<ZipEntry> linuxEntries = readZipEntries(linuxOutput);
    const std::vector<ZipEntry> windowsEntries = readZipEntries(windowsOutput);
    ASSERT_EQ(windowsEntries.size(), linuxEntries.size());
    for (std::size_t i = 0; i < linuxEntries.size(); ++i) {
        EXPECT_EQ(windowsEntries[i].name, linuxEntries[i].name);
        EXPECT_TRUE(windowsEntries[i].bytes == linuxEntries[i].bytes)
            << linuxEntries[i].name << " differs";
    }
}

class SameAsLinux : public WineTest {};

TEST_F(SameAsLinux, EveryEndToEndFixtureGivesTheSameResultAndReports) {
    for (const Fixture& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        TempDir linuxFolder, windowsFolder;
        const std::string linuxInput = linuxFolder.file(fixture.fileName);
        const std::string windowsInput = windowsFolder.file(fixture.fileName);
        // One input for both: a writer stamps each file with the time it was written.
        fixture.write(linuxInput);
        // Copied rather than written again: the workbook writer stamps the second it writes a
        // file in its properties, which the output copies.
        if (std::filesystem::exists(linuxInput)) {
            writeFileBytes(windowsInput, readFileBytes(linuxInput));
        }

        std::vector<std::string> linuxLine = fixture.options, windowsLine = fixture.options;
        linuxLine.push_back(linuxInput);
        windowsLine.push_back(onWindows(windowsInput));
        RunResult linuxRun = summarise(linuxLine);
        RunResult windowsRun = summariseOnWindows(windowsLine);
        ASSERT_TRUE(linuxRun.exited) << describeRun(linuxRun);
        ASSERT_TRUE(windowsRun.exited) << describeRun(windowsRun);
        EXPECT_EQ(windowsRun.status, linuxRun.status)
            << "Linux: " << describeRun(linuxRun) << "\nWindows: " << describeRun(windowsRun);

        // The same reports, once each program's path to the input reads the same.
        const std::string linuxReport = replaced(linuxRun.standardError, linuxInput, "WORKBOOK");
        const std::string windowsReport = replaced(withLinuxLineEnds(windowsRun.standardError),
                                                   onWindows(windowsInput), "WORKBOOK");
        EXPECT_EQ(windowsReport, linuxReport);
        EXPECT_EQ(folderListing(windowsFolder.path()), folderListing(linuxFolder.path()));
        if (linuxRun.status != 0) {
            EXPECT_EQ(windowsRun.standardOutput, "");
            continue;
        }

        // The output path, in the form the user gave the input in.
        const std::string linuxOutput = singleLine(linuxRun.standardOutput);
        const std::string windowsOutput = singleLine(withLinuxLineEnds(windowsRun.standardOutput));
        const std::string outputName = afterLastSeparator(linuxOutput);
        EXPECT_EQ(windowsOutput, onWindows(windowsFolder.file(outputName)));
        expectSameWorkbook(linuxOutput, windowsFolder.file(outputName));
    }
}

}  // namespace
}  // namespace cs::test
