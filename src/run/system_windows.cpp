#include "run/system_windows.h"

#include "platform/desktop/desktop.h"
#include "run/settings_file.h"

namespace cs {
namespace {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

std::optional<WarningsChoice> SystemWindows::askAboutWarnings(const WarningsWindow& window) {
    ChoiceWindow shown;
    shown.heading = window.workbook + " departs from the layout the summary reads";
    shown.text = joinedLines(window.warnings);
    shown.remarks = joinedLines(window.remarks);
    shown.buttons = {"Cancel", "Summarise as it is"};
    shown.cancelButton = 0;
    shown.defaultButton = 1;
    if (window.remedy) {
        shown.buttons.push_back(window.remedy->text);
        shown.defaultButton = 2;
        shown.alwaysLabel = window.remedy->alwaysLabel;
        shown.alwaysButtons = {2};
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

FailureChoice SystemWindows::showFailure(const FailureWindow& window) {
    ChoiceWindow shown;
    shown.icon = ChoiceWindow::Icon::Error;
    shown.heading = window.workbook + " could not be summarised";
    shown.text = window.report;
    shown.remarks = joinedLines(window.remarks);
    shown.buttons = {"Close"};
    if (window.remedy) {
        shown.buttons.push_back(window.remedy->text);
        shown.defaultButton = 1;
        shown.alwaysLabel = window.remedy->alwaysLabel;
        shown.alwaysButtons = {1};
    }
    FailureChoice choice;
    if (std::optional<ChoiceAnswer> answer = askInWindow(shown)) {
        choice.takeRemedy = answer->button == 1;
        choice.always = answer->always;
    }
    return choice;
}

void SystemWindows::showProblem(const std::string& report) {
    showErrorWindow(report);
}

void SystemWindows::showSaved(const SavedWindow& window) {
    showErrorWindow("column-summary: " + window.reason);
}

void SystemWindows::remember(const std::string& name, const std::string& value) {
    rememberSetting(name, value);
}

}  // namespace cs
