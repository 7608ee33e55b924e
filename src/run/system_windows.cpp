#include "run/system_windows.h"

#include <utility>

#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "run/settings_file.h"
#include "run/settings_form.h"

namespace cs {
namespace {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// A text of the case as a button's label: its underscores kept as such, and its first letter
// the access key.
std::string accessKeyed(const std::string& text) {
    std::string keyed;
    bool marked = false;
    for (char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (letter && !marked) {
            keyed += '_';
            marked = true;
        }
        keyed += c;
        if (c == '_') keyed += '_';
    }
    return keyed;
}

// "Always ..." with its access key on the w of "Always", which no fixed button uses.
std::string alwaysKeyed(const std::string& label) {
    std::string keyed;
    for (char c : label) {
        keyed += c;
        if (c == '_') keyed += '_';
    }
    if (keyed.rfind("Always", 0) == 0) keyed.insert(2, "_");
    return keyed;
}

// The parent folder of a path and the file's name, cut at the last separator of either
// system.
std::pair<std::string, std::string> folderAndName(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return {".", path};
    return {path.substr(0, cut == 0 ? 1 : cut), path.substr(cut + 1)};
}

}  // namespace

std::optional<WarningsChoice> SystemWindows::askAboutWarnings(const WarningsWindow& window) {
    ChoiceWindow shown;
    shown.heading = window.workbook + " departs from the layout the summary reads";
    shown.text = joinedLines(window.warnings);
    shown.remarks = joinedLines(window.remarks);
    shown.buttons = {"_Cancel", "Summarise _as it is"};
    shown.cancelButton = 0;
    shown.defaultButton = 1;
    if (window.remedy) {
        shown.buttons.push_back(accessKeyed(window.remedy->text));
        shown.defaultButton = 2;
        shown.alwaysLabel = alwaysKeyed(window.remedy->alwaysLabel);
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
    shown.buttons = {"_Close"};
    if (window.remedy) {
        shown.buttons.push_back(accessKeyed(window.remedy->text));
        shown.defaultButton = 1;
        shown.alwaysLabel = alwaysKeyed(window.remedy->alwaysLabel);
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
    const auto [folder, name] = folderAndName(window.path);
    ChoiceWindow shown;
    shown.icon = ChoiceWindow::Icon::Information;
    shown.heading = "Saved as " + name + " in " + folder;
    // Why it is not open already, in the words standard error has.
    shown.text = window.reason;
    shown.buttons = {"_Open folder", "_Close"};
    shown.defaultButton = 0;
    shown.cancelButton = 1;
    std::optional<ChoiceAnswer> answer;
    try {
        answer = askInWindow(shown);
    } catch (const Failure&) {
        return;  // saved, and its path on standard output
    }
    if (answer && answer->button == 0) {
        const std::string problem = showInFolder(window.path);
        if (!problem.empty()) showErrorWindow("column-summary: " + problem);
    }
}

SettingsLineAnswer SystemWindows::askAboutSettingsLine(const SettingsLineWindow& window) {
    ChoiceWindow shown;
    shown.icon = ChoiceWindow::Icon::Error;
    shown.heading = "Line " + std::to_string(window.line) + " of the settings cannot be used";
    shown.text = window.reason;
    shown.remarks = "The settings are kept in " + window.file;
    shown.buttons = {"_Cancel", "_Ignore it this time", "_Fix in settings"};
    shown.cancelButton = 0;
    shown.defaultButton = 2;
    const std::optional<ChoiceAnswer> answer = askInWindow(shown);
    if (!answer) return SettingsLineAnswer::Cancel;
    return answer->button == 2   ? SettingsLineAnswer::Fix
           : answer->button == 1 ? SettingsLineAnswer::Ignore
                                 : SettingsLineAnswer::Cancel;
}

void SystemWindows::editSettings() {
    editUserSettings();
}

void SystemWindows::remember(const std::string& name, const std::string& value) {
    rememberSetting(name, value);
}

}  // namespace cs
