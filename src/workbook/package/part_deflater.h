#pragma once

#include <cstdint>
#include <string>

namespace cs {

// A part deflated ahead of the archive: the raw deflate stream, and the size and CRC-32 of what
// it inflates to.
struct DeflatedPart {
    std::string bytes;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    int level = 1;  // of deflate, 1 to 9
};

// Deflates `bytes` at `level` (1 fastest .. 9 smallest) exactly as libzip deflates an entry
// (raw deflate, zlib's largest window and memory level, its default strategy), so that a part
// deflated here, on any thread, has the same bytes in the archive as one libzip deflates. `place`
// names the part in a failure.
DeflatedPart deflatePart(const std::string& bytes, int level, const std::string& place);

}  // namespace cs
