#include "workbook/package/part_deflater.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "workbook/package/zip_writer.h"

namespace cs {
namespace {

// The local header's fields past its signature up to the name, but the time and date: version
// needed, flags, method, CRC-32 and sizes.
std::string headerFields(const std::string& archive) {
    return archive.substr(4, 6) + archive.substr(14, 12);
}

// The entry's deflated bytes as the archive holds them.
std::string compressedBytes(std::string archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    EXPECT_NE(zip, nullptr);
    if (zip == nullptr) return {};
    zip_stat_t st;
    zip_stat_index(zip, 0, 0, &st);
    std::string bytes(st.comp_size, '\0');
    zip_file_t* file = zip_fopen_index(zip, 0, ZIP_FL_COMPRESSED);
    EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()), static_cast<zip_int64_t>(bytes.size()));
    zip_fclose(file);
    zip_close(zip);
    return bytes;
}

// A part deflated ahead, on any thread, goes into the archive with the bytes and headers that
// libzip's own deflate gives it at the same level.
TEST(PartDeflater, SameBytesAndHeadersAsLibzipsDeflate) {
    std::string xml = "<sheetData>";
    for (int row = 1; row <= 60000; ++row)
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\"><v>" +
               std::to_string(row * 7919 % 3001) + "</v></c></row>";
    xml += "</sheetData>";
    const std::string cases[] = {"x", "<worksheet/>", xml};
    for (const std::string& bytes : cases) {
        for (int level : {1, 3, 6, 9}) {
            SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, level " + std::to_string(level));
            ZipWriter byLibzip("a test archive");
            byLibzip.addBytes("xl/worksheets/sheet2.xml", bytes, level);
            const std::string expected = byLibzip.finish();
            ZipWriter ahead("a test archive");
            ahead.addDeflated("xl/worksheets/sheet2.xml", deflatePart(bytes, level, "the part"));
            const std::string got = ahead.finish();
            EXPECT_EQ(headerFields(got), headerFields(expected));
            EXPECT_EQ(compressedBytes(got), compressedBytes(expected));
            EXPECT_EQ(got.size(), expected.size());
        }
    }
}

// A part given in pieces, however it is cut, is deflated to the bytes of the whole: through a
// buffer's edge, one byte at a time at the start, and an empty piece among them.
TEST(PartDeflater, PiecesGiveTheBytesOfTheWhole) {
    std::string xml = "<sheetData>";
    for (int row = 1; row <= 40000; ++row)
        xml += "<row r=\"" + std::to_string(row) + "\"><c r=\"B" + std::to_string(row) +
               "\" t=\"inlineStr\"><is><t>" + std::to_string(row * 7919 % 3001) +
               " \u00D8</t></is></c></row>";
    xml += "</sheetData>";
    for (int level : {1, 6}) {
        const DeflatedPart whole = deflatePart(xml, level, "the part");
        for (std::size_t cut : {std::size_t{1}, std::size_t{4096}, std::size_t{65537},
                                std::size_t{262144}, xml.size()}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", pieces of " + std::to_string(cut));
            PartDeflateStream stream(level, "the part", cut == 1 ? 0 : xml.size());
            std::size_t at = 0;
            // The first kilobyte a byte at a time, then the cut.
            for (; at < 1024 && cut == 1; ++at) stream.add(std::string_view(xml).substr(at, 1));
            stream.add({});
            for (; at < xml.size(); at += cut) stream.add(std::string_view(xml).substr(at, cut));
            const DeflatedPart got = stream.finish();
            EXPECT_EQ(got.size, whole.size);
            EXPECT_EQ(got.crc, whole.crc);
            EXPECT_EQ(got.level, whole.level);
            EXPECT_TRUE(got.bytes == whole.bytes);
        }
    }
}

}  // namespace
}  // namespace cs
