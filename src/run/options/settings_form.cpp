#include "run/options/settings_form.h"

#include <algorithm>

#include "base/ascii_text.h"
#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/environment/settings_storage.h"
#include "run/options/option_table.h"
#include "run/options/settings_file.h"

namespace cs {
namespace {

// The settings window's task for the lines it cannot read, listed last.
constexpr const char* kUnreadableLines = "Lines it cannot read";

}  // namespace

std::vector<SettingField> settingsFields(const std::string& text) {
    const std::vector<SettingsLine> lines = settingsLines(text);
    const CommandLine defaults;
    std::vector<SettingField> fields;
    for (const OptionSpec& entry : optionTable()) {
        SettingField field;
        field.name = entry.name;
        field.explanation = entry.explanation;
        field.isSwitch = entry.setValue == nullptr;
        field.label = entry.label != nullptr ? entry.label : entry.name;
        field.group = entry.group;
        if (entry.word != nullptr) {
            field.isSwitch = true;
            field.word = entry.word;
        }
        if (entry.choices != nullptr) {
            field.choices.push_back("");
            const std::string choices = entry.choices;
            for (std::size_t start = 0; start <= choices.size();) {
                const std::size_t bar = std::min(choices.find('|', start), choices.size());
                field.choices.push_back(choices.substr(start, bar - start));
                start = bar + 1;
            }
        }
        std::optional<std::string> given;
        for (const SettingsLine& line : lines) {
            if (line.kind == SettingsLine::Kind::Setting && line.name == entry.name) {
                given = line.value;
                break;
            }
        }
        if (!field.word.empty()) {
            // Shown as a check box: ticked for the word, and a line of another value is one the
            // option does not take.
            field.value = given && *given == field.word ? "yes" : "no";
            field.unreadable = given && !given->empty() && *given != field.word;
        } else if (field.isSwitch) {
            bool on = defaults.*(entry.flag);
            if (given) field.unreadable = !parseSwitchValue(*given, on);
            field.value = on ? "yes" : "no";
        } else {
            field.value = given.value_or("");
            CommandLine checked;
            std::string problem;
            field.unreadable =
                given && !given->empty() && !applyOption(checked, entry.name, *given, problem);
        }
        fields.push_back(std::move(field));
    }
    // The lines no option reads, each with a button that removes it ("yes" once pressed):
    // listed as such, so that the window never keeps one without saying so.
    std::size_t number = 0;
    for (const std::string& raw : settingsLineTexts(text)) {
        const SettingsLine& line = lines[number++];
        const bool unknown =
            line.kind == SettingsLine::Kind::Setting && findOption(line.name) == nullptr;
        if (line.kind != SettingsLine::Kind::Unreadable && !unknown) continue;
        SettingField field;
        field.isSwitch = true;
        field.value = "no";
        field.group = kUnreadableLines;
        field.unreadableLine = raw;
        field.label = "Line " + std::to_string(number) + ": " + trimmed(raw);
        field.explanation = unknown ? "names no setting" : "is not NAME = VALUE";
        fields.push_back(std::move(field));
    }
    return fields;
}

std::optional<std::string> savedSettings(const std::string& text,
                                         const std::vector<SettingField>& shown,
                                         const std::vector<std::string>& values,
                                         std::string& problem) {
    std::string saved = text;
    for (std::size_t i = 0; i < shown.size() && i < values.size(); ++i) {
        if (!shown[i].unreadableLine.empty() && values[i] == "yes")
            saved = withoutLine(saved, shown[i].unreadableLine);
    }
    for (std::size_t i = 0; i < shown.size() && i < values.size(); ++i) {
        if (!shown[i].unreadableLine.empty()) continue;
        // A value left as shown stays as the file writes it, its quoted blanks included.
        if (values[i] == shown[i].value && !shown[i].unreadable) continue;
        const std::string value = settingValue(values[i]);
        if (!shown[i].word.empty()) {
            // The check box of a word: ticked writes the word, cleared removes the line.
            if (value == "yes") {
                saved = withSetting(saved, shown[i].name, shown[i].word);
            } else {
                saved = withoutSetting(saved, shown[i].name);
            }
            continue;
        }
        if (value == shown[i].value && !shown[i].unreadable) continue;
        if (value.empty() && !shown[i].isSwitch) {
            saved = withoutSetting(saved, shown[i].name);
            continue;
        }
        CommandLine checked;
        std::string why;
        if (!applyOption(checked, shown[i].name, value, why)) {
            problem = shown[i].name + ": " + why;
            return std::nullopt;
        }
        saved = withSetting(saved, shown[i].name, value);
    }
    return saved;
}

bool editUserSettings() {
    if (!desktopAvailable()) return false;
    const std::string path = settingsFilePath();
    if (path.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "the settings file has no folder: the home folder is not known");
    }
    const std::vector<SettingField> shown = settingsFields(readSettingsText(path).value_or(""));
    auto check = [&](const std::vector<std::string>& values) {
        std::string problem;
        savedSettings("", shown, values, problem);
        return problem;
    };
    const std::optional<std::vector<std::string>> values =
        editSettingsOnDesktop(path, shown, check);
    if (!values) return true;
    // Read again: another run may have remembered a setting while the window was open, and
    // only what the user changed here is to be written over it.
    const SettingsFileLock lock(path);
    const std::string text = readSettingsText(path).value_or("");
    std::string problem;
    const std::optional<std::string> saved = savedSettings(text, shown, *values, problem);
    if (saved && *saved != text) writeSettingsFile(path, *saved);
    return true;
}

}  // namespace cs
