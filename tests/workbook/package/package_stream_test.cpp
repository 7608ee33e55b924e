// Streaming a part: the bytes as stored, in bounded chunks, whether the part is small enough to
// inflate on the calling thread or large enough to inflate on a second one; and a damaged part
// fails the same way either way, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/failure.h"
#include "support/zip_builder.h"
#include "workbook/package/package.h"

namespace cs {
namespace {

// Text that deflates about as a sheet does.
std::string sheetLikeBytes(std::size_t size) {
    std::string bytes;
    for (std::uint32_t row = 1; bytes.size() < size; ++row) {
        bytes += "<row r=\"" + std::to_string(row) + "\"><c r=\"K" + std::to_string(row) +
                 "\" s=\"3\"><v>" + std::to_string((row * 2654435761u) % 30011) + "</v></c></row>";
    }
    bytes.resize(size);
    return bytes;
}

const std::size_t kSizes[] = {0, 1000, Package::kReadAheadFrom - 1, Package::kReadAheadFrom,
                              3 * Package::kReadAheadFrom + 12345};

struct Streamed {
    std::string bytes;
    std::size_t largestChunk = 0;
    std::string failure;  // the report, when streaming failed
    int failures = 0;
};

Streamed streamPart(const std::string& zip, const std::string& part) {
    Streamed out;
    try {
        Package package = Package::openBuffer(zip, "book.xlsx");
        package.stream(part, 1ull << 30, [&](const char* data, std::size_t size) {
            out.bytes.append(data, size);
            out.largestChunk = std::max(out.largestChunk, size);
        });
    } catch (const Failure& failure) {
        out.failure = failure.report();
        ++out.failures;
    }
    return out;
}

TEST(PackageStream, HandsOverThePartAsStoredInBoundedChunks) {
    for (test::ZipMethod method : {test::ZipMethod::Deflated, test::ZipMethod::Stored}) {
        for (std::size_t size : kSizes) {
            SCOPED_TRACE(std::to_string(size) + " bytes" +
                         (method == test::ZipMethod::Stored ? ", stored" : ""));
            const std::string bytes = sheetLikeBytes(size);
            const Streamed streamed =
                streamPart(test::buildZip({{"part.xml", bytes}}, method), "part.xml");
            EXPECT_EQ(streamed.failure, "");
            EXPECT_TRUE(streamed.bytes == bytes);
            EXPECT_LE(streamed.largestChunk, 256u * 1024);
        }
    }
}

// libzip finds a wrong CRC only once the part has inflated whole: every byte has reached the
// reader, and then the part is reported damaged.
TEST(PackageStream, AWrongCrcIsFoundAfterTheLastByte) {
    for (std::size_t size : kSizes) {
        if (size == 0) continue;
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string bytes = sheetLikeBytes(size);
        std::string zip = test::buildZip({{"part.xml", bytes}});
        test::setDeclaredCrc(zip, "part.xml", 0x12345678);
        const Streamed streamed = streamPart(zip, "part.xml");
        EXPECT_EQ(streamed.failures, 1);
        EXPECT_EQ(streamed.failure,
                  "error 1004: Workbook cannot be opened: file \"book.xlsx\": part \"part.xml\" is "
                  "damaged: CRC error");
        EXPECT_TRUE(streamed.bytes == bytes);
    }
}

// The reader's own failure, in the first chunk of a large part, is what the stream throws, and
// the inflating stops there.
TEST(PackageStream, TheReadersFailureEndsTheStream) {
    for (std::size_t size : kSizes) {
        if (size == 0) continue;
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string zip = test::buildZip({{"part.xml", sheetLikeBytes(size)}});
        Package package = Package::openBuffer(zip, "book.xlsx");
        int chunks = 0;
        int thrown = 0;
        try {
            package.stream("part.xml", 1ull << 30, [&](const char*, std::size_t) {
                ++chunks;
                throw Failure(ErrorNumber::WorkbookCannotBeOpened, "cell K1 holds \"x\"");
            });
        } catch (const Failure& failure) {
            ++thrown;
            EXPECT_EQ(failure.context(), "cell K1 holds \"x\"");
        }
        EXPECT_EQ(chunks, 1);
        EXPECT_EQ(thrown, 1);
        // The package is whole again: the part streams from the start.
        std::size_t total = 0;
        package.stream("part.xml", 1ull << 30, [&](const char*, std::size_t got) { total += got; });
        EXPECT_EQ(total, size);
    }
}

}  // namespace
}  // namespace cs
