#pragma once

#include <string>
#include <vector>

namespace cs {

// One row of the settings window: an option of the option table and the value it has.
struct SettingField {
    std::string name;         // as the settings file names it
    std::string explanation;  // the option table's one line
    bool isSwitch = false;    // a check box; otherwise a text entry (or a list, with choices)
    std::string value;        // a switch's "yes" or "no"; an empty value is the default
    std::string label;        // what the window calls it, in plain words
    std::string group;        // the task it is listed under
    // An option whose one value is a word (fields auto): a check box, its "yes" the word.
    std::string word;
    // An option of a few values: the list it is chosen from, "" (its default) first.
    std::vector<std::string> choices;
    // The file's value is not one the option takes: OK writes what the window shows (or, for
    // a value, says why it cannot), never keeping a line that stops every run.
    bool unreadable = false;
    // A line of the file that names no option or is not NAME = VALUE: its text, shown at the
    // bottom with a Remove button; its value "yes" once pressed (OK then saves the file
    // without it), else "no". Empty for an option's row.
    std::string unreadableLine;
};

}  // namespace cs
