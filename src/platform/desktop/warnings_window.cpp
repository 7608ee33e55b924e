#include "platform/desktop/warnings_window.h"

#include "platform/desktop/choice_window.h"

namespace cs {

std::optional<WarningsChoice> askAboutWarnings(const WarningsWindow& window) {
    ChoiceWindow shown;
    shown.heading = window.workbook + " departs from the layout the summary reads";
    shown.text = joinedLines(window.warnings);
    shown.remarks = joinedLines(window.remarks);
    shown.buttons = {"Cancel", "Summarise as it is"};
    shown.cancelButton = 0;
    shown.defaultButton = 1;
    if (!window.remedyButton.empty()) {
        shown.buttons.push_back(window.remedyButton);
        shown.defaultButton = 2;
        shown.showAlways = true;
    }
    std::optional<ChoiceAnswer> answer = askInWindow(shown);
    if (!answer) return std::nullopt;
    WarningsChoice choice;
    choice.answer = answer->button == 2   ? WarningsAnswer::TakeRemedy
                    : answer->button == 1 ? WarningsAnswer::AsItIs
                                          : WarningsAnswer::Cancel;
    choice.always = answer->always;
    return choice;
}

}  // namespace cs
