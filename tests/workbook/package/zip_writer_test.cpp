/*
 * Builds a small archive with libzip, passes its entries through `ZipWriter`, and reads the
 * finished bytes back with libzip to compare the two archives entry by entry. `finish` returns the
 * whole archive as bytes, so each round trip saves them to a file in a temporary folder before
 * opening it. Comparing compressed bytes as well as content tells a real copy from one that was
 * inflated and deflated again. The remaining checks cover ready deflate data, an offset past its
 * end, and a name used twice.
 */
#include "workbook/package/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

#include "base/failure.h"
#include "support/paths.h"
#include "support/zip_builder.h"

namespace cs {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// ZIP_CHECKCONS makes libzip compare the directory with the local headers, so a file that merely
// opens is not enough. A failure is recorded without stopping the test and an empty pointer comes
// back, which is why callers assert on the result before using it. The deleter is `zip_discard`,
// which closes without writing.
Archive openArchive(const std::string& path) {
    int error = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), &zip_discard);
    if (!archive) ADD_FAILURE() << "libzip cannot open " << path << ": error " << error;
    return archive;
}

// An entry's bytes as stored (compressed when `compressed`), and its compression method.
std::pair<std::string, int> entryBytes(zip_t* archive, zip_uint64_t index, bool compressed) {
    zip_stat_t st;
    zip_stat_index(archive, index, 0, &st);
    // With ZIP_FL_COMPRESSED libzip hands out the stored data without inflating it; with 0 it
    // inflates and also checks the CRC at the end.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive, index, compressed ? ZIP_FL_COMPRESSED : 0), &zip_fclose);
    EXPECT_TRUE(file) << zip_strerror(archive);
    std::string out;
    char buffer[8192];
    // `zip_fread` gives 0 at the end and -1 on an error. Both end the loop, so a failed read shows
    // up as missing bytes in the caller's comparison.
    zip_int64_t n = 0;
    while (file && (n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) out.append(buffer, n);
    return {out, st.comp_method};
}

// A source archive deflated at the fastest level, whose bytes differ from what libzip writes
// by default: a copy that inflated and deflated again would show.
std::string writeSource(const std::string& path) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "<row r=\"" + std::to_string(i) + "\"/>";
    const std::string kept[] = {text, "stored bytes", "caf\xC3\xA9"};  // read at zip_close
    auto add = [&](const char* name, const std::string& bytes, zip_int32_t method,
                   zip_flags_t flags) {
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it, so `kept` has to outlive `zip_close`.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(archive, name, source, flags);
        // The level 1 applies to the deflated entries; a stored entry has no use for it.
        zip_set_file_compression(archive, index, method, 1);
        // A fixed time, so an entry stamped with the time of writing would fail the comparison. It
        // is an even second because the DOS time in a zip counts in steps of two.
        zip_file_set_mtime(archive, index, 1000000000, 0);
        // For Unix entries the file mode sits in the high 16 bits: 0100640 is a regular file with
        // permissions 640.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, 0100640u << 16);
    };
    add("xl/worksheets/sheet1.xml", kept[0], ZIP_CM_DEFLATE, ZIP_FL_ENC_GUESS);
    add("stored.bin", kept[1], ZIP_CM_STORE, ZIP_FL_ENC_GUESS);
    add("caf\xC3\xA9/\xC3\xA9t\xC3\xA9.xml", kept[2], ZIP_CM_DEFLATE, ZIP_FL_ENC_UTF_8);
    EXPECT_EQ(zip_close(archive), 0);
    return text;
}

