#include "support/zip_contents.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace cs::test {

std::vector<ZipEntry> readZipEntries(const std::string& path) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) throw std::runtime_error("libzip cannot open " + path);
    std::vector<ZipEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
            throw std::runtime_error("libzip cannot stat entry " + std::to_string(i) + " of " +
                                     path);
        }
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
            zip_fopen_index(archive.get(), index, 0), &zip_fclose);
        if (!file) throw std::runtime_error(std::string("libzip cannot read ") + stat.name);
        ZipEntry entry{stat.name, {}};
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(file.get(), buffer, sizeof buffer)) > 0) {
            entry.bytes.append(buffer, static_cast<std::size_t>(n));
        }
        if (n < 0) throw std::runtime_error(std::string("libzip cannot inflate ") + stat.name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace cs::test
