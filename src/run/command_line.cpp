#include "run/command_line.h"

#include <cstdlib>

namespace cs {
namespace {

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A percentage written with a period, whatever the locale: digits, at most one period.
bool parsePercent(const std::string& s, double& out) {
    bool digits = false, period = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !period) {
            period = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    // strtod follows LC_NUMERIC, which the program leaves at "C".
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

std::optional<PercentLimits> parseLimits(const std::string& value) {
    const std::size_t comma = value.find(',');
    if (comma == std::string::npos) return std::nullopt;
    PercentLimits limits;
    if (!parsePercent(value.substr(0, comma), limits.min) ||
        !parsePercent(value.substr(comma + 1), limits.max)) {
        return std::nullopt;
    }
    if (limits.min > 100 || limits.max > 100 || !(limits.min < limits.max)) return std::nullopt;
    return limits;
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem) {
    CommandLine line;
    bool optionsEnded = false;
    // The value of an option that takes one; nullptr (and the problem said) when it has none.
    auto valueOf = [&](std::size_t& i) -> const std::string* {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            problem = "option " + args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (option && (arg == "--help" || arg == "-h")) {
            line.help = true;
        } else if (option && arg == "--version") {
            line.version = true;
        } else if (option && arg == "--no-open") {
            line.openResult = false;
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
        } else if (option && arg == "--sheet") {
            const std::string* value = valueOf(i);
            if (value == nullptr) return std::nullopt;
            if (line.sheet) {
                problem = "option --sheet is given twice";
                return std::nullopt;
            }
            SheetChoice choice;
            if (allDigits(*value)) {
                // Positions count from 1; a number too long to be one is past any workbook's end.
                choice.number = value->size() > 6 ? 1000000 : std::atoi(value->c_str());
                if (choice.number < 1) {
                    problem = "option --sheet counts sheets from 1";
                    return std::nullopt;
                }
            } else {
                choice.name = *value;
            }
            line.sheet = choice;
        } else if (option && arg == "--limits") {
            const std::string* value = valueOf(i);
            if (value == nullptr) return std::nullopt;
            std::optional<PercentLimits> limits = parseLimits(*value);
            if (!limits) {
                problem =
                    "option --limits takes MIN,MAX in percent with a period, 0 to 100, "
                    "MIN below MAX (e.g. --limits 0.8,4), not \"" +
                    *value + "\"";
                return std::nullopt;
            }
            if (line.limits) {
                problem = "option --limits is given twice";
                return std::nullopt;
            }
            line.limits = limits;
        } else if (option && arg == "--fields") {
            const std::string* value = valueOf(i);
            if (value == nullptr) return std::nullopt;
            if (*value != "auto") {
                problem = "option --fields takes only \"auto\", not \"" + *value + "\"";
                return std::nullopt;
            }
            line.fieldsByName = true;
        } else if (option && arg == "--dimensions-anywhere") {
            line.dimensionsAnywhere = true;
        } else if (option && arg == "--strict") {
            line.strict = true;
        } else if (option && arg == "--wide-limits") {
            line.wideLimits = true;
        } else if (option && arg == "--overstressed") {
            line.overstressed = true;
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
    if (line.outputPath && line.workbooks.size() > 1) {
        problem = "-o FILE names one result, but " + std::to_string(line.workbooks.size()) +
                  " workbooks are given";
        return std::nullopt;
    }
    return line;
}

}  // namespace cs
