// Realistic exports run as a new user at the desktop would: the default run, then the first
// remedy its windows offer (the first of its warnings' and hints', or of its failure's), taken.
// Each result's percentages are checked against hand-worked ones, and none is impossible or
// implausible where a plausible reading exists. The runs are composed in-process, as the
// desktop composes them, and the results read back by openpyxl.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "e2e/e2e_run.h"
#include "run/host/result_saving.h"
#include "run/options/option_table.h"
#include "run/remedy_offer.h"
#include "run/workbook_run.h"
#include "support/export_fixture.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"

namespace cs::test {
namespace {

const std::string kSquared = "\xC2\xB2";

// A section definition table of the workbook: name, depth and width in mm.
FixtureSheet rectangleTable(const std::vector<std::tuple<std::string, double, double>>& rows) {
    FixtureSheet sheet{"Rect", {}};
    sheet.cells = {
        textCell(1, 1, "TABLE:  Frame Section Property Definitions - Concrete Rectangular"),
        textCell(2, 1, "Name"),
        textCell(2, 2, "Material"),
        textCell(2, 3, "From File"),
        textCell(2, 4, "Depth"),
        textCell(2, 5, "Width"),
        textCell(3, 4, "mm"),
        textCell(3, 5, "mm")};
    std::int32_t row = 4;
    for (const auto& [name, depth, width] : rows) {
        sheet.cells.push_back(textCell(row, 1, name));
        sheet.cells.push_back(textCell(row, 2, "C30"));
        sheet.cells.push_back(textCell(row, 3, "No"));
        sheet.cells.push_back(numberCell(row, 4, depth));
        sheet.cells.push_back(numberCell(row, 5, width));
        ++row;
    }
    return sheet;
}

ExportTable tableIn(const std::string& unit, std::vector<ExportElement> elements) {
    ExportTable table;
    table.areaUnit = unit;
    table.elements = std::move(elements);
    return table;
}

// Each label's storeys from the top down, label after label (a table sorted by label).
std::vector<ExportElement> byLabel(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& labels) {
    std::vector<ExportElement> elements;
    for (const auto& [label, storeys] : labels) {
        double value = 1000;
        for (const std::string& storey : storeys) {
            elements.push_back({storey, label, "400X400", {value, 0, 0}});
            value += 100;
        }
    }
    return elements;
}

struct Case {
    const char* name;
    FixtureWorkbook workbook;
    std::optional<std::string> remedy;  // the first remedy offered, as typed; none: nothing
    // After it: "label section" -> the percentage's text.
    std::map<std::string, std::string> percentages;
    // After it, when given: the storey headings from column D on.
    std::vector<std::string> storeys = {};
};

std::vector<Case> cases() {
    const std::vector<std::string> tower = {"Roof", "L5", "L4", "L3", "L2", "L1", "GF", "B1"};
    const std::vector<std::string> podium = {"L1", "GF", "B1"};
    std::vector<Case> out;
    // cm² with sections named in cm, mm and m: the units warning's remedy names the unit under
    // which the ratios are plausible. 56.7 / 1800 cm² = 3.15 %, 19.63 / 1600 = 1.2269 %.
    for (const auto& [unit, first, second, remedy] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"cm", "30X60", "40X40", "--units --section-unit cm"},
             {"mm", "300X600", "400X400", "--units"},
             {"m", "0.3X0.6", "0.4X0.4", "--units --section-unit m"}}) {
        out.push_back(
            {"cm\xC2\xB2, sections in cm, mm or m",
             exportWorkbook(tableIn("cm" + kSquared, {{"L1", "P14", first, {56.7, 50, 40}},
                                                      {"L1", "C2", second, {19.63, 12, 0}}})),
             remedy,
             {{std::string("P14 ") + first, "3.15 %"}, {std::string("C2 ") + second, "1.23 %"}}});
        (void)unit;
    }
    // in² with inch names: 13.43 / 576 in² = 2.3316 %, 6.51 / 432 = 1.5069 %.
    out.push_back({"in\xC2\xB2, sections in inches",
                   exportWorkbook(tableIn("in" + kSquared, {{"L1", "C1", "24X24", {13.43, 12, 11}},
                                                            {"L1", "C4", "18X24", {6.51, 6, 0}}})),
                   "--units",
                   {{"C1 24X24", "2.33 %"}, {"C4 18X24", "1.51 %"}}});
    // mm² with sections named in cm: 2800 / 1800 is 155.56 % as read, impossible; in cm,
    // 2800 / 180000 mm² = 1.5556 %.
    out.push_back({"mm\xC2\xB2, sections named in cm",
                   exportWorkbook(tableIn("mm" + kSquared, {{"L1", "C1", "30X60", {2800, 2000, 0}},
                                                            {"L1", "C2", "40X40", {1600, 0, 0}}})),
                   "--units --section-unit cm",
                   {{"C1 30X60", "1.56 %"}, {"C2 40X40", "1 %"}}});
    // Names like C1, C40 and COL1 are no diameters: the workbook's table defines them, and its
    // hint comes first. 3600 / 600X600 = 1 %, 2000 / 400X400 = 1.25 %, 4500 / 500X600 = 1.5 %.
    {
        FixtureWorkbook named =
            exportWorkbook(tableIn("mm" + kSquared, {{"L1", "A1", "C1", {3600, 0, 0}},
                                                     {"L1", "A2", "C40", {2000, 0, 0}},
                                                     {"L1", "A3", "COL1", {4500, 0, 0}}}));
        named.sheets.push_back(
            rectangleTable({{"C1", 600, 600}, {"C40", 400, 400}, {"COL1", 500, 600}}));
        out.push_back({"C1, C40 and COL1 defined by the workbook",
                       named,
                       "--sections workbook",
                       {{"A1 C1", "1 %"}, {"A2 C40", "1.25 %"}, {"A3 COL1", "1.5 %"}}});
    }
    // The same names without a table: nothing offered, for no reading explains them.
    out.push_back({"C1, C40 and COL1 alone",
                   exportWorkbook(tableIn("mm" + kSquared, {{"L1", "A1", "C1", {3600, 0, 0}},
                                                            {"L1", "A2", "C40", {2000, 0, 0}},
                                                            {"L1", "A3", "COL1", {4500, 0, 0}}})),
                   std::nullopt,
                   {}});
    // Real circles, two prefixes in one hint: 2827 / (π 300²) = 0.99985 %, 4418 / (π 375²) =
    // 1.00003 %.
    out.push_back({"C600 and CIR750",
                   exportWorkbook(tableIn("mm" + kSquared, {{"L1", "A1", "C600", {2827, 0, 0}},
                                                            {"L1", "A2", "CIR750", {4418, 0, 0}}})),
                   "--circles C,CIR",
                   {{"A1 C600", "1 %"}, {"A2 CIR750", "1 %"}}});
    // A podium label first in a table sorted by label: the building's order, bottom up.
    {
        Case podiumFirst{
            "podium first, sorted by label",
            exportWorkbook(tableIn("mm" + kSquared, byLabel({{"P1", podium}, {"T1", tower}}))),
            "--storeys distinct",
            {{"P1 400X400", "0.75 %"}, {"T1 400X400", "1.06 %"}},
            {"B1", "GF", "L1", "L2", "L3", "L4", "L5", "Roof"}};
        out.push_back(podiumFirst);
    }
    // A section step: C1 is the last label of 600X600 and the first of 700X700. 10404 /
    // 360000 = 2.89 %, 13965 / 490000 = 2.85 %.
    out.push_back(
        {"a section step",
         exportWorkbook(tableIn("mm" + kSquared, {{"L2", "A1", "600X600", {9000, 0, 0}},
                                                  {"L2", "C1", "600X600", {10404, 0, 0}},
                                                  {"L1", "C1", "700X700", {13965, 0, 0}},
                                                  {"L1", "D1", "700X700", {4900, 0, 0}}})),
         "--split-sections",
         {{"A1 600X600", "2.5 %"},
          {"C1 600X600", "2.89 %"},
          {"C1 700X700", "2.85 %"},
          {"D1 700X700", "1 %"}}});
    return out;
}

