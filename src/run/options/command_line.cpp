#include "run/options/command_line.h"

#include "run/options/option_table.h"

namespace cs {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem) {
    CommandLine line;
    bool optionsEnded = false;
    // An option of the table, given as --NAME (a switch) or --NAME VALUE.
    auto take = [&](const OptionSpec& entry, std::size_t& i) {
        const std::string& arg = args[i];
        std::string value = "yes";
        if (entry.setValue != nullptr) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "option " + arg + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (entry.once && entry.setValue != nullptr && line.gave(entry.name)) {
            problem = "option " + arg + " is given twice";
            return false;
        }
        if (!applyOption(line, entry.name, value, problem)) return false;
        if (!line.gave(entry.name)) line.givenOptions.push_back(entry.name);
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        const OptionSpec* entry =
            option && arg.rfind("--", 0) == 0 ? findOption(arg.substr(2)) : nullptr;
        // --no-NAME: a switch off for this run, whatever the settings file says.
        const OptionSpec* negated =
            option && arg.rfind("--no-", 0) == 0 ? findOption(arg.substr(5)) : nullptr;
        if (negated != nullptr && negated->flag == nullptr) negated = nullptr;
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (option && (arg == "--help" || arg == "-h")) {
            line.help = true;
        } else if (option && arg == "--version") {
            line.version = true;
        } else if (option && arg == "--edit-settings") {
            line.editSettings = true;
        } else if (option && arg == "--no-settings") {
            line.noSettings = true;
        } else if (option && arg == "--no-open") {
            line.openResult = false;
            if (!line.gave("open")) line.givenOptions.push_back("open");
        } else if (option && arg == "--desktop") {
            line.desktop = true;
        } else if (option && (arg == "-o" || arg == "--output")) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "option " + arg + " needs a file name";
                return std::nullopt;
            }
            if (line.outputPath) {
                problem = "option " + arg + " is given twice";
                return std::nullopt;
            }
            line.outputPath = args[++i];
        } else if (negated != nullptr) {
            line.*(negated->flag) = false;
            if (!line.gave(negated->name)) line.givenOptions.push_back(negated->name);
        } else if (entry != nullptr && entry->onCommandLine) {
            if (!take(*entry, i)) return std::nullopt;
        } else if (option) {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            if (arg.empty()) {
                problem = "the WORKBOOK argument is empty";
                return std::nullopt;
            }
            line.workbooks.push_back(arg);
        }
    }
    // The window edits the file; a run's options or workbooks beside it would be lost.
    if (line.editSettings && !line.help && !line.version &&
        (!line.workbooks.empty() || line.outputPath || line.noSettings ||
         !line.givenOptions.empty())) {
        problem = "option --edit-settings is given alone";
        return std::nullopt;
    }
    if (line.outputPath && line.workbooks.size() > 1) {
        problem = "-o FILE names one result, but " + std::to_string(line.workbooks.size()) +
                  " workbooks are given";
        return std::nullopt;
    }
    return line;
}

bool optionsAgree(const CommandLine& line, std::string& problem) {
    if (line.drawing && !line.bars) {
        problem =
            "option --drawing draws the bar schedule, which --bars adds: give --bars with the "
            "bar sizes (e.g. --bars 12,16,20,25,32) or leave --drawing out";
        return false;
    }
    return true;
}

}  // namespace cs
