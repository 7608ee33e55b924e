#include "run/command_line.h"

namespace cs {

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem) {
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            line.help = true;
        } else if (!optionsEnded && arg == "--version") {
            line.version = true;
        } else if (!optionsEnded && arg == "--no-open") {
            line.openResult = false;
        } else if (!optionsEnded && (arg == "-o" || arg == "--output")) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                problem = "option " + arg + " needs a file name";
                return std::nullopt;
            }
            if (line.outputPath) {
                problem = "option " + arg + " is given twice";
                return std::nullopt;
            }
            line.outputPath = args[++i];
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            problem = "unknown option " + arg;
            return std::nullopt;
        } else {
            if (line.workbook) {
                problem = "only one WORKBOOK can be given";
                return std::nullopt;
            }
            if (arg.empty()) {
                problem = "the WORKBOOK argument is empty";
                return std::nullopt;
            }
            line.workbook = arg;
        }
    }
    return line;
}

}  // namespace cs
