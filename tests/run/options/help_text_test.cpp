#include "run/options/help_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run/options/option_table.h"
#include "support/text_lines.h"

namespace cs {
namespace {

using test::linesOf;

std::string withoutIndent(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

// What the help says of one option: the task it is listed under, its paragraph unwrapped, its
// examples.
struct OptionHelp {
    std::string group;
    int times = 0;
    std::string paragraph;
    std::vector<std::string> examples;
};

// The help's options by their form ("--sheet N|NAME"), read back from its lines: a form starts
// at column 2, its paragraph at column 15 (beside it or under it), its examples at column 17.
// A heading ("Checks:") starts at column 0; the help's other lines end an option.
std::map<std::string, OptionHelp> optionsOf(const std::string& help) {
    std::map<std::string, OptionHelp> options;
    std::string group;
    OptionHelp* current = nullptr;
    for (const std::string& line : linesOf(help)) {
        if (!line.empty() && line.back() == ':' && line[0] != ' ') {
            group = line.substr(0, line.size() - 1);
            current = nullptr;
        } else if (line.rfind("  -", 0) == 0 || line.rfind("  WORKBOOK", 0) == 0) {
            const bool beside = line.size() > 15 && line[14] == ' ' && line[15] != ' ';
            std::string form = beside ? line.substr(2, 12) : line.substr(2);
            form.erase(form.find_last_not_of(' ') + 1);
            current = &options[form];
            current->group = group;
            ++current->times;
            if (beside) current->paragraph = line.substr(15);
        } else if (current != nullptr &&
                   line.rfind(std::string(17, ' ') + "column-summary ", 0) == 0) {
            current->examples.push_back(withoutIndent(line));
        } else if (current != nullptr && line.rfind(std::string(15, ' '), 0) == 0) {
            current->paragraph += (current->paragraph.empty() ? "" : " ") + withoutIndent(line);
        } else {
            current = nullptr;
        }
    }
    return options;
}

std::vector<std::string> examplesOf(const char* examples) {
    return examples == nullptr ? std::vector<std::string>{} : linesOf(examples);
}

// Every option of the table once, under the settings window's task for it, with its own words
// whole however they were wrapped, and its examples.
TEST(HelpText, ListsEachOptionOnceUnderItsTaskWithItsWords) {
    const std::map<std::string, OptionHelp> options = optionsOf(helpText());
    for (const OptionSpec& entry : optionTable()) {
        const std::string form = commandLineForm(entry);
        SCOPED_TRACE(form);
        ASSERT_NE(entry.help, nullptr);
        ASSERT_EQ(options.count(form), 1u);
        const OptionHelp& shown = options.at(form);
        EXPECT_EQ(shown.times, 1);
        EXPECT_EQ(shown.group, entry.group);
        EXPECT_EQ(shown.paragraph,
                  std::string(entry.help) + (entry.examples != nullptr ? ":" : ""));
        EXPECT_EQ(shown.examples, examplesOf(entry.examples));
    }
    // The command line's own options, before the tasks.
    for (const char* form : {"WORKBOOK...", "-o FILE", "--desktop", "--no-settings",
                             "--edit-settings", "--help", "--version"}) {
        SCOPED_TRACE(form);
        ASSERT_EQ(options.count(form), 1u);
        EXPECT_EQ(options.at(form).group, "");
        EXPECT_EQ(options.at(form).times, 1);
    }
    EXPECT_EQ(options.size(), optionTable().size() + 7);
}

TEST(HelpText, FitsEightyColumnsAndNamesEveryOptionInTheUsage) {
    const std::string help = helpText();
    const std::string usage = usageText();
    EXPECT_EQ(help.rfind(usage, 0), 0u);
    for (const std::string& line : linesOf(help)) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), kHelpWidth);
        EXPECT_TRUE(line.empty() || line.back() != ' ');
    }
    // The usage joined into one line, as if it were never wrapped.
    std::string joined;
    for (const std::string& line : linesOf(usage)) joined += " " + withoutIndent(line);
    for (const OptionSpec& entry : optionTable()) {
        SCOPED_TRACE(entry.name);
        EXPECT_NE(joined.find("[" + commandLineForm(entry)), std::string::npos);
    }
    for (const char* form : {"[-o FILE]", "[--desktop]", "[--no-settings]", "[WORKBOOK...]",
                             "column-summary --edit-settings | --help | --version"}) {
        EXPECT_NE(joined.find(form), std::string::npos) << form;
    }
    EXPECT_NE(joined.find("[--units [--section-unit mm|cm|m|in|ft]]"), std::string::npos);
}

// The settings paragraph names the tasks the options are listed under, each a heading above.
TEST(HelpText, SaysWhichOptionsAreSettings) {
    const std::string help = helpText();
    std::string flat;
    for (const std::string& line : linesOf(help)) flat += " " + withoutIndent(line);
    const std::size_t too = flat.find(" are settings too");
    ASSERT_NE(too, std::string::npos);
    const std::size_t under = flat.rfind("The options under ", too);
    ASSERT_NE(under, std::string::npos);
    const std::string named = flat.substr(under, too - under);
    for (const std::string& group : settingsGroups()) {
        SCOPED_TRACE(group);
        EXPECT_NE(named.find(group), std::string::npos);
        EXPECT_NE(help.find("\n" + group + ":\n"), std::string::npos);
    }
    EXPECT_NE(flat.find("(open = no for --no-open)"), std::string::npos);
}

}  // namespace
}  // namespace cs
