#include "run/host/workbook_names.h"

#include "platform/files/path_separators.h"

namespace cs {

std::string fileNameOf(const std::string& path) {
    // After the system's separators, as the default output name finds the stem.
    const std::size_t separator = path.find_last_of(pathSeparators());
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    return name.empty() ? path : name;
}

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of(pathSeparators());
    if (separator == std::string::npos) return std::string();
    return path.substr(0, separator == 0 ? 1 : separator);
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
