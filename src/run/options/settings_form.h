#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/setting_field.h"

namespace cs {

// The settings window's rows for a settings file's text: every option of the option table, in
// its order, with the value the file gives it; a switch the file does not set (or sets to
// something other than yes or no) shows its default.
std::vector<SettingField> settingsFields(const std::string& text);

// The file's text once the window's `values` (one for each of `shown`, in order) are saved:
// only the settings whose values changed are rewritten, an emptied value removes its line,
// and every other line stays. Nothing, with the option and the reason in `problem`, when a
// value is one its option does not take.
std::optional<std::string> savedSettings(const std::string& text,
                                         const std::vector<SettingField>& shown,
                                         const std::vector<std::string>& values,
                                         std::string& problem);

// column-summary --edit-settings: shows the user's settings in the settings window and saves
// the file on OK, leaving it as it was on Cancel. False when there is no desktop to show the
// window on. A problem reading or writing the file is a Failure.
bool editUserSettings();

}  // namespace cs
