#pragma once

#include <string>
#include <vector>

#include "support/zip_builder.h"

namespace cs::test {

// Every entry of the zip file at `path`, in archive order, names as stored and contents
// inflated, read with libzip. Throws std::runtime_error when libzip cannot read it.
std::vector<ZipEntry> readZipEntries(const std::string& path);

}  // namespace cs::test
