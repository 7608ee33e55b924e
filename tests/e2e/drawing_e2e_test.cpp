// --drawing: the schedule drawn beside the result, read back by poppler, qpdf and ezdxf; its bad
// uses refused with the accepted values named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "e2e/e2e_run.h"
#include "support/drawing_readers.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

void writeExport(const std::string& path) {
    ExportTable table;
    table.elements = {{"Story2", "C1", "600X600", {3000, 3600, 3100}},
                      {"Story1", "C1", "600X600", {5000, 5200, 0}}};
    writeFixture(path, exportWorkbook(table));
}

// Status 2 and one line naming what is wrong and what is accepted; nothing saved.
TEST(Drawing, BadUsesAreRefusedNamingWhatIsAccepted) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--drawing", "pdf"}, "--bars"},
        {{"--bars", "16,20", "--drawing", "svg"}, "pdf, dxf or pdf,dxf, not \"svg\""},
        {{"--bars", "16,20", "--drawing", "pdf", "--paper", "A0"},
         "A1, A2, A3, A4, letter, tabloid, not \"A0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeExport(input);
        std::vector<std::string> args = c.args;
        args.push_back(input);
        RunResult run = summarise(args);
        EXPECT_TRUE(run.exited && run.status == 2) << describeRun(run);
        EXPECT_NE(run.standardError.find(c.says), std::string::npos) << run.standardError;
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(folderListing(dir.path()), std::vector<std::string>{"x.xlsx"});
    }
}