// The cells of the summary by row: column letters -> the cell.
std::map<int, std::map<std::string, const IndependentCell*>> rowsOf(const IndependentSheet& sheet) {
    std::map<int, std::map<std::string, const IndependentCell*>> rows;
    for (const IndependentCell& cell : sheet.cells) {
        std::size_t digits = cell.ref.find_first_of("0123456789");
        rows[std::stoi(cell.ref.substr(digits))][cell.ref.substr(0, digits)] = &cell;
    }
    return rows;
}

TEST(PlausibleRemedies, TheFirstRemedyOfferedGivesTheHandWorkedPercentages) {
    for (Case& c : cases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string input = dir.file("x.xlsx");
        writeFixture(input, c.workbook);
        const CommandLine defaults;
        ComposedRun first = composeRun([&] { return input; }, NumberLocale{}, defaults);
        const std::vector<Remedy> candidates =
            first.failure ? first.failure->remedies() : noticeRemedies(first.notices);
        const std::optional<Remedy> remedy = offeredRemedy(candidates, {}, defaults);
        std::string told;
        for (const std::string& line : first.notices.lines()) told += line + "\n";
        if (first.failure) {
            told += first.failure->report() + "\n";
            for (const std::string& hint : first.failure->hints()) told += hint + "\n";
        }
        ASSERT_EQ(remedy.has_value(), c.remedy.has_value()) << told;
        if (!remedy) continue;
        EXPECT_EQ(commandLineText(*remedy), *c.remedy) << told;

        CommandLine options = defaults;
        std::string problem;
        ASSERT_TRUE(applyRemedy(options, *remedy, problem)) << problem;
        ComposedRun second = composeRun([&] { return input; }, NumberLocale{}, options);
        ASSERT_FALSE(second.failure) << second.failure->report();
        ASSERT_TRUE(second.result);
        for (const std::string& line : second.notices.lines())
            EXPECT_EQ(line.rfind("warning: ", 0), std::string::npos) << line;
        const std::string saved =
            saveResult(*second.result, input, dir.file("after.xlsx")).workbook;
        IndependentWorkbook book = readWithOpenpyxl(saved);
        const IndependentSheet* summary = book.sheet("Summary");
        ASSERT_NE(summary, nullptr);
        std::map<std::string, std::string> shown;
        for (const auto& [row, cells] : rowsOf(*summary)) {
            if (row == 1 || cells.count("B") == 0) continue;
            std::string percentage;
            for (const auto& [column, cell] : cells) {
                if (cell->type == 's' && cell->text.size() > 2 &&
                    cell->text.compare(cell->text.size() - 2, 2, " %") == 0)
                    percentage = cell->text;
            }
            shown[cells.at("B")->text + " " + cells.at("C")->text] = percentage;
            double value = 0;
            ASSERT_TRUE(parseLocaleNumber(asciiText(percentage.substr(0, percentage.size() - 2)),
                                          NumberLocale{}, value))
                << percentage;
            EXPECT_LE(value, 10) << percentage;
        }
        EXPECT_EQ(shown, c.percentages);
        if (!c.storeys.empty()) {
            std::vector<std::string> headings;
            const auto rows = rowsOf(*summary);
            for (const auto& [column, cell] : rows.at(1)) {
                if (column.size() == 1 && column >= "D" && cell->type == 's' &&
                    cell->text.rfind("CRITICAL", 0) != 0)
                    headings.push_back(cell->text);
            }
            EXPECT_EQ(headings, c.storeys);
        }
    }
}

