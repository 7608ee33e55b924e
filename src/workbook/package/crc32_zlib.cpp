#include <zlib.h>

#include "workbook/package/crc32.h"

namespace cs {

std::uint32_t continueCrc32(std::uint32_t crc, const char* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(data), size));
}

}  // namespace cs
