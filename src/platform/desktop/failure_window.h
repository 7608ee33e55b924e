#pragma once

#include <string>
#include <vector>

namespace cs {

// What the error window of a desktop run shows when a workbook failed.
struct FailureWindow {
    std::string workbook;  // the workbook's name, in the heading
    // The report and its hints, as standard error has them; it can be selected and copied.
    std::string report;
    std::vector<std::string> remarks;  // the run's lines before the failure (its warnings)
    // The text of the button that summarises the workbook again with the remedy the report's
    // hint names, which is then the default button; empty when there is none.
    std::string remedyButton;
};

struct FailureChoice {
    bool takeRemedy = false;  // the remedy's button, rather than "Close" (Escape)
    bool always = false;      // "Always do this" was ticked (shown only with a remedy)
};

// Shows the window, titled "column-summary", and waits until it is answered. Without a
// desktop it shows nothing and the answer is "Close".
FailureChoice showFailureWindow(const FailureWindow& window);

}  // namespace cs
