// Parts are inflated by our own use of zlib where libzip would inflate them, so every damage
// must read as libzip reads it: the same bytes in the same steps, then the same failure. Each
// case is read both ways and the two transcripts compared.

#include "workbook/package/part_inflater.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/failure.h"
#include "support/zip_builder.h"

namespace cs {
namespace {

constexpr const char* kPart = "xl/worksheets/sheet1.xml";
// Both readers ask for this many bytes a call, because the transcripts compare the size of every
// read as well as the bytes.
constexpr std::size_t kChunk = 64 * 1024;

// Adds whole rows until there are enough bytes, then cuts to exactly size, so the last row may be
// broken off. The cell values come from the row number alone (row 1 holds 22833), so each run
// builds the same bytes.
std::string sheetLikeBytes(std::size_t size) {
    std::string bytes;
    for (std::uint32_t row = 1; bytes.size() < size; ++row) {
        bytes += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                 "\"><v>" + std::to_string((row * 2654435761u) % 30011) + "</v></c></row>";
    }
    bytes.resize(size);
    return bytes;
}

// Goes from the highest byte down, shifting what it has each time: the bytes 34 12 (hex) with size
// 2 give 0x1234. The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended
// over the others. A size above 4 would lose the high bytes.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Overwrites four bytes in place, so the archive keeps its length and offsets measured before stay
// valid.
void putLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Where the part's local header and its data start (the builder writes one local header per
// entry, the part's first).
std::size_t localHeader(const std::string& zip) {
    const std::size_t at = zip.find(std::string("PK\x03\x04", 4));
    // The name follows the 30 fixed bytes of a local header. Checking it here shows that the
    // signature found belongs to the part, which the offsets below rely on.
    EXPECT_EQ(zip.compare(at + 30, std::string(kPart).size(), kPart), 0);
    return at;
}
std::size_t dataStart(const std::string& zip) {
    const std::size_t at = localHeader(zip);
    // The name length is at 26 and the extra field length at 28, and the data follows both. The
    // part's name has 24 characters, so without an extra field the data starts 54 bytes after the
    // header.
    return at + 30 + littleEndian(zip, at + 26, 2) + littleEndian(zip, at + 28, 2);
}
std::uint32_t compressedSize(const std::string& zip) {
    return littleEndian(zip, localHeader(zip) + 18, 4);
}
// The compressed size in both records, so that libzip takes fewer or more bytes as the data.
void setCompressedSize(std::string& zip, std::uint32_t size) {
    putLittleEndian32(zip, localHeader(zip) + 18, size);
    const std::size_t central = zip.find(std::string("PK\x01\x02", 4));
    putLittleEndian32(zip, central + 20, size);
}

// The steps of one reading: the size of each read, then how it ended.
struct Transcript {
    // Only reads that gave bytes are listed; the read that ended or failed shows up in end alone.
    std::vector<std::size_t> steps;
    std::string bytes;
    std::string end;
};

// libzip's own reading, held to the declared size as the package holds every part.
Transcript readWithLibzip(const std::string& zipBytes) {
    Transcript out;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from zipBytes, which must
    // outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        // An opened archive owns its source, so the source is freed by hand only when opening
        // failed.
        if (source) zip_source_free(source);
        out.end = "no archive";
        return out;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat(archive, kPart, 0, &st);
    zip_file_t* file = zip_fopen(archive, kPart, 0);
    if (file == nullptr) {
        out.end = std::string("cannot be read: ") + zip_strerror(archive);
    } else {
        std::unique_ptr<char[]> buffer(new char[kChunk]);
        std::uint64_t total = 0;
        for (;;) {
            const zip_int64_t got = zip_fread(file, buffer.get(), kChunk);
            if (got < 0) {
                out.end = std::string("is damaged: ") + zip_file_strerror(file);
                break;
            }
            total += static_cast<std::uint64_t>(got);
            // Checked before the step is recorded, so a read that passes the declared size leaves
            // neither its size nor its bytes in the transcript. With 102400 declared and full
            // reads, the first 65536 bytes are recorded and the second read, at 131072, ends it.
            if (total > st.size) {
                out.end =
                    "inflates past the " + std::to_string(st.size) + " bytes the archive declares";
                break;
            }
            if (got == 0) {
                out.end = "ended";
                break;
            }
            out.steps.push_back(static_cast<std::size_t>(got));
            out.bytes.append(buffer.get(), static_cast<std::size_t>(got));
        }
        zip_fclose(file);
    }
    zip_discard(archive);
    return out;
}

Transcript readWithPartInflater(const std::string& zipBytes) {
    Transcript out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (source) zip_source_free(source);
        out.end = "no archive";
        return out;
    }
    const std::string prefix = "file \"book.xlsx\": part \"" + std::string(kPart) + "\" ";
    try {
        // The inflater lives inside the try block, so it is destroyed before the archive it reads
        // from is discarded. A failure while constructing it becomes the end of the transcript
        // just as one from a read does.
        PartInflater part(archive, static_cast<std::uint64_t>(zip_name_locate(archive, kPart, 0)),
                          "book.xlsx", kPart, 1ull << 30);
        std::unique_ptr<char[]> buffer(new char[kChunk]);
        for (;;) {
            const std::size_t got = part.read(buffer.get(), kChunk);
            if (got == 0) {
                out.end = "ended";
                break;
            }
            out.steps.push_back(got);
            out.bytes.append(buffer.get(), got);
        }
    } catch (const Failure& failure) {
        // Drops the file and part prefix so that the rest can equal the short texts of
        // readWithLibzip. A failure without that exact prefix is kept whole and so shows up as a
        // difference.
        out.end = failure.context().rfind(prefix, 0) == 0 ? failure.context().substr(prefix.size())
                                                          : failure.context();
    }
    zip_discard(archive);
    return out;
}

// Gives one line such as "65536 65536 ended", so a mismatch prints where the two readings part.
std::string steps(const Transcript& transcript) {
    std::string text;
    for (std::size_t step : transcript.steps) text += std::to_string(step) + " ";
    return text + transcript.end;
}

TEST(PartInflater, ReadsEveryDamageAsLibzipDoes) {
    // 716800 bytes are ten full chunks and 61440 over, so the intact part ends in a partly filled
    // read.
    const std::string sheet = sheetLikeBytes(700 * 1024);
    const std::string small = sheetLikeBytes(3000);
    const std::string intact = test::buildZip({{kPart, sheet}});
    // Measured once on the intact archive; the damages that use data and packed must therefore
    // start from a copy of intact.
    const std::size_t data = dataStart(intact);
    const std::uint32_t packed = compressedSize(intact);

    struct Case {
        std::string what;
        std::string zip;
    };
    std::vector<Case> cases;
    // Damages a copy, so the archive passed as from can serve many cases.
    auto damaged = [&](const std::string& what, const std::function<void(std::string&)>& damage,
                       const std::string& from) {
        std::string zip = from;
        damage(zip);
        cases.push_back({what, zip});
    };
    cases.push_back({"intact", intact});
    cases.push_back({"small", test::buildZip({{kPart, small}})});
    cases.push_back({"empty", test::buildZip({{kPart, ""}})});
    cases.push_back({"stored", test::buildZip({{kPart, sheet}}, test::ZipMethod::Stored)});
    // A whole number of chunks: the end comes in a read of its own.
    cases.push_back({"whole chunks", test::buildZip({{kPart, sheetLikeBytes(8 * kChunk)}})});
    damaged(
        "wrong CRC", [](std::string& zip) { test::setDeclaredCrc(zip, kPart, 0xDEADBEEF); },
        intact);
    damaged(
        "wrong CRC, whole chunks",
        [](std::string& zip) { test::setDeclaredCrc(zip, kPart, 0xDEADBEEF); },
        test::buildZip({{kPart, sheetLikeBytes(8 * kChunk)}}));
    damaged(
        "wrong CRC, small", [](std::string& zip) { test::setDeclaredCrc(zip, kPart, 1); },
        test::buildZip({{kPart, small}}));
    damaged(
        "declares fewer bytes",
        [&](std::string& zip) { test::setDeclaredSize(zip, kPart, 100 * 1024); }, intact);
    damaged(
        "declares more bytes",
        [&](std::string& zip) {
            // One byte more than the part holds: the reading never passes the declared size, but
            // it comes up short of it.
            test::setDeclaredSize(zip, kPart, static_cast<std::uint32_t>(sheet.size() + 1));
        },
        intact);
    damaged(
        "compressed bytes cut short", [&](std::string& zip) { setCompressedSize(zip, packed / 2); },
        intact);
    damaged(
        "compressed bytes one short", [&](std::string& zip) { setCompressedSize(zip, packed - 1); },
        intact);
    damaged(
        "more compressed bytes than the stream",
        [&](std::string& zip) { setCompressedSize(zip, packed + 20); }, intact);
    // Positions at the start, in the middle and in the last bytes of the compressed data, each
    // with one low bit, one higher bit or all bits flipped. A mask is never zero, so the byte
    // always changes.
    for (std::uint32_t at : {0u, 1u, 2u, 7u, 100u, 5000u, packed / 3, packed / 2, packed - 40,
                             packed - 5, packed - 1}) {
        for (unsigned char mask : {0x01, 0x10, 0xFF}) {
            damaged(
                "byte " + std::to_string(at) + " ^ " + std::to_string(mask),
                [&](std::string& zip) {
                    zip[data + at] = static_cast<char>(zip[data + at] ^ mask);
                },
                intact);
        }
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What libzip does is the expected result, so no case states which failure it should give,
        // or whether it should fail at all.
        const Transcript expected = readWithLibzip(c.zip);
        const Transcript actual = readWithPartInflater(c.zip);
        EXPECT_EQ(steps(actual), steps(expected));
        // Compared as a plain truth so that a mismatch doesn't print hundreds of kilobytes.
        EXPECT_TRUE(actual.bytes == expected.bytes);
    }
}

}  // namespace
}  // namespace cs
