#include "run/system_windows.h"

#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "run/host/workbook_names.h"
#include "run/options/settings_file.h"
#include "run/options/settings_form.h"
#include "run/remedy_offer.h"

namespace cs {
namespace {

// The lines one after the other, `separator` between them: "\n" for lines, "\n\n" for
// paragraphs, so that several problems do not run together.
std::string joined(const std::vector<std::string>& lines, const char* separator) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
    return text;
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

// A text of the case as a button's label: its underscores kept as such, and as its access key
// the first letter that starts a word and no other button has taken (else any such letter);
// the letters taken are added to `taken`.
std::string accessKeyed(const std::string& text, std::string& taken) {
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t key = std::string::npos;
    for (int pass = 0; pass < 2 && key == std::string::npos; ++pass) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool wordStart = i == 0 || text[i - 1] == ' ';
            if (isLetter(text[i]) && (pass == 1 || wordStart) &&
                taken.find(lower(text[i])) == std::string::npos) {
                key = i;
                break;
            }
        }
    }
    std::string keyed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == key) keyed += '_';
        keyed += text[i];
        if (text[i] == '_') keyed += '_';
    }
    if (key != std::string::npos) taken += lower(text[key]);
    return keyed;
}

// The remedies' buttons after the window's own, and what the check box keeps for each.
void addRemedies(ChoiceWindow& shown, const std::vector<RemedyButton>& remedies,
                 std::string& taken) {
    shown.alwaysLabels.resize(shown.buttons.size());
    for (const RemedyButton& remedy : remedies) {
        shown.buttons.push_back(accessKeyed(remedy.text, taken));
        shown.alwaysLabels.push_back(remedy.alwaysLabel.empty() ? ""
                                                                : alwaysKeyed(remedy.alwaysLabel));
    }
}

}  // namespace

std::optional<WarningsChoice> SystemWindows::askAboutWarnings(const WarningsWindow& window) {
    ChoiceWindow shown;
    shown.heading = "Some values in " + window.workbook + " may be read wrongly";
    shown.text = joined(window.problems, "\n\n");
    // The exact lines, as standard error has them, to be copied and passed on.
    shown.details = joined(window.warnings, "\n");
    shown.remarks = joined(window.remarks, "\n");
    shown.buttons = {"_Cancel", "Summarise _as it is"};
    shown.cancelButton = 0;
    shown.defaultButton = window.remedies.empty() ? 1 : 2;
    std::string taken = "caw";
    addRemedies(shown, window.remedies, taken);
    std::optional<ChoiceAnswer> answer = askInWindow(shown);
    if (!answer) return std::nullopt;
    WarningsChoice choice;
    choice.answer = answer->button >= 2   ? WarningsAnswer::TakeRemedy
                    : answer->button == 1 ? WarningsAnswer::AsItIs
                                          : WarningsAnswer::Cancel;
    if (answer->button >= 2) choice.remedy = answer->button - 2;
    choice.always = answer->always;
    return choice;
}

FailureChoice SystemWindows::showFailure(const FailureWindow& window) {
    ChoiceWindow shown;
    shown.icon = ChoiceWindow::Icon::Error;
    shown.heading =
        window.heading.empty() ? window.workbook + " could not be summarised" : window.heading;
    if (window.problems.empty()) {
        shown.text = window.report;
    } else {
        shown.text = joined(window.problems, "\n\n");
        // The exact report, as standard error has it, to be copied and passed on.
        shown.details = window.report;
    }
    shown.remarks = joined(window.remarks, "\n");
    shown.buttons = {"_Close"};
    shown.defaultButton = window.remedies.empty() ? 0 : 1;
    std::string taken = shown.details.empty() ? "cw" : "cwd";
    addRemedies(shown, window.remedies, taken);
    FailureChoice choice;
    if (std::optional<ChoiceAnswer> answer = askInWindow(shown)) {
        choice.takeRemedy = answer->button >= 1;
        if (choice.takeRemedy) choice.remedy = answer->button - 1;
        choice.always = answer->always;
    }
    return choice;
}

void SystemWindows::showProblem(const std::string& report) {
    showErrorWindow(report);
}

void SystemWindows::showSaved(const SavedWindow& window) {
    const std::string folder = folderOf(window.path);
    ChoiceWindow shown;
    shown.icon = ChoiceWindow::Icon::Information;
    shown.heading =
        "Saved as " + fileNameOf(window.path) + " in " + (folder.empty() ? "." : folder);
    // Why it is not open already, in the words standard error has.
    shown.text = window.reason;
    for (const std::string& companion : window.alsoSaved)
        shown.text += "\nAlso saved: " + fileNameOf(companion);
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

void SystemWindows::remember(const Remedy& remedy) {
    rememberRemedy(remedy);
}

}  // namespace cs
