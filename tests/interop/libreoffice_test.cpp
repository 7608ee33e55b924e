// Our results in a real spreadsheet application: LibreOffice, headless, converts each sheet of
// a result to CSV; it must load the file without complaint and find in the summary exactly the
// cells we wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "e2e/e2e_run.h"
#include "run/host/file_host.h"
#include "run/host/result_saving.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/paths.h"

namespace cs::test {
namespace {

// soffice on the PATH, or the empty text.
std::string findSoffice() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string candidate = folder + "/soffice";
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// One CSV file as LibreOffice writes it (comma, double quotes doubled inside quoted fields,
// UTF-8): the non-empty fields by A1-style place.
std::map<std::string, std::string> readCsvCells(const std::string& csv) {
    std::map<std::string, std::string> cells;
    int row = 1, column = 1;
    std::string field;
    bool quoted = false;
    auto place = [&] {
        std::string letters;
        for (int c = column; c > 0; c = (c - 1) / 26) {
            letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
        }
        return letters + std::to_string(row);
    };
    auto endField = [&] {
        if (!field.empty()) cells[place()] = field;
        field.clear();
    };
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
            ++column;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            endField();
            ++row;
            column = 1;
        } else {
            field += c;
        }
    }
    endField();
    return cells;
}

// The cells of a sheet as openpyxl read them, as LibreOffice's CSV shows them: numbers in
// their shortest form (the summary holds 16-bit integers), texts as they are.
std::map<std::string, std::string> expectedCells(const IndependentSheet& sheet) {
    std::map<std::string, std::string> cells;
    for (const IndependentCell& cell : sheet.cells) {
        if (cell.type == 'n') {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.15g", cell.number);
            cells[cell.ref] = buffer;
        } else {
            cells[cell.ref] = cell.text;
        }
    }
    return cells;
}

