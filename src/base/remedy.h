#pragma once

#include <string>
#include <vector>

namespace cs {

// An option that would serve a run better, as a hint or a warning names it. The desktop's
// windows offer it as a button that runs the same workbook again with it, and the settings file
// can make it a default; both name it as the settings file does.
struct Remedy {
    std::string option;  // the long option without its dashes: "fields", "dimensions-anywhere"
    std::string value;   // its value ("auto", "3"); empty for a switch, which it turns on
    // What the case shows that the remedy's plain words name, as the option table's entry for
    // the option reads them (the field and its column, the values' unit, a section's name).
    // Not part of what the remedy is.
    std::vector<std::string> facts = {};

    bool operator==(const Remedy& other) const {
        return option == other.option && value == other.value;
    }
};

// The remedy as it is typed on the command line: "--fields auto", "--dimensions-anywhere".
inline std::string commandLineText(const Remedy& remedy) {
    std::string text = "--" + remedy.option;
    if (!remedy.value.empty()) text += " " + remedy.value;
    return text;
}

}  // namespace cs