TEST(ZipWriter, CopiesEntriesWithTheirCompressedBytesTimeAndAttributes) {
    test::TempDir folder;
    std::string text = writeSource(folder.file("in.zip"));
    Archive input = openArchive(folder.file("in.zip"));
    ASSERT_TRUE(input);

    ZipWriter writer("the test archive");
    // The indexes 0 to 2 are the three entries of `writeSource`, in the order it adds them:
    // deflated, stored, and one with a UTF-8 name.
    for (zip_uint64_t i = 0; i < 3; ++i) writer.addCopy(input.get(), i);
    writer.addBytes("new.xml", text, 1);
    writer.addBytes("new-stored.xml", "plain", 0);
    test::writeFileBytes(folder.file("out.zip"), writer.finish());

    Archive output = openArchive(folder.file("out.zip"));
    ASSERT_TRUE(output);
    ASSERT_EQ(zip_get_num_entries(output.get(), 0), 5);
    for (zip_uint64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(zip_get_name(input.get(), i, ZIP_FL_ENC_RAW));
        EXPECT_STREQ(zip_get_name(output.get(), i, ZIP_FL_ENC_RAW),
                     zip_get_name(input.get(), i, ZIP_FL_ENC_RAW));
        // The strict reading differs from the raw one unless the UTF-8 flag is set.
        EXPECT_STREQ(zip_get_name(output.get(), i, ZIP_FL_ENC_STRICT),
                     zip_get_name(input.get(), i, ZIP_FL_ENC_STRICT));
        // Each side is a pair, so this compares the compressed bytes and the compression method
        // together.
        EXPECT_EQ(entryBytes(output.get(), i, true), entryBytes(input.get(), i, true));
        zip_stat_t in, out;
        zip_stat_index(input.get(), i, 0, &in);
        zip_stat_index(output.get(), i, 0, &out);
        EXPECT_EQ(out.mtime, in.mtime);
        EXPECT_EQ(out.crc, in.crc);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(output.get(), i, 0, &system, &attributes);
        EXPECT_EQ(system, ZIP_OPSYS_UNIX);
        EXPECT_EQ(attributes, 0100640u << 16);
    }
    EXPECT_EQ(entryBytes(output.get(), 1, false).second, ZIP_CM_STORE);

    // Entries come out in the order they were added, so the two new ones follow the three copies
    // at indexes 3 and 4.
    EXPECT_STREQ(zip_get_name(output.get(), 3, 0), "new.xml");
    auto [deflated, method] = entryBytes(output.get(), 3, false);
    EXPECT_EQ(deflated, text);
    EXPECT_EQ(method, ZIP_CM_DEFLATE);
    // Level 0 gives a stored entry, method 0, where level 1 above gave a deflated one.
    EXPECT_EQ(entryBytes(output.get(), 4, false), std::make_pair(std::string("plain"), 0));
}

// Ready deflated data goes in as it is: a start of our own, then an input entry's bytes from
// some offset on. Here the start is the input's own first bytes, so the entry must come out
// as the input's, byte for byte, which a deflate at libzip's default level would not give.
TEST(ZipWriter, SplicedEntryIsWrittenAsGiven) {
    test::TempDir folder;
    std::string text = writeSource(folder.file("in.zip"));
    Archive input = openArchive(folder.file("in.zip"));
    ASSERT_TRUE(input);
    auto [compressed, method] = entryBytes(input.get(), 0, true);
    ASSERT_EQ(method, ZIP_CM_DEFLATE);
    zip_stat_t st;
    zip_stat_index(input.get(), 0, 0, &st);

    ZipWriter writer("the test archive");
    SplicedDeflate data;
    // The first 10 compressed bytes come from `start` and the rest from the input at offset 10, so
    // no byte is lost or written twice. A different `from` would break the deflate stream at the
    // joint.
    data.start = compressed.substr(0, 10);
    data.input = input.get();
    data.index = 0;
    data.from = 10;
    // Size and CRC describe the inflated content, not the compressed bytes. The inflating read
    // further down checks the CRC too.
    data.size = st.size;
    data.crc = st.crc;
    writer.addSpliced("spliced.xml", std::move(data));
    test::writeFileBytes(folder.file("out.zip"), writer.finish());

    Archive output = openArchive(folder.file("out.zip"));
    ASSERT_TRUE(output);
    EXPECT_EQ(entryBytes(output.get(), 0, true).first, compressed);
    EXPECT_EQ(entryBytes(output.get(), 0, false).first, text);

    SplicedDeflate past;
    past.input = input.get();
    // One more than the number of compressed bytes, so there is nothing at that offset to copy.
    // The failure has to come from `addSpliced` itself, before `finish`.
    past.from = compressed.size() + 1;
    ZipWriter other("the test archive");
    EXPECT_THROW(other.addSpliced("past.xml", std::move(past)), Failure);
}

TEST(ZipWriter, TwoEntriesOfTheSameNameAreError1004) {
    ZipWriter writer("the test archive");
    writer.addBytes("a.xml", "1", 6);
    try {
        // The content differs from the first entry's, so the name alone must cause the failure.
        // Its context carries the label given to the constructor.
        writer.addBytes("a.xml", "2", 6);
        FAIL() << "added twice";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::WorkbookCannotBeOpened);
        EXPECT_NE(failure.context().find("the test archive: entry \"a.xml\""), std::string::npos);
    }
}

}  // namespace
}  // namespace cs
