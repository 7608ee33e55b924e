#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cs {

// An option that would serve a run better, as a hint or a warning names it. The desktop's
// windows offer it as a button that runs the same workbook again with it, and the settings file
// can make it a default; both name it as the settings file does.
struct Remedy {
    Remedy() = default;
    Remedy(std::string name, std::string given, std::vector<std::string> caseFacts = {})
        : option(std::move(name)), value(std::move(given)), facts(std::move(caseFacts)) {}

    // The same remedy with one more option taken beside it.
    Remedy alongside(std::string otherOption, std::string otherValue) const {
        Remedy more = *this;
        more.with.emplace_back(std::move(otherOption), std::move(otherValue));
        return more;
    }

    std::string option;  // the long option without its dashes: "fields", "dimensions-anywhere"
    std::string value;   // its value ("auto", "3"); empty for a switch, which it turns on
    // What the case shows that the remedy's plain words name, as the option table's entry for
    // the option reads them (the field and its column, the values' unit, a section's name).
    // Not part of what the remedy is.
    std::vector<std::string> facts = {};
    // Options taken with it, as (option, value) the same way: --units --section-unit cm.
    std::vector<std::pair<std::string, std::string>> with = {};

    bool operator==(const Remedy& other) const {
        return option == other.option && value == other.value && with == other.with;
    }

    // Each option of the remedy, as (option, value), its own first.
    std::vector<std::pair<std::string, std::string>> options() const {
        std::vector<std::pair<std::string, std::string>> all = {{option, value}};
        all.insert(all.end(), with.begin(), with.end());
        return all;
    }
};

// A remedy's value as the option and the settings file take it: a switch's empty value turns it
// on, which the file writes as yes.
inline std::string takenValue(const std::string& value) {
    return value.empty() ? "yes" : value;
}

// The remedy as it is typed on the command line: "--fields auto", "--dimensions-anywhere",
// "--units --section-unit cm".
inline std::string commandLineText(const Remedy& remedy) {
    std::string text;
    for (const auto& [option, value] : remedy.options()) {
        text += (text.empty() ? "--" : " --") + option;
        if (!value.empty()) text += " " + value;
    }
    return text;
}

}  // namespace cs
