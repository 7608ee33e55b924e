// Splicing a raw deflate stream: a new start, empty blocks to meet the old stream's bit
// position, and the old stream's later blocks as they are.

#include "workbook/package/deflate_splice.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/raw_deflate.h"

namespace cs {
namespace {

using test::rawInflate;

// Rows as a sheet holds them, varied enough that zlib ends its blocks at different bit
// positions from case to case.
std::string sheetLikeXml(int rows, unsigned seed) {
    std::string out =
        "<worksheet><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
        "<sheetData>";
    unsigned state = seed;
    auto next = [&]() {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % 100000;
    };
    for (int r = 1; r <= rows; ++r) {
        out += "<row r=\"" + std::to_string(r) + "\">";
        for (const char* column : {"A", "B", "C", "K"}) {
            out += std::string("<c r=\"") + column + std::to_string(r) + "\"><v>" +
                   std::to_string(next()) + "</v></c>";
        }
        out += "</row>";
    }
    return out + "</sheetData></worksheet>";
}

struct Deflation {
    int level = 6;
    int strategy = Z_DEFAULT_STRATEGY;
    std::vector<std::size_t> syncFlushes;  // inflated offsets where the stream is flushed
};

std::string rawDeflate(const std::string& data, const Deflation& how) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, how.level, Z_DEFLATED, -15, 8, how.strategy), Z_OK);
    std::string out(deflateBound(&stream, data.size()) + 1024 * (how.syncFlushes.size() + 1), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    std::size_t fed = 0;
    std::vector<std::size_t> stops = how.syncFlushes;
    stops.push_back(data.size());
    for (std::size_t stop : stops) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
        stream.avail_in = static_cast<uInt>(stop - fed);
        fed = stop;
        int flush = fed == data.size() ? Z_FINISH : Z_SYNC_FLUSH;
        EXPECT_EQ(deflate(&stream, flush), flush == Z_FINISH ? Z_STREAM_END : Z_OK);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::uint32_t crcOf(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

// Hands out `data` in pieces of `piece` bytes, so that the reader refills often.
DeflateHeadReader::Source sourceOf(const std::string& data, std::size_t piece) {
    auto at = std::make_shared<std::size_t>(0);
    return [&data, piece, at](char* buffer, std::size_t size) -> std::int64_t {
        std::size_t n = std::min({size, piece, data.size() - *at});
        std::copy(data.data() + *at, data.data() + *at + n, buffer);
        *at += n;
        return static_cast<std::int64_t>(n);
    };
}

TEST(DeflateSplice, SplicedStreamInflatesToTheEditedData) {
    const std::string selected = " tabSelected=\"1\"";
    struct Case {
        const char* what;
        int rows;
        Deflation how;
        std::size_t piece = 1000;  // compressed bytes handed over at a time
        bool flushAtWindow = false;
    };
    const Case cases[] = {
        {"level 1", 6000, {1, Z_DEFAULT_STRATEGY, {}}},
        {"level 6", 6000, {6, Z_DEFAULT_STRATEGY, {}}},
        {"level 9", 6000, {9, Z_DEFAULT_STRATEGY, {}}},
        {"level 6, a byte at a time", 3000, {6, Z_DEFAULT_STRATEGY, {}}, 1},
        {"fixed codes only", 4000, {6, Z_FIXED, {}}},
        {"no matches", 3000, {6, Z_HUFFMAN_ONLY, {}}},
        {"stored blocks", 2000, {0, Z_DEFAULT_STRATEGY, {}}},
        // Flushed a byte short of a window past the edit, and a window past it: the first
        // boundary the splice may use is the second flush.
        {"flushed at the window's edge", 3000, {6, Z_DEFAULT_STRATEGY, {}}, 1000, true},
    };
    std::set<unsigned> shiftsSpliced;
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            const std::string original = sheetLikeXml(c.rows, seed);
            const std::size_t editAt = original.find(selected);
            const std::uint64_t from = editAt + selected.size() + kDeflateWindow;
            Deflation how = c.how;
            if (c.flushAtWindow) how.syncFlushes = {from - 1, from};
            const std::string compressed = rawDeflate(original, how);
            std::string edited = original;
            edited.erase(editAt, selected.size());

            DeflateHeadReader reader(sourceOf(compressed, c.piece), 1 << 24);
            ASSERT_TRUE(reader.inflateTo(4096));
            int spliced = 0;
            for (int attempt = 0; attempt < 12; ++attempt) {
                std::optional<BlockBoundary> boundary = reader.nextBoundary(from);
                if (!boundary) break;
                ASSERT_GE(boundary->inflatedOffset, from);
                if (c.flushAtWindow && attempt == 0) {
                    EXPECT_EQ(boundary->inflatedOffset, from);
                }
                ASSERT_TRUE(reader.inflated() == original.substr(0, reader.inflated().size()));
                std::string newHead = original.substr(0, boundary->inflatedOffset);
                newHead.erase(editAt, selected.size());
                std::optional<SplicedStart> start = spliceAt(newHead, *boundary, 3);
                unsigned shift = static_cast<unsigned>(boundary->bitOffset % 8);
                if (!start) {
                    EXPECT_EQ(shift % 2, 1u) << "an even position is always reachable";
                    continue;
                }
                ++spliced;
                shiftsSpliced.insert(shift);
                ASSERT_LE(start->originalFrom, compressed.size());
                std::optional<std::string> whole =
                    rawInflate(start->bytes + compressed.substr(start->originalFrom));
                ASSERT_TRUE(whole) << "at bit " << boundary->bitOffset;
                EXPECT_TRUE(*whole == edited) << "at bit " << boundary->bitOffset;
                EXPECT_EQ(crcWithNewHead(crcOf(original), original.size(),
                                         original.substr(0, boundary->inflatedOffset), newHead),
                          crcOf(edited));
            }
            EXPECT_GT(spliced, 0);
        }
    }
    // Every position within a byte was met and reached.
    EXPECT_EQ(shiftsSpliced.size(), 8u);
}

