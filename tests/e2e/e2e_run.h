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

// Standard error split into the program's lines: "column-summary: warning: ..." lines about
// the input, the other lines (remarks, a failure's report), then "column-summary: hint: ..."
// lines, which follow a failure's report.
struct StandardErrorLines {
    std::vector<std::string> warnings;
    std::vector<std::string> others;
    std::vector<std::string> hints;
    bool inOrder = true;  // no line but a hint after a hint
};

inline StandardErrorLines splitStandardError(const std::string& text) {
    StandardErrorLines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("column-summary: warning: ", 0) == 0) {
            if (!lines.hints.empty()) lines.inOrder = false;
            lines.warnings.push_back(line);
        } else if (line.rfind("column-summary: hint: ", 0) == 0) {
            lines.hints.push_back(line);
        } else {
            if (!lines.hints.empty()) lines.inOrder = false;
            lines.others.push_back(line);
        }
    }
    return lines;
}

// What standard error says besides the program's warnings and hints, each line with its end.
inline std::string withoutNotices(const std::string& text) {
    StandardErrorLines lines = splitStandardError(text);
    if (!lines.inOrder) return "(warnings or hints out of place) " + text;
    std::string out;
    for (const std::string& line : lines.others) out += line + "\n";
    return out;
}

// A failed run's one report line, between the warnings about its input and the hints that
// follow it.
inline std::string reportLine(const std::string& text) {
    return singleLine(withoutNotices(text));
}

}  // namespace cs::test
