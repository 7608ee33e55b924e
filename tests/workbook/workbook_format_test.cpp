/*
 * Checks that `detectWorkbookFormat` goes by a file's content and not its name, and that whatever
 * cannot be read ends in one `Failure` naming the file. Most inputs are written on the spot into a
 * temporary folder, as raw bytes or as compound files with chosen streams; others are fixtures or
 * files of an optional corpus. `detect` runs the call and gathers format, failure and standard
 * error in an `Outcome`, because the library underneath must stay silent too. The last test turns
 * to `CompoundFile` itself.
 */
#include "workbook/workbook_format.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "base/failure.h"
#include "support/corpus.h"
#include "support/paths.h"
#include "workbook/xls/biff_stream_builder.h"
#include "workbook/xls/compound_file.h"

namespace cs {
namespace {

using test::corpusFile;

// The macro has to expand to a string literal, since it is joined to the path by placing the two
// side by side.
std::string fixture(const std::string& name) {
    return COLUMN_SUMMARY_SOURCE_DIR "/tests/fixtures/xls/" + name;
}

// `format` means something only when `failed` is false, and `number` and `report` only when it is
// true; until then they hold defaults.
struct Outcome {
    bool failed = false;
    WorkbookFormat format = WorkbookFormat::Xlsx;
    ErrorNumber number = ErrorNumber::WorkbookCannotBeOpened;
    std::string report;
    std::string standardError;
};

// Turns a failure into data, so that a table of cases can check both outcomes alike. Only
// `Failure` is caught; another exception goes on to the test framework and fails the test.
Outcome detect(const std::string& path) {
    Outcome outcome;
    ::testing::internal::CaptureStderr();
    try {
        outcome.format = detectWorkbookFormat(path);
    } catch (const Failure& failure) {
        outcome.failed = true;
        outcome.number = failure.number();
        outcome.report = failure.report();
    }
    // This also ends the capture, so it comes after both the normal and the failing path.
    outcome.standardError = ::testing::internal::GetCapturedStderr();
    return outcome;
}

const std::string kBof8 = test::bofRecord(0x0005);
const std::string kMinimalWorkbook = test::workbookStream({test::worksheet(u"Sheet1")});

// Both helpers return the path they wrote, so a table of cases can create its files while it is
// being filled in.
class WorkbookFormatTest : public ::testing::Test {
  protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = folder_.file(name);
        test::writeFileBytes(path, bytes);
        return path;
    }
    std::string compound(const std::string& name,
                         const std::vector<std::pair<std::string, std::string>>& streams) {
        std::string path = folder_.file(name);
        test::writeCompoundFile(path, streams);
        return path;
    }
    // The framework makes a new fixture for each test, so the same file name in two tests does not
    // clash.
    test::TempDir folder_;
};

TEST_F(WorkbookFormatTest, RecognisesTheContentWhateverTheName) {
    struct Case {
        const char* name;
        std::string path;
        WorkbookFormat format;
    };
    // The first two inputs carry a zip signature followed by zeros: a local entry header, and the
    // 22-byte end record (4 + 18) that is all an empty archive has. Neither holds a workbook, so
    // the signature alone settles the format here. The string lengths are given because the zeros
    // would otherwise end the text.
    const Case cases[] = {
        {"a zip named .xls", write("zip.xls", std::string("PK\3\4", 4) + std::string(40, '\0')),
         WorkbookFormat::Xlsx},
        {"an empty zip", write("empty.xlsx", std::string("PK\5\6", 4) + std::string(18, '\0')),
         WorkbookFormat::Xlsx},
        {"a compound file named .xlsx", compound("book.xlsx", {{"Workbook", kMinimalWorkbook}}),
         WorkbookFormat::Biff8},
        {"the Workbook stream in any case", compound("case.xls", {{"WORKBOOK", kMinimalWorkbook}}),
         WorkbookFormat::Biff8},
        // Excel 97 could save a file for both versions: the Workbook stream is the one to read.
        {"both Book and Workbook",
         compound("dual.xls", {{"Book", "old"}, {"Workbook", kMinimalWorkbook}}),
         WorkbookFormat::Biff8},
        {"the realistic export", fixture("export.xls"), WorkbookFormat::Biff8},
        {"its .xlsx twin", fixture("export.xlsx"), WorkbookFormat::Xlsx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = detect(c.path);
        ASSERT_FALSE(outcome.failed) << outcome.report;
        EXPECT_EQ(outcome.format, c.format);
    }
}

TEST_F(WorkbookFormatTest, EveryOtherFileIsOneClearReportNamingTheFile) {
    // Builds the 8-byte body of an opening BOF record: version, the type 0x0010 of a worksheet,
    // and four zero bytes. The old formats differ in the record id, 0x0009, 0x0209 and 0x0409. Id
    // 0x0809 is shared by BIFF5 and BIFF8, which the version 0x0500 or 0x0600 tells apart.
    auto raw = [](std::uint16_t id, std::uint16_t version) {
        return test::record(id, test::le16s(version) + test::le16s(0x0010) + std::string(4, '\0'));
    };
    struct Case {
        const char* name;
        std::string path;
        ErrorNumber number;
        const char* says;
    };
    // Compound files are told by their stream names: a Book stream without a Workbook stream is
    // Excel 5/95, and EncryptionInfo with EncryptedPackage is an encrypted .xlsx. A name ending in
    // a slash makes a storage instead of a stream. The missing file is the one case here with
    // another error number.
    const Case cases[] = {
        {"an empty file", write("empty.xls", ""), ErrorNumber::WorkbookCannotBeOpened,
         "not a workbook"},
        {"text", write("text.xls", "Attachment not found!\n"), ErrorNumber::WorkbookCannotBeOpened,
         "not a workbook"},
        {"a word-processor document",
         compound("letter.xls", {{"WordDocument", "text"}, {"ObjectPool/", ""}}),
         ErrorNumber::WorkbookCannotBeOpened, "not a workbook"},
        {"an encrypted .xlsx",
         compound("secret.xlsx", {{"EncryptionInfo", "info"}, {"EncryptedPackage", "data"}}),
         ErrorNumber::WorkbookCannotBeOpened, kEncryptedWorkbook},
        {"Excel 5/95", compound("old.xls", {{"Book", kBof8}}), ErrorNumber::WorkbookCannotBeOpened,
         kExcel95Workbook},
        {"Excel 2.x", write("b2.xls", raw(0x0009, 2) + "rest"), ErrorNumber::WorkbookCannotBeOpened,
         "Excel 2.x (BIFF2) is an old Excel format"},
        {"Excel 3.0", write("b3.xls", raw(0x0209, 0)), ErrorNumber::WorkbookCannotBeOpened,
         "Excel 3.0 (BIFF3) is an old Excel format"},
        {"Excel 4.0", write("b4.xls", raw(0x0409, 0)), ErrorNumber::WorkbookCannotBeOpened,
         "Excel 4.0 (BIFF4) is an old Excel format"},
        {"a bare Excel 5 stream", write("b5.xls", raw(0x0809, 0x0500)),
         ErrorNumber::WorkbookCannotBeOpened, kExcel95Workbook},
        {"a bare BIFF8 stream", write("b8.xls", raw(0x0809, 0x0600)),
         ErrorNumber::WorkbookCannotBeOpened, "without their compound file"},
        {"a damaged compound file",
         write("cut.xls", std::string(kCompoundFileSignature) + std::string(100, '\0')),
         ErrorNumber::WorkbookCannotBeOpened, "the compound file is damaged"},
        {"a folder", folder_.path(), ErrorNumber::WorkbookCannotBeOpened, "is a folder"},
        {"a missing file", folder_.file("none.xls"), ErrorNumber::FileNotFound, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = detect(c.path);
        // The checks below read the failure's fields, which are just defaults if detection
        // succeeded.
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.number, c.number);
        // The path must appear in quotes exactly as it was passed in.
        EXPECT_NE(outcome.report.find(": file \"" + c.path + "\""), std::string::npos)
            << outcome.report;
        EXPECT_NE(outcome.report.find(c.says), std::string::npos) << outcome.report;
        EXPECT_EQ(outcome.standardError, "") << "libgsf must not write to standard error";
    }
}

TEST_F(WorkbookFormatTest, AFileThatCannotBeReadIsError70) {
    // A link to itself exists but cannot be followed, so opening it fails for the superuser as
    // well. This leaves at least one path to test under any account.
    std::string loop = folder_.file("loop.xls");
    std::filesystem::create_symlink(loop, loop);
    std::vector<std::string> paths = {loop};
    // The superuser reads every file whatever its permissions.
    if (::geteuid() != 0) {
        // The file has to be written before its permissions are taken away. Removing it later
        // depends on the folder's permissions, not on its own.
        paths.push_back(write("locked.xls", kBof8));
        ::chmod(paths.back().c_str(), 0);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Outcome outcome = detect(path);
        EXPECT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.number, ErrorNumber::PermissionDenied) << outcome.report;
    }
}

TEST_F(WorkbookFormatTest, ACompoundFileCutShortIsDamagedWithoutNoise) {
    std::string whole = test::readFileBytes(fixture("export.xls"));
    // Each round overwrites the same file with a shorter or longer beginning of the fixture.
    for (std::size_t size : {512u, 1024u, 4096u, 8192u, 12000u}) {
        SCOPED_TRACE(size);
        Outcome outcome = detect(write("cut.xls", whole.substr(0, size)));
        // Either outcome is accepted, since a cut file may still hold enough to be recognised.
        // What matters is that a failure has the right number and names the file, and that nothing
        // is printed.
        if (outcome.failed) {
            EXPECT_EQ(outcome.number, ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(outcome.report.find("file \""), std::string::npos);
        }
        EXPECT_EQ(outcome.standardError, "");
    }
}

TEST(WorkbookFormatCorpus, RealFilesAreTold) {
    struct Case {
        const char* file;
        bool readable;  // Biff8 or Xlsx; otherwise error 1004 saying `says`
        const char* says;
    };
    const Case cases[] = {
        {"poi_SampleSS.xls", true, ""},
        {"sj_RkNumber.xls", true, ""},
        {"cal_sst_continue.xls", true, ""},
        {"sj_1904.xls", true, ""},
        {"sj_A4X_gnumeric.xls", true, ""},
        {"sj_phpexcel_bad_cfb_dir.xls", true, ""},
        {"poi_password.xls", true, ""},  // encrypted inside the Workbook stream: the reader says so
        {"cal_too_small.xls", false, "not a workbook"},
        {"poi_testEXCEL_95.xls", false, kExcel95Workbook},
        {"poi_testEXCEL_4.xls", false, "Excel 4.0 (BIFF4) is an old Excel format"},
        {"sj_CRLFX5_2.XLS", false, "Excel 2.x (BIFF2) is an old Excel format"},
        {"poi_protected_passtika.xlsx", false, kEncryptedWorkbook},
        {"cal_pass_protected.xlsx", false, kEncryptedWorkbook},
    };
    int found = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = corpusFile(c.file);
        // An empty path means the corpus does not have this file. The others are still checked,
        // and the test is skipped only if none was found.
        if (path.empty()) continue;
        ++found;
        Outcome outcome = detect(path);
        // Success and failure are both compared with the table first; the text is looked at only
        // when there is a report.
        EXPECT_EQ(outcome.failed, !c.readable) << outcome.report;
        if (outcome.failed) {
            EXPECT_EQ(outcome.number, ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(outcome.report.find(c.says), std::string::npos) << outcome.report;
        }
        EXPECT_EQ(outcome.standardError, "");
    }
    if (found == 0) GTEST_SKIP() << "no corpus: set COLUMN_SUMMARY_CORPUS to its files folder";
}

TEST_F(WorkbookFormatTest, CompoundFileReadsStreamsAndRefusesTheRest) {
    std::string path = compound("streams.xls", {{"Workbook", "abc"}, {"Storage/", ""}});
    // The same open file serves all reads below, so a refused read must leave it usable for the
    // next one.
    CompoundFile file = CompoundFile::open(path);
    // Stream names are matched without regard to case: the stream was written as "Workbook".
    EXPECT_TRUE(file.has("workbook"));
    EXPECT_EQ(file.read("Workbook", 100), "abc");
    struct Case {
        const char* stream;
        std::uint64_t limit;
        const char* says;
    };
    // The limit counts bytes: "abc" has 3, so 100 lets it through above and 2 does not.
    const Case cases[] = {
        {"Workbook", 2, "more than the limit of 2"},
        {"Storage", 100, "is a storage, not a stream"},
        {"Missing", 100, "has no stream \"Missing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        try {
            file.read(c.stream, c.limit);
            ADD_FAILURE() << "read";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(failure.report().find(c.says), std::string::npos) << failure.report();
        }
    }
}

}  // namespace
}  // namespace cs
