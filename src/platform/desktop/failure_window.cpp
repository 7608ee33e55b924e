/*
 * Maps a failed workbook's report onto the general choice window and turns the answered button
 * index back into a decision on the remedy.
 */
#include "platform/desktop/failure_window.h"

#include "platform/desktop/choice_window.h"

namespace cs {

FailureChoice showFailureWindow(const FailureWindow& window) {
    ChoiceWindow shown;
    shown.error = true;
    shown.heading = window.workbook + " could not be summarised";
    shown.text = window.report;
    shown.remarks = joinedLines(window.remarks);
    shown.buttons = {"Close"};
    if (!window.remedyButton.empty()) {
        shown.buttons.push_back(window.remedyButton);
        shown.defaultButton = 1;
        shown.showAlways = true;
    }
    FailureChoice choice;
    if (std::optional<ChoiceAnswer> answer = askInWindow(shown)) {
        // Index 1 can only be the remedy, pushed after "Close" at 0.
        choice.takeRemedy = answer->button == 1;
        choice.always = answer->always;
    }
    return choice;
}

}  // namespace cs
