#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cs::test {

// One entry of a hand-made zip: its name exactly as stored, and its bytes.
struct ZipEntry {
    std::string name;
    std::string bytes;
};

enum class ZipMethod { Stored, Deflated };

// Writes a zip file at `path` holding `entries` in order, for packages that no spreadsheet
// writer would make (missing parts, odd names, hostile XML). Throws std::runtime_error when
// libzip refuses.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries,
              ZipMethod method = ZipMethod::Deflated);

// The zip file's bytes instead of a file, for tests that patch the archive afterwards.
std::string buildZip(const std::vector<ZipEntry>& entries, ZipMethod method = ZipMethod::Deflated);

// Rewrites the uncompressed size that the archive `zipBytes` declares for entry `name`, in its
// local header and its central-directory record, leaving the data as it is: an entry that
// inflates past what it declares, or declares more than a reader allows. Throws
// std::runtime_error when the entry is not there.
void setDeclaredSize(std::string& zipBytes, const std::string& name, std::uint32_t size);

// Rewrites the CRC-32 that the archive declares for entry `name`, in both of its records: an
// entry whose data inflates whole but is not what was stored. Throws std::runtime_error when the
// entry is not there.
void setDeclaredCrc(std::string& zipBytes, const std::string& name, std::uint32_t crc);

}  // namespace cs::test
