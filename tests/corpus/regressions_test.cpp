// Inputs the fuzzers found faults with (tests/fixtures/regressions/<target>/), each replayed
// the way its target ran it, with the outcome it must have now.

#include <gtest/gtest.h>

#include <string>

#include "corpus/whole_file_run.h"

namespace cs::test {
namespace {

const std::string kRegressions = COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/regressions";

// Whole files, found by package_fuzz.
const WholeFileCase kWholeFiles[] = {
    // libgsf logged its complaint about the damaged compound file on standard error, beside
    // our report.
    {"gsf-warning-on-stderr.xls", 1004, "stream \"Workbook\" cannot be read"},
    // libgsf leaks a directory entry of this damaged compound file (suppressed: not ours).
    {"gsf-leak-on-damaged-directory.xls", 1004, "a compound file without a Workbook stream"},
    // An entry declaring a 4 GiB compressed size made the writer reserve that much up front.
    {"huge-declared-size.xlsx", 1004, "cannot be written"},
};

TEST(Regressions, WholeFilesEndInOneReport) {
    const std::string folder = kRegressions + "/package_fuzz";
    expectTableCoversFolder(folder, kWholeFiles);
    for (const WholeFileCase& c : kWholeFiles) {
        SCOPED_TRACE(c.file);
        runWholeFile(folder, c);
    }
}

}  // namespace
}  // namespace cs::test
