#pragma once

#include <cstddef>
#include <cstdint>

namespace cs {

// The CRC-32 of zip entries, carried on over the next `size` bytes (0 before the first). Where
// libdeflate is found its CRC-32 serves (crc32_libdeflate.cpp), several times as fast as
// zlib's, which serves elsewhere (crc32_zlib.cpp); CMake picks the file.
std::uint32_t continueCrc32(std::uint32_t crc, const char* data, std::size_t size);

}  // namespace cs