std::string listing(const std::map<std::string, std::string>& cells) {
    std::string out;
    for (const auto& [place, value] : cells) out += place + " " + value + "\n";
    return out;
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Converts `workbook` with a profile of its own (runs that share one fail at random) and checks
// what LibreOffice says and writes: every sheet of `sheets`, in order, and the cells of the
// sheets `compared` (the summary's by default).
void expectLibreOfficeReads(const std::string& soffice, const std::string& workbook,
                            const std::vector<std::string>& compared = {"Summary"}) {
    IndependentWorkbook written = readWithOpenpyxl(workbook);
    TempDir work;
    const std::string out = work.file("csv");
    RunOptions options;
    // A first start of LibreOffice with a fresh profile takes a while, more on a loaded machine.
    options.timeLimit = std::chrono::minutes(5);
    options.environment = {{"HOME", work.path()}};
    RunResult run = runExecutable(
        soffice,
        {"--headless", "--norestore", "-env:UserInstallation=file://" + work.file("profile"),
         "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
         "--outdir", out, workbook},
        options);
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    // LibreOffice ends with status 0 even when it cannot load the file; it says so instead.
    const std::string said = lowered(run.standardOutput + run.standardError);
    for (const char* complaint : {"error", "repair", "corrupt", "could not be loaded"}) {
        EXPECT_EQ(said.find(complaint), std::string::npos) << describeRun(run);
    }

    const std::string stem = std::filesystem::path(workbook).stem().string();
    std::size_t lastWritten = 0;
    for (const IndependentSheet& sheet : written.sheets) {
        SCOPED_TRACE(sheet.title);
        const std::string line = "Writing sheet " + sheet.title + " -> ";
        std::size_t at = run.standardOutput.find(line);
        EXPECT_NE(at, std::string::npos) << run.standardOutput;
        EXPECT_GE(at, lastWritten) << "sheets out of order: " << run.standardOutput;
        if (at != std::string::npos) lastWritten = at;
    }
    for (const std::string& name : compared) {
        SCOPED_TRACE(name);
        const IndependentSheet* sheet = written.sheet(name);
        ASSERT_NE(sheet, nullptr);
        const std::string csv = out + "/" + stem + "-" + name + ".csv";
        ASSERT_TRUE(std::filesystem::exists(csv)) << describeRun(run);
        EXPECT_EQ(listing(readCsvCells(readFileBytes(csv))), listing(expectedCells(*sheet)));
    }
}

// The workbook as LibreOffice saves it again as .xlsx, in `folder`: what it understood of it.
std::string resavedByLibreOffice(const std::string& soffice, const std::string& workbook,
                                 const TempDir& folder) {
    RunOptions options;
    options.timeLimit = std::chrono::minutes(5);
    options.environment = {{"HOME", folder.path()}};
    RunResult run = runExecutable(
        soffice,
        {"--headless", "--norestore", "-env:UserInstallation=file://" + folder.file("profile"),
         "--convert-to", "xlsx", "--outdir", folder.file("out"), workbook},
        options);
    EXPECT_TRUE(run.exited && run.status == 0) << describeRun(run);
    return folder.file("out/" + std::filesystem::path(workbook).filename().string());
}

// The formats of a summary sheet that LibreOffice keeps when it saves: bold cells, fills, the
// printed page, the print titles and the printed grid, one a line.
std::string formatsOf(const IndependentSheet& sheet) {
    std::string out;
    for (const IndependentCell& cell : sheet.cells) {
        if (cell.bold) out += cell.ref + " bold\n";
        if (cell.fill) out += cell.ref + " " + *cell.fill + "\n";
    }
    const IndependentLayout& layout = sheet.layout;
    out += "orientation " + layout.orientation.value_or("none") + "\n";
    out += std::string("fit to page ") + (layout.fitToPage ? "yes" : "no") + ", " +
           std::to_string(layout.fitToWidth.value_or(-1)) + " wide, " +
           std::to_string(layout.fitToHeight.value_or(-1)) + " tall\n";
    out += "print titles " + layout.printTitleRows.value_or("none") + " " +
           layout.printTitleColumns.value_or("none") + "\n";
    out += std::string("grid lines ") + (layout.gridLines ? "printed" : "not printed") + "\n";
    return out;
}

class LibreOffice : public ::testing::Test {
  protected:
    void SetUp() override {
        soffice_ = findSoffice();
        if (soffice_.empty()) {
            GTEST_SKIP() << "soffice is not installed (Debian: libreoffice-calc-nogui, which "
                            "scripts/install-deps installs)";
        }
    }
    std::string soffice_;
};

// Several sections and storeys, the percentages, the empty row between sections, a text that
// needs quoting in CSV and characters beyond ASCII.
TEST_F(LibreOffice, ReadsTheSummaryOfAnExport) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story3", "C1", "300X600", {1200, 1350, 1100}},
                      {"Story2", "C1", "300X600", {1500, 1620, 1480}},
                      {"Story1", "C1", "300X600", {1700, 1800, 1650}},
                      {"Story3", "C2, \"east\"", "300X600", {900, 950, 1000}},
                      {"Story2", "C2, \"east\"", "300X600", {1000, 1010, 990}},
                      {"Story1", "C\xC3\xA9", "450X450", {400, 450, 425}}};
    writeFixture(dir.file("export.xlsx"), exportWorkbook(table));
    RunResult run = summarise({dir.file("export.xlsx")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    expectLibreOfficeReads(soffice_, singleLine(run.standardOutput));
}

// A legacy workbook's result is a package of our own making, not an edited copy.
TEST_F(LibreOffice, ReadsTheResultOfALegacyWorkbook) {
    TempDir dir;
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls",
                               dir.file("export.xls"));
    RunResult run = summarise({dir.file("export.xls")});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    expectLibreOfficeReads(soffice_, singleLine(run.standardOutput));
}

