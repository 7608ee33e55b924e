#pragma once

#include <string>

namespace cs {

// One row of the settings window: an option of the option table and the value it has.
struct SettingField {
    std::string name;         // as the settings file names it
    std::string explanation;  // the option table's one line
    bool isSwitch = false;    // a check box; otherwise a text entry
    std::string value;        // a switch's "yes" or "no"; an empty value is the default
};

}  // namespace cs
