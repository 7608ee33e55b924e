#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cs {

// column-summary [--no-open] [-o FILE] [WORKBOOK] | --help | --version
struct CommandLine {
    bool help = false;
    bool version = false;
    bool openResult = true;
    std::optional<std::string> outputPath;
    std::optional<std::string> workbook;
};

inline constexpr const char* kUsage =
    "usage: column-summary [--no-open] [-o FILE] [WORKBOOK]\n"
    "       column-summary --help | --version\n";

// Parses the arguments after the program name. A bad command line gives nullopt and a
// one-line reason in `problem`.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem);

}  // namespace cs
