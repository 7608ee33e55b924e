#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// The same deflate, of a part given in pieces as it is made: zlib's stream does not depend on
// how its input is cut, so the pieces end to end give deflatePart's bytes of their whole.
class PartDeflateStream {
  public:
    // `expected`: about how many bytes the part will have, for the room the output starts with.
    PartDeflateStream(int level, std::string place, std::size_t expected = 0);
    ~PartDeflateStream();
    PartDeflateStream(const PartDeflateStream&) = delete;
    PartDeflateStream& operator=(const PartDeflateStream&) = delete;

    // The next piece of the part.
    void add(std::string_view piece);
    // The whole part deflated; nothing may be added after.
    DeflatedPart finish();

  private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace cs
