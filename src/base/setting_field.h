#pragma once

#include <string>

namespace cs {

// One row of the settings window: an option of the option table and the value it has.
struct SettingField {
    std::string name;         // as the settings file names it
    std::string explanation;  // the option table's one line
    bool isSwitch = false;    // a check box; otherwise a text entry
    std::string value;        // a switch's "yes" or "no"; an empty value is the default
    // The file's value is not one the option takes: OK writes what the window shows (or, for
    // a value, says why it cannot), never keeping a line that stops every run.
    bool unreadable = false;
};

}  // namespace cs
