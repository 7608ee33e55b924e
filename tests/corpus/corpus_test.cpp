// The program on every workbook of the shared corpus: real files from many writers, damaged,
// encrypted and hostile ones among them. Each must end with a summary or one clear report,
// never a crash or a hang, never a changed input or a file left behind.

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "corpus/whole_file_run.h"

namespace cs::test {
namespace {

// Most of these files are not column exports, so most runs fail in the intake or the
// percentage: what matters is the outcome, which a change to the reader would move.
const WholeFileCase kCases[] = {
    {"cal_any_sheets.xlsx", 6},
    {"cal_date.xlsb", 1004, "binary workbooks (.xlsb) are not supported"},
    {"cal_date_1904.xlsx", 0},
    {"cal_empty_sheet.xlsx", 0},
    {"cal_errors.xlsx", 13, "error value #NULL!"},
    {"cal_has_x000D_.xlsx", 0},
    {"cal_hyperlinks.xlsx", 6},
    // A Gnumeric file declaring A1:XFD1048576: openpyxl runs out of memory on it.
    {"cal_issue_174.xlsx", 0, "", Openpyxl::CannotReadTheInput},
    {"cal_issue_530.xlsx", 13, "cell K4"},
    {"cal_issue_553.xlsx", 6},
    {"cal_nonstandard-xml-ns-prefix.xlsx", 0},
    {"cal_pass_protected.xlsx", 1004, "encrypted workbooks cannot be read"},
    {"cal_rph.xlsx", 0},
    {"cal_shared_formula_simple.xlsx", 0},
    {"cal_sst_continue.xls", 9, "the level list holds 30 storeys"},
    {"cal_table_with_absolute_paths.xlsx", 6},
    {"cal_too_small.xls", 1004, "not a workbook (neither a zip package nor a compound file)"},
    {"poi_53105.xlsx", 0},
    {"poi_57893-many-merges.xlsx", 0},
    {"poi_59746_NoRowNums.xlsx", 13, "cell K7"},
    {"poi_60289.xlsx", 0},
    {"poi_64750.xlsx", 0},
    {"poi_InlineStrings.xlsx", 6},
    {"poi_SampleSS.xls", 6},
    {"poi_SampleSS.xlsx", 6},
    {"poi_TwoSheetsOneHidden.xlsx", 0},
    {"poi_bug62181.xlsx", 9},
    {"poi_clusterfuzz-testcase-minimized-POIXSSFFuzzer-4828727001088000.xlsx", 1004,
     "not a zip package"},
    {"poi_clusterfuzz-testcase-minimized-XLSX2CSVFuzzer-5636439151607808.xlsx", 1004,
     "not a zip package"},
    // The second xl/worksheets/sheet1.xml would make the summary depend on which one a reader
    // takes.
    {"poi_duplicate-filename.xlsx", 1004, "two entries for part \"xl/worksheets/sheet1.xml\""},
    {"poi_noSharedStringTable.xlsx", 0},
    {"poi_password.xls", 1004, "encrypted workbooks cannot be read"},
    {"poi_poc-xmlbomb.xlsx", 1004, "part \"xl/sharedStrings.xml\" has a DTD"},
    {"poi_protected_passtika.xlsx", 1004, "encrypted workbooks cannot be read"},
    {"poi_reordered_sheets.xlsx", 0},
    {"poi_sample.strict.xlsx", 6},
    {"poi_style-alternate-content.xlsx", 6},
    {"poi_testEXCEL_4.xls", 1004, "Excel 4.0 (BIFF4) is an old Excel format"},
    {"poi_testEXCEL_95.xls", 1004, "Excel 5/95 workbooks are not supported"},
    {"poi_xlmmacro.xlsm", 13, "is a macro sheet, not a worksheet"},
    {"poi_xlsx-corrupted.xlsx", 1004, "part \"_rels/.rels\" is not well-formed XML"},
    {"poi_xor-encryption-abc.xls", 1004, "encrypted workbooks cannot be read"},
    {"sj_1904.xls", 0},
    {"sj_A4X_gnumeric.xls", 0},
    {"sj_CRLFX5_2.XLS", 1004, "Excel 2.x (BIFF2) is an old Excel format"},
    {"sj_LONumbers.xlsx", 0},
    {"sj_RkNumber.xls", 6},
    {"sj_formula_stress_test.xlsx", 6},
    {"sj_large_strings.xlsx", 13, "cell K4"},
    {"sj_minimal_112.xlsx", 0},
    {"sj_password_2002_128_strong.xls", 1004, "encrypted workbooks cannot be read"},
    {"sj_phpexcel_bad_cfb_dir.xls", 0},
    {"sj_rich_text_stress.xlsx", 6},
    {"sj_sheet_visibility.xlsx", 0},
    // openpyxl reads no sheets from Strict workbooks.
    {"sj_sheet_visibility_strict.xlsx", 0, "", Openpyxl::CannotReadTheInput},
    {"sj_sushi.xlsx", 0},
    {"sj_write.xlsx", 6},
    // The sheets of this one carry style numbers past its style table, which openpyxl refuses.
    {"sj_wtf_path.xlsx", 0, "", Openpyxl::CannotReadTheInput},
    {"sj_xlsx-stream-d-date-cell.xlsx", 6},
};

TEST(Corpus, EveryWorkbookEndsInASummaryOrOneReport) {
    const std::string folder = corpusFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "the shared corpus (../shared/corpus/files beside the repository, or "
                        "COLUMN_SUMMARY_CORPUS) is not there";
    }
    expectTableCoversFolder(folder, kCases);
    for (const WholeFileCase& c : kCases) {
        SCOPED_TRACE(c.file);
        if (std::filesystem::exists(folder + "/" + c.file)) runWholeFile(folder, c);
    }
}

}  // namespace
}  // namespace cs::test
