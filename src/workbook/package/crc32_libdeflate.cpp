#include <libdeflate.h>

#include "workbook/package/crc32.h"

namespace cs {

std::uint32_t continueCrc32(std::uint32_t crc, const char* data, std::size_t size) {
    return libdeflate_crc32(crc, data, size);
}

}  // namespace cs