// The formats of the summary and the fills of --limits, on a result made from an .xlsx and one
// made from an .xls: LibreOffice loads both without complaint and keeps every format when it
// saves them again (all but the frozen row, since LibreOffice without a window saves no view
// settings: openpyxl reads that one in the end-to-end tests).
TEST_F(LibreOffice, KeepsTheSummarysFormatsAndFills) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story2", "C1", "300X600", {900, 800, 700}},
                      {"Story2", "C2", "300X600", {2700, 2600, 2500}},
                      {"Story1", "C3", "400X400", {8000, 7000, 6000}}};
    writeFixture(dir.file("export.xlsx"), exportWorkbook(table));
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls",
                               dir.file("legacy.xls"));
    for (const char* input : {"export.xlsx", "legacy.xls"}) {
        SCOPED_TRACE(input);
        RunResult run = summarise({"--limits", "1.5,1.7", dir.file(input)});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        const std::string output = singleLine(run.standardOutput);
        expectLibreOfficeReads(soffice_, output);

        TempDir work;
        const IndependentWorkbook ours = readWithOpenpyxl(output);
        const IndependentWorkbook theirs =
            readWithOpenpyxl(resavedByLibreOffice(soffice_, output, work));
        ASSERT_NE(ours.sheet("Summary"), nullptr);
        ASSERT_NE(theirs.sheet("Summary"), nullptr);
        const std::string formats = formatsOf(*ours.sheet("Summary"));
        EXPECT_NE(formats.find("orientation landscape\nfit to page yes, 1 wide, 0 tall\n"
                               "print titles $1:$1 none\ngrid lines printed\n"),
                  std::string::npos)
            << formats;
        EXPECT_NE(formats.find("FFFFC000"), std::string::npos) << formats;
        EXPECT_NE(formats.find("FFFF5050"), std::string::npos) << formats;
        EXPECT_EQ(formatsOf(*theirs.sheet("Summary")), formats);
        // Widths as LibreOffice keeps them, to its hundredths.
        for (const auto& [column, width] : ours.sheet("Summary")->layout.widths) {
            auto kept = theirs.sheet("Summary")->layout.widths.find(column);
            if (kept == theirs.sheet("Summary")->layout.widths.end()) continue;  // in a run
            EXPECT_NEAR(kept->second, width, 0.01) << column;
        }
    }
}

// With --bars, the Schedule after the summary: LibreOffice loads both sheets of a result from an
// .xlsx and from an .xls, reads the cells we wrote (the numbers as numbers), and keeps the
// printed page, the print titles, the fills, the merged bands and the page header and footer
// when it saves.
TEST_F(LibreOffice, ReadsAndKeepsTheSchedule) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story2", "C1", "600X600", {3000, 3600, 3100}},
                      {"Story2", "C2", "300X300", {8100, 0, 0}},
                      {"Story1", "C1", "600X600", {5000, 5200, 0}},
                      {"Story1", "C2", "300X300", {1200, 0, 0}}};
    writeFixture(dir.file("export.xlsx"), exportWorkbook(table));
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls",
                               dir.file("legacy.xls"));
    for (const char* input : {"export.xlsx", "legacy.xls"}) {
        SCOPED_TRACE(input);
        RunResult run =
            summarise({"--bars", "12,16,20,25,32", "--code", "aci318", dir.file(input)});
        ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
        const std::string output = singleLine(run.standardOutput);
        expectLibreOfficeReads(soffice_, output, {"Summary", "Schedule"});

        TempDir work;
        const IndependentWorkbook ours = readWithOpenpyxl(output);
        const IndependentWorkbook theirs =
            readWithOpenpyxl(resavedByLibreOffice(soffice_, output, work));
        for (const char* name : {"Summary", "Schedule"}) {
            SCOPED_TRACE(name);
            ASSERT_NE(ours.sheet(name), nullptr);
            ASSERT_NE(theirs.sheet(name), nullptr);
            EXPECT_EQ(formatsOf(*theirs.sheet(name)), formatsOf(*ours.sheet(name)));
            const IndependentLayout& kept = theirs.sheet(name)->layout;
            EXPECT_EQ(kept.header[0], "&F");
            EXPECT_EQ(kept.header[2], "&A");
            EXPECT_EQ(kept.footer[1], "page &P of &N");
        }
        const std::string formats = formatsOf(*ours.sheet("Schedule"));
        EXPECT_NE(formats.find("print titles $1:$1 $A:$C\n"), std::string::npos) << formats;
        // The bands and the legend lines stay merged.
        EXPECT_FALSE(ours.sheet("Schedule")->merged.empty());
        EXPECT_EQ(theirs.sheet("Schedule")->merged, ours.sheet("Schedule")->merged);
        for (const IndependentCell& cell : theirs.sheet("Schedule")->cells) {
            const IndependentCell* written = ours.sheet("Schedule")->find(cell.ref);
            ASSERT_NE(written, nullptr) << cell.ref;
            EXPECT_EQ(cell.type, written->type) << cell.ref;
            if (written->numberFormat != "General") {
                EXPECT_EQ(cell.numberFormat, written->numberFormat) << cell.ref;
            }
        }
    }
}