// On the command line the impossible percentage is a warning naming the group and the reading
// that explains it, the result saved as ever; --strict fails on it, saving nothing.
TEST(PlausibleRemedies, AnImpossiblePercentageIsWarnedAndFailsUnderStrict) {
    TempDir dir;
    const std::string input = dir.file("x.xlsx");
    writeFixture(input,
                 exportWorkbook(tableIn("mm" + kSquared, {{"L1", "C1", "30X60", {2800, 2000, 0}},
                                                          {"L1", "C2", "40X40", {1600, 0, 0}}})));
    const std::string warning =
        "groups \"C1\" (155.56 %), \"C2\" (100 %) are above 10 %, more steel than a design "
        "code allows, and 1 above 100 % of the section's area, which no column holds: with "
        "--units --section-unit cm they are 1 % to 1.56 %";
    RunResult run = summarise({input});
    ASSERT_TRUE(run.exited && run.status == 0) << describeRun(run);
    EXPECT_EQ(run.standardError, "column-summary: warning: " + warning + "\n");
    RunResult strict = summarise({"--strict", "-o", dir.file("strict.xlsx"), input});
    ASSERT_TRUE(strict.exited) << describeRun(strict);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.standardError, "column-summary: error 13: Type mismatch: " + warning + "\n");
    EXPECT_EQ(folderListing(dir.path()), (std::vector<std::string>{"x-summary.xlsx", "x.xlsx"}));
}

}  // namespace
}  // namespace cs::test
