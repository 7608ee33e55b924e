#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace cs::test {

// Runs the built program as a user would from a terminal, never opening the result, in the C
// locale so that percentages are written with the period.
inline RunResult summarise(std::vector<std::string> arguments, RunOptions options = {}) {
    arguments.insert(arguments.begin(), "--no-open");
    options.environment.insert(options.environment.begin(), {"LC_ALL", "C"});
    return runColumnSummary(arguments, options);
}

// The program's output without its line end: one line is the contract.
inline std::string singleLine(const std::string& text) {
    if (text.empty() || text.back() != '\n') return "(not one line) " + text;
    std::string line = text.substr(0, text.size() - 1);
    if (line.find('\n') != std::string::npos) return "(more than one line) " + text;
    return line;
}

}  // namespace cs::test
