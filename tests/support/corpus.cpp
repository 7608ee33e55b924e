#include "support/corpus.h"

#include <cstdlib>
#include <filesystem>

namespace cs::test {

std::string corpusFolder() {
    const char* chosen = std::getenv("COLUMN_SUMMARY_CORPUS");
    std::string folder = chosen ? chosen : COLUMN_SUMMARY_SOURCE_DIR "/../shared/corpus/files";
    return std::filesystem::is_directory(folder) ? folder : std::string();
}

std::string corpusFile(const std::string& name) {
    std::string folder = corpusFolder();
    if (folder.empty()) return {};
    std::string path = folder + "/" + name;
    return std::filesystem::exists(path) ? path : std::string();
}

}  // namespace cs::test
