// The house as the README's layout section draws it: every source folder listed, no folder fuller
// than a room should be, and each file including only its own folder, those listed above it and
// the headers the section names as exceptions. A folder added or an include that reaches down is
// caught here, not in a review.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/paths.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

const std::string kSource = COLUMN_SUMMARY_SOURCE_DIR;

std::string fileText(const fs::path& path) {
    return test::readFileBytes(path.string());
}

// The folders the layout section lists under src/, in its order.
std::vector<std::string> listedFolders() {
    const std::string readme = fileText(kSource + "/README.md");
    const std::size_t section = readme.find("\n## Layout\n");
    const std::size_t open = readme.find("```\n", section);
    const std::size_t close = readme.find("```", open + 4);
    std::istringstream block(readme.substr(open + 4, close - open - 4));
    std::vector<std::string> folders;
    std::string line;
    while (std::getline(block, line)) {
        if (line.rfind("src/", 0) != 0) continue;
        const std::string name = line.substr(4, line.find(' ') - 4);
        if (!name.empty() && name.back() == '/') folders.push_back(name.substr(0, name.size() - 1));
    }
    return folders;
}

TEST(Layout, EachFolderIsListedHoldsAtMost24FilesAndIncludesOnlyFoldersAboveIt) {
    const std::vector<std::string> listed = listedFolders();
    ASSERT_FALSE(listed.empty());
    std::map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < listed.size(); ++i) place[listed[i]] = i;
    // Headers every stage may include: the workbook layer's leaf headers and the host's faces.
    const std::set<std::string> exceptions = {"workbook/limits.h", "workbook/refused_formats.h",
                                              "run/host/host.h", "run/host/host_reading.h",
                                              "run/host/host_writing.h"};
    const std::regex include("#include \"([^\"]+)\"");

    std::map<std::string, int> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource + "/src")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), kSource + "/src").generic_string();
        const std::string folder = fs::path(relative).parent_path().generic_string();
        if (folder.empty()) continue;  // main.cpp
        ++files[folder];
        SCOPED_TRACE(relative);
        ASSERT_TRUE(place.count(folder)) << "folder src/" << folder << " is not in the layout";
        const std::string text = fileText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
            const std::string header = (*it)[1];
            const std::string from = fs::path(header).parent_path().generic_string();
            if (from == folder || exceptions.count(header) || !place.count(from)) continue;
            EXPECT_LT(place[from], place[folder]) << "includes " << header << ", listed below it";
        }
    }
    for (const auto& [folder, count] : files) EXPECT_LE(count, 24) << "src/" << folder;
}

}  // namespace
}  // namespace cs