// A label in Chinese: the PDF's standard font lacks it, which a remark says; the DXF keeps it.
TEST(Drawing, CharactersThePdfFontLacksAreToldAndKeptInTheDxf) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    ExportTable table;
    table.elements = {{"Story1", "柱1", "600X600", {3000, 3600, 3100}}};
    writeFixture(input, exportWorkbook(table));
    RunResult run =
        summarise({"--bars", "16,20,25", "--code", "aci318", "--drawing", "pdf,dxf", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_NE(run.standardError.find("the drawing's PDF shows 1 character as \"?\""),
              std::string::npos)
        << run.standardError;
    EXPECT_NE(readPdfText(dir.file("x-summary-schedule.pdf")).find("?1"), std::string::npos);
    const DxfAccount dxf = readDxfWithEzdxf(dir.file("x-summary-schedule.dxf"));
    EXPECT_EQ(dxf.auditErrors, 0);
    EXPECT_TRUE(std::any_of(dxf.texts.begin(), dxf.texts.end(), [](const DxfText& text) {
        return text.text == "柱1" || text.text ==
                                         "\\U+67F1"
                                         "1";
    }));
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The bundled example drawn as PDF and DXF: each file beside the result and printed after it;
// the PDF holds every label, storey, and every bars and ties text of the Schedule sheet
// (openpyxl reads them), and the title block; in the DXF every bar stands in its outline at
// cover, tie and half a bar from the faces it is on, the bars of each face evenly spaced.
TEST(Drawing, TheExampleDrawnBesideItsResult) {
    TempDir dir;
    const std::string input = dir.file("columns.xlsx");
    std::filesystem::copy_file(COLUMN_SUMMARY_SOURCE_DIR "/examples/columns.xlsx", input);
    // The sheet chosen in other letters: the title names it as the workbook spells it.
    RunResult run = summarise(
        {"--sheet", "column design", "--bars", "12,16,20,25,32", "--drawing", "pdf,dxf", input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    const std::string pdf = dir.file("columns-summary-schedule.pdf");
    const std::string dxf = dir.file("columns-summary-schedule.dxf");
    EXPECT_EQ(run.standardOutput,
              dir.file("columns-summary.xlsx") + "\n" + pdf + "\n" + dxf + "\n");

    const IndependentWorkbook book = readWithOpenpyxl(dir.file("columns-summary.xlsx"));
    const IndependentSheet* schedule = book.sheet("Schedule");
    ASSERT_NE(schedule, nullptr);
    // The sheet's headings name its columns; its texts are what the drawing must show.
    std::map<std::string, std::string> headings;  // column letters to heading
    std::set<std::string> groupRows;              // rows with a number in column A
    std::set<std::string> expected;
    for (const IndependentCell& cell : schedule->cells) {
        if (cell.ref[0] == 'A' && cell.type == 'n') groupRows.insert(cell.ref.substr(1));
    }
    for (const IndependentCell& cell : schedule->cells) {
        const std::string column = cell.ref.substr(0, cell.ref.find_first_of("0123456789"));
        const std::string row = cell.ref.substr(column.size());
        if (row != "1" && !groupRows.count(row)) continue;  // the legend under the table
        if (row == "1") {
            headings[column] = cell.text;
            if (cell.text.rfind("Story", 0) == 0) expected.insert(cell.text);
            continue;
        }
        if (cell.type != 's' || !headings.count(column)) continue;
        const std::string& heading = headings[column];
        if (heading == "COLUMN LABEL" || heading == "TIES" || heading.rfind("Story", 0) == 0)
            expected.insert(cell.text);
    }
    ASSERT_GE(expected.size(), 4u + 6 + 6);
    expected.insert({"CT1", "CT6", "Workbook: columns.xlsx", "Table: sheet \"Column Design\"",
                     "Design code: ACI 318", "Cover 40 mm, aggregate 20 mm, lap 50 × bar",
                     "Sections at 1:25", "Sheet 1 of 1"});

    const PdfInfo info = readPdfInfo(pdf);
    EXPECT_EQ(info.pages, 1);
    EXPECT_NEAR(info.widthMm, 420, 0.2);
    EXPECT_NEAR(info.heightMm, 297, 0.2);
    EXPECT_EQ(qpdfProblems(pdf), "");
    const std::string text = withoutBlanks(readPdfText(pdf));
    for (const std::string& shown : expected)
        EXPECT_NE(text.find(withoutBlanks(shown)), std::string::npos) << shown;

    const DxfAccount account = readDxfWithEzdxf(dxf);
    EXPECT_EQ(account.auditErrors, 0);
    const std::set<double> radii = {6, 8, 10, 12.5, 16};
    std::size_t placed = 0, bars = 0;
    for (const DxfCircle& bar : account.circles) bars += bar.layer == "BARS";
    for (const DxfRect& outline : account.outlines) {
        std::vector<DxfCircle> inside;
        for (const DxfCircle& bar : account.circles) {
            if (bar.layer == "BARS" && bar.x > outline.x0 && bar.x < outline.x1 &&
                bar.y > outline.y0 && bar.y < outline.y1)
                inside.push_back(bar);
        }
        SCOPED_TRACE(std::to_string(outline.x1 - outline.x0) + " x " +
                     std::to_string(outline.y1 - outline.y0));
        ASSERT_GE(inside.size(), 4u);
        const double r = inside.front().radius;
        EXPECT_TRUE(radii.count(r)) << r;
        const double inset = 40 + 10 + r;  // cover, the ties of 10 mm, half a bar
        // Each face's bars: those at the inset from it, evenly spaced between the corners.
        auto face = [&](bool vertical, double at) {
            std::vector<double> along;
            for (const DxfCircle& bar : inside) {
                EXPECT_NEAR(bar.radius, r, 1e-9);
                if (std::abs((vertical ? bar.x : bar.y) - at) < 0.1)
                    along.push_back(vertical ? bar.y : bar.x);
            }
            std::sort(along.begin(), along.end());
            EXPECT_GE(along.size(), 2u);
            if (along.size() < 2) return along.size();
            const double step =
                (along.back() - along.front()) / static_cast<double>(along.size() - 1);
            for (std::size_t i = 0; i < along.size(); ++i)
                EXPECT_NEAR(along[i], along.front() + step * static_cast<double>(i), 0.1);
            EXPECT_NEAR(along.front(), (vertical ? outline.y0 : outline.x0) + inset, 0.1);
            EXPECT_NEAR(along.back(), (vertical ? outline.y1 : outline.x1) - inset, 0.1);
            return along.size();
        };
        const std::size_t onFaces =
            face(true, outline.x0 + inset) + face(true, outline.x1 - inset) +
            face(false, outline.y0 + inset) + face(false, outline.y1 - inset);
        // Every bar on a face, the corners on two.
        EXPECT_EQ(onFaces, inside.size() + 4);
        placed += inside.size();
    }
    EXPECT_EQ(placed, bars);
    EXPECT_GT(bars, 0u);
}

}  // namespace
}  // namespace cs::test
