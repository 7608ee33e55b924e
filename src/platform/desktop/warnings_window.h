#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cs {

// What the warnings window of a desktop run shows, before anything is saved.
struct WarningsWindow {
    std::string workbook;               // the workbook's name, in the heading
    std::vector<std::string> warnings;  // one line each, as standard error has them
    std::vector<std::string> remarks;   // the run's other lines, shown below the warnings
    // The text of the button that summarises the workbook again with the remedy the warnings
    // name, which is then the default button; empty when there is none.
    std::string remedyButton;
};

enum class WarningsAnswer {
    TakeRemedy,  // the remedy's button (Return, when there is one)
    AsItIs,      // "Summarise as it is": saved as the command line would
    Cancel,      // "Cancel" or Escape: nothing saved
};

struct WarningsChoice {
    WarningsAnswer answer = WarningsAnswer::Cancel;
    bool always = false;  // "Always do this" was ticked (shown only with a remedy)
};

// Shows the window, titled "column-summary", and waits for the user's answer. Nothing when no
// desktop is available, so that the caller goes on as on the command line.
std::optional<WarningsChoice> askAboutWarnings(const WarningsWindow& window);

}  // namespace cs
