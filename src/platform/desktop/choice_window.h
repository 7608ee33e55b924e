#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cs {

// The window the warnings window and the error window are made of: an icon, a heading naming
// the workbook, a text the user can select and copy, remarks, buttons from left to right and
// optionally the check box "Always do this". Each system shows it its own way.
struct ChoiceWindow {
    bool error = false;  // the error icon; else the warning icon
    std::string heading;
    std::string text;  // lines joined by line ends
    std::string remarks;
    std::vector<std::string> buttons;
    std::size_t defaultButton = 0;  // what Return presses
    std::size_t cancelButton = 0;   // what Escape and closing the window answer
    bool showAlways = false;
};

struct ChoiceAnswer {
    std::size_t button = 0;
    bool always = false;  // the check box was ticked
};

// Shows the window, titled "column-summary", and waits for the answer. Nothing when no
// desktop is available.
std::optional<ChoiceAnswer> askInWindow(const ChoiceWindow& window);

// The lines as one text, a line end between each two.
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace cs
