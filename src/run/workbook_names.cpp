#include "run/workbook_names.h"

#include <filesystem>

namespace cs {

std::string fileNameOf(const std::string& path) {
    // Through the library's path, which knows the system's separators: "\" too on Windows.
    const std::string name = std::filesystem::u8path(path).filename().u8string();
    return name.empty() ? path : name;
}

std::vector<std::string> workbookNames(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    for (const std::string& path : paths) names.push_back(fileNameOf(path));
    std::vector<std::string> shown = names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (i != j && names[i] == names[j]) shown[i] = paths[i];
        }
    }
    return shown;
}

}  // namespace cs
