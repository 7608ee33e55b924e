#include "run/settings_form.h"

#include "base/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/settings_storage.h"
#include "run/option_table.h"
#include "run/settings_file.h"

namespace cs {

std::vector<SettingField> settingsFields(const std::string& text) {
    const std::vector<SettingsLine> lines = settingsLines(text);
    const CommandLine defaults;
    std::vector<SettingField> fields;
    for (const OptionSpec& entry : optionTable()) {
        SettingField field{entry.name, entry.explanation, entry.setValue == nullptr, ""};
        std::optional<std::string> given;
        for (const SettingsLine& line : lines) {
            if (line.kind == SettingsLine::Kind::Setting && line.name == entry.name) {
                given = line.value;
                break;
            }
        }
        if (field.isSwitch) {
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
    return fields;
}

std::optional<std::string> savedSettings(const std::string& text,
                                         const std::vector<SettingField>& shown,
                                         const std::vector<std::string>& values,
                                         std::string& problem) {
    std::string saved = text;
    for (std::size_t i = 0; i < shown.size() && i < values.size(); ++i) {
        // A value left as shown stays as the file writes it, its quoted blanks included.
        if (values[i] == shown[i].value && !shown[i].unreadable) continue;
        const std::string value = settingValue(values[i]);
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
    const std::vector<SettingField> shown = settingsFields(readSettingsFile(path).value_or(""));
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
    const std::string text = readSettingsFile(path).value_or("");
    std::string problem;
    const std::optional<std::string> saved = savedSettings(text, shown, *values, problem);
    if (saved && *saved != text) writeSettingsFile(path, *saved);
    return true;
}

}  // namespace cs
