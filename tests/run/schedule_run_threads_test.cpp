#include <gtest/gtest.h>

#include <string>

#include "run/options/command_line.h"
#include "run/workbook_run.h"
#include "support/export_fixture.h"
#include "support/paths.h"
#include "support/zip_contents.h"

namespace cs {
namespace {

// A whole run with --bars of an export large enough that every part of it that runs beside
// another does: the groups' schedule in parts beside the summary's writing, and the
// two new sheets written and deflated each on its own thread. Run twice, the sheets read the
// same.
TEST(ScheduleRunThreads, ALargeExportComposesTheSameScheduleEachTime) {
    test::ExportTable table;
    const char* sections[] = {"300X600", "500X500", "400X400"};
    for (int storey = 3; storey >= 1; --storey) {
        for (int label = 1; label <= 400; ++label) {
            test::ExportElement element;
            element.storey = "Story" + std::to_string(storey);
            element.label = "C" + std::to_string(label);
            element.section = sections[(label + (storey == 1 ? 1 : 0)) % 3];
            const double value = (label * 97 + storey * 613) % 3000;
            element.values = {value, value - 10, value - 20};
            element.shearMajor = {300, 250, 200};
            element.height = 3000 + 100 * storey;
            table.elements.push_back(element);
        }
    }
    test::TempDir folder;
    const std::string input = folder.file("large.xlsx");
    test::writeFixture(input, test::exportWorkbook(table));
    std::string problem;
    const std::optional<CommandLine> options =
        parseCommandLine({"--bars", "12,16,20,25,32", input}, problem);
    ASSERT_TRUE(options) << problem;

    std::string sheets[2];
    for (std::string& sheet : sheets) {
        ComposedRun run = composeRun([&] { return input; }, NumberLocale(), *options);
        ASSERT_FALSE(run.failure) << run.failure->report();
        ASSERT_TRUE(run.result);
        const std::string output = folder.file("out.xlsx");
        test::writeFileBytes(output, run.result->bytes);
        for (const test::ZipEntry& entry : test::readZipEntries(output)) {
            if (entry.name == "xl/worksheets/sheet2.xml" ||
                entry.name == "xl/worksheets/sheet3.xml")
                sheet += entry.bytes;
        }
    }
    EXPECT_GT(sheets[0].size(), 100000u);
    EXPECT_EQ(sheets[0], sheets[1]);
}

}  // namespace
}  // namespace cs