// Merged cells written through the host, on a result from an .xlsx and one from an .xls:
// openpyxl reads the ranges and the top-left values, LibreOffice loads the file without
// complaint and keeps the ranges when it saves it again.
TEST_F(LibreOffice, ReadsAndKeepsMergedCells) {
    TempDir dir;
    ExportTable table;
    table.elements = {{"Story1", "C1", "300X600", {900, 800, 700}}};
    writeFixture(dir.file("export.xlsx"), exportWorkbook(table));
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/export.xls",
                               dir.file("legacy.xls"));
    for (const char* input : {"export.xlsx", "legacy.xls"}) {
        SCOPED_TRACE(input);
        std::optional<ResultWorkbook> result;
        FileHostOptions options;
        options.onShown = [&](ResultWorkbook shown) { result = std::move(shown); };
        FileHost host(options);
        host.openWorkbook(dir.file(input));
        host.takeFirstWorksheet();
        host.addSheetAfter(host.sheetCount());
        host.nameSheet(u"Merged");
        host.writeCell(1, 1, Text(u"S.No"));
        host.writeCell(2, 4, Text(u"8 \u00D8 20"));
        host.fillCell(2, 4, 0xFF5050);
        host.writeCell(2, 7, 5);
        host.writeCell(3, 2, Text(u"two rows"));
        host.autofitColumns();
        host.mergeCells(2, 4, 2, 6);
        host.mergeCells(3, 2, 4, 3);
        host.show();
        ASSERT_TRUE(result);
        const std::string output =
            saveResult(*result, dir.file(input), dir.file(std::string("merged-") + input + ".xlsx"))
                .workbook;

        const IndependentWorkbook ours = readWithOpenpyxl(output);
        const IndependentSheet* merged = ours.sheet("Merged");
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->merged, (std::vector<std::string>{"B3:C4", "D2:F2"}));
        ASSERT_NE(merged->find("D2"), nullptr);
        EXPECT_EQ(merged->find("D2")->text, "8 \xC3\x98 20");
        EXPECT_EQ(merged->find("D2")->fill, "FFFF5050");
        ASSERT_NE(merged->find("G2"), nullptr);
        EXPECT_EQ(merged->find("G2")->number, 5);
        // A text across columns does not widen its first one.
        EXPECT_EQ(merged->layout.widths.count("D"), 0u);

        expectLibreOfficeReads(soffice_, output, {"Merged"});
        TempDir work;
        const IndependentWorkbook theirs =
            readWithOpenpyxl(resavedByLibreOffice(soffice_, output, work));
        ASSERT_NE(theirs.sheet("Merged"), nullptr);
        EXPECT_EQ(theirs.sheet("Merged")->merged, merged->merged);
    }
}

}  // namespace
}  // namespace cs::test
