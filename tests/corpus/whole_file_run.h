#pragma once

// One run of the built program on a copy of a whole workbook file, with everything a run must
// keep to whatever the file holds: it ends in time, with status 0 or 1 and never by a signal;
// a failure is one report line with the expected error number (after any warnings about the
// input, before any hints); a result opens in our reader and in openpyxl; the input is
// unchanged and nothing else is left in its folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/failure.h"
#include "e2e/e2e_run.h"
#include "support/independent_reader.h"
#include "support/output_checks.h"
#include "support/paths.h"
#include "workbook/xlsx_read/xlsx_workbook.h"

namespace cs::test {

// openpyxl cannot read some inputs at all; their results are then read by our reader alone.
enum class Openpyxl { Reads, CannotReadTheInput };

struct WholeFileCase {
    const char* file;
    int error;  // 0: a summary is written; else the error number of the one report
    // What the report must say: for encrypted and non-workbook files, what the file is.
    const char* mention = "";
    Openpyxl openpyxl = Openpyxl::Reads;
};

// The report's fixed start for an error number: "column-summary: error 13: Type mismatch: ".
inline std::string reportStart(int error) {
    return "column-summary: error " + std::to_string(error) + ": " +
           describe(static_cast<ErrorNumber>(error)) + ": ";
}

inline bool isLegacyName(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".xls";
}

// The result opens in our reader (sheet 1 and the summary read back) and in openpyxl, with the
// summary last and active.
inline void expectReadableResult(const WholeFileCase& c, const std::string& output) {
    try {
        XlsxWorkbook book = openXlsxWorkbook(output);
        ASSERT_FALSE(book.sheets.empty());
        EXPECT_EQ(textToUtf8(book.sheets.back().name).rfind("Summary", 0), 0u);
        readXlsxWorksheet(book, book.sheets.back(), 16384);
        if (book.sheets.front().kind == SheetEntry::Kind::Worksheet) {
            readXlsxWorksheet(book, book.sheets.front(), 11);
        }
    } catch (const Failure& failure) {
        ADD_FAILURE() << "our reader does not open the result: " << failure.report();
    }
    if (c.openpyxl == Openpyxl::CannotReadTheInput) return;
    try {
        IndependentWorkbook book = readWithOpenpyxl(output);
        ASSERT_FALSE(book.sheets.empty());
        EXPECT_EQ(book.sheets.back().title.rfind("Summary", 0), 0u);
        EXPECT_EQ(book.activeSheet, book.sheets.back().title);
    } catch (const std::exception& problem) {
        ADD_FAILURE() << "openpyxl does not open the result: " << problem.what();
    }
}

// Runs the program on a copy of `folder`/`c.file` in a folder of its own.
inline void runWholeFile(const std::string& folder, const WholeFileCase& c,
                         RunOptions options = {}) {
    TempDir dir;
    const std::string input = dir.file(c.file);
    std::filesystem::copy_file(folder + "/" + c.file, input);
    const std::string bytes = readFileBytes(input);

    // Far above the slowest file under the sanitizers; only a hang reaches it.
    options.timeLimit = std::chrono::minutes(5);
    // The leak suppressions name libgsf's frames, which only the slow unwinder sees; their
    // account would be a second line on standard error.
    options.environment.push_back({"ASAN_OPTIONS", "fast_unwind_on_malloc=0"});
    options.environment.push_back({"LSAN_OPTIONS", "suppressions=" COLUMN_SUMMARY_SOURCE_DIR
                                                   "/tests/lsan.supp:print_suppressions=0"});
    RunResult run = summarise({input}, options);
    ASSERT_FALSE(run.timedOut) << describeRun(run);
    ASSERT_TRUE(run.exited) << describeRun(run);

    std::vector<std::string> expectedListing{c.file};
    if (c.error == 0) {
        ASSERT_EQ(run.status, 0) << describeRun(run);
        const std::string output = singleLine(run.standardOutput);
        ASSERT_EQ(std::filesystem::path(output).parent_path(), dir.path()) << output;
        expectedListing.push_back(std::filesystem::path(output).filename().string());
        // A legacy workbook's run says once what the conversion left out; nothing else is said.
        // Warnings about a sheet that is no tidy export are the program's own lines too.
        if (isLegacyName(c.file)) {
            EXPECT_EQ(singleLine(withoutNotices(run.standardError)).find("error"),
                      std::string::npos)
                << run.standardError;
        } else {
            EXPECT_EQ(withoutNotices(run.standardError), "");
        }
        expectReadableResult(c, output);
    } else {
        EXPECT_EQ(run.status, 1) << describeRun(run);
        EXPECT_EQ(run.standardOutput, "");
        const std::string line = reportLine(run.standardError);
        EXPECT_EQ(line.rfind(reportStart(c.error), 0), 0u) << line;
        EXPECT_NE(line.find(c.mention), std::string::npos)
            << "no \"" << c.mention << "\" in " << line;
    }
    EXPECT_EQ(readFileBytes(input), bytes) << "the input changed";
    std::sort(expectedListing.begin(), expectedListing.end());
    EXPECT_EQ(folderListing(dir.path()), expectedListing) << "a file was left behind";
}

// Every file of `folder` has a row in `cases`, and every row a file.
template <std::size_t N>
void expectTableCoversFolder(const std::string& folder, const WholeFileCase (&cases)[N],
                             const std::vector<std::string>& ignored = {}) {
    std::vector<std::string> listed;
    for (const WholeFileCase& c : cases) listed.push_back(c.file);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1)
            << name << " is in " << folder << " but not in the table";
    }
    for (const std::string& name : listed) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name))
            << name << " is not in " << folder;
    }
}

}  // namespace cs::test