// A boundary is the same however the stream is fed: here a byte at a time, stopping a byte
// short of each boundary, so that the block ends in a later call than its last data.
TEST(DeflateSplice, BoundariesDoNotDependOnHowTheStreamIsFed) {
    for (const Deflation& how : {Deflation{6, Z_DEFAULT_STRATEGY, {}}, Deflation{6, Z_FIXED, {}},
                                 Deflation{1, Z_HUFFMAN_ONLY, {}}}) {
        SCOPED_TRACE("strategy " + std::to_string(how.strategy));
        const std::string compressed = rawDeflate(sheetLikeXml(8000, 5), how);
        DeflateHeadReader whole(sourceOf(compressed, 1 << 20), 1 << 24);
        DeflateHeadReader fed(sourceOf(compressed, 1), 1 << 24);
        int seen = 0;
        while (std::optional<BlockBoundary> expected = whole.nextBoundary(0)) {
            ++seen;
            ASSERT_TRUE(fed.inflateTo(expected->inflatedOffset - 1));
            std::optional<BlockBoundary> found = fed.nextBoundary(expected->inflatedOffset);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->inflatedOffset, expected->inflatedOffset);
            EXPECT_EQ(found->bitOffset, expected->bitOffset);
            EXPECT_EQ(found->sharedByte, expected->sharedByte);
        }
        EXPECT_GT(seen, 4);
    }
}

TEST(DeflateSplice, StreamsWithoutAUsableBoundary) {
    const std::string original = sheetLikeXml(3000, 7);
    const std::string compressed = rawDeflate(original, {6, Z_DEFAULT_STRATEGY, {}});
    std::string damaged = compressed;
    for (std::size_t i = 40; i < 60; ++i) damaged[i] = static_cast<char>(~damaged[i]);
    // Empty stored blocks, then an empty last block of fixed codes: nothing, at length.
    std::string empty;
    for (int i = 0; i < 100000; ++i) empty += std::string("\0\0\0\xFF\xFF", 5);
    empty += std::string("\x03\0", 2);
    ASSERT_EQ(rawInflate(empty), std::string());
    struct Case {
        const char* what;
        std::string stream;
        std::uint64_t limit;
    };
    const Case cases[] = {
        {"one block", rawDeflate(sheetLikeXml(200, 7), {6, Z_DEFAULT_STRATEGY, {}}), 1 << 24},
        {"damaged", damaged, 1 << 24},
        {"cut short", compressed.substr(0, 2000), 1 << 24},
        {"inflating past the limit", compressed, 1000},
        {"empty blocks past the limit", empty, 65536},
        {"nothing", "", 1 << 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t handed = 0;
        DeflateHeadReader::Source counted = [&, inner = sourceOf(c.stream, 4096)](
                                                char* buffer, std::size_t size) -> std::int64_t {
            std::int64_t n = inner(buffer, size);
            handed += static_cast<std::size_t>(std::max<std::int64_t>(n, 0));
            return n;
        };
        DeflateHeadReader reader(counted, c.limit);
        EXPECT_EQ(reader.nextBoundary(kDeflateWindow), std::nullopt);
        EXPECT_LE(handed, c.limit + 4096);
    }
    DeflateHeadReader unreadable([](char*, std::size_t) -> std::int64_t { return -1; }, 1 << 24);
    EXPECT_FALSE(unreadable.inflateTo(1));
    DeflateHeadReader cut(sourceOf(cases[2].stream, 4096), 1 << 24);
    EXPECT_FALSE(cut.inflateTo(original.size()));
}

TEST(DeflateSplice, CrcOfTheWholeWithANewStart) {
    const std::string rest = sheetLikeXml(50, 3);
    struct Case {
        const char* what;
        std::string oldHead, newHead, rest;
    };
    const Case cases[] = {
        {"shorter start", "<a tabSelected=\"1\">", "<a>", rest},
        {"longer start", "x", "xyz", rest},
        {"empty start", "<a>", "", rest},
        {"no rest", "<a b=\"1\"/>", "<a/>", ""},
        {"both empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = c.oldHead + c.rest;
        EXPECT_EQ(crcWithNewHead(crcOf(whole), whole.size(), c.oldHead, c.newHead),
                  crcOf(c.newHead + c.rest));
    }
}

}  // namespace
}  // namespace cs
