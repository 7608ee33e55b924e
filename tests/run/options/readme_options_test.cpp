// The README's usage and its list of settings, held to the option table both ways, so that an
// option added, renamed, regrouped or reworded is one the README says so of too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/options/help_text.h"
#include "run/options/option_table.h"
#include "support/paths.h"
#include "support/text_lines.h"

namespace cs {
namespace {

using test::linesOf;

// The lines of the README's section `heading` ("## Settings"), up to the next of its level.
std::vector<std::string> readmeSection(const std::string& heading) {
    const std::vector<std::string> lines =
        linesOf(test::readFileBytes(COLUMN_SUMMARY_SOURCE_DIR "/README.md"));
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind("## ", 0) == 0) inside = line == heading;
        if (inside) section.push_back(line);
    }
    return section;
}

// The README's list under the line that introduces it, each item joined into one line.
std::vector<std::string> settingsList() {
    std::vector<std::string> items;
    bool list = false;
    for (const std::string& line : readmeSection("## Settings")) {
        if (line == "The settings, as the settings window lists them:") {
            list = true;
        } else if (list && line.rfind("- ", 0) == 0) {
            items.push_back(line);
        } else if (list && !items.empty() && line.rfind("  ", 0) == 0) {
            items.back() += " " + line.substr(line.find_first_not_of(' '));
        } else if (list && !line.empty()) {
            break;
        }
    }
    return items;
}

TEST(ReadmeOptions, ListsEverySettingAsTheTableHasIt) {
    std::vector<std::string> expected;
    for (const std::string& group : settingsGroups()) {
        for (const OptionSpec& entry : optionTable()) {
            if (entry.group != group) continue;
            const std::string values = entry.valueName != nullptr ? entry.valueName : "yes|no";
            expected.push_back("- `" + std::string(entry.name) + " = " + values + "` (" + group +
                               "): " + entry.explanation);
        }
    }
    const std::vector<std::string> listed = settingsList();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed, expected);
}

TEST(ReadmeOptions, ShowsTheProgramsOwnUsage) {
    // The usage as the README writes it, without "usage: ", between the section's first fences.
    std::string expected;
    for (const std::string& line : linesOf(usageText())) {
        expected += line.substr(std::string("usage: ").size()) + "\n";
    }
    std::string shown;
    int fences = 0;
    for (const std::string& line : readmeSection("## Command line")) {
        if (line.rfind("```", 0) == 0) {
            if (++fences == 2) break;
        } else if (fences == 1) {
            shown += line + "\n";
        }
    }
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace cs
