#pragma once

#include <optional>
#include <string>

namespace cs {

// Where the user's own settings file is: %APPDATA%\column-summary\settings.ini on Windows (the
// roaming application data folder, as the shell names it), $XDG_CONFIG_HOME/column-summary/
// settings.ini elsewhere, ~/.config/column-summary/settings.ini when XDG_CONFIG_HOME is unset
// or not an absolute path. Empty when no such folder can be named (no home folder).
std::string settingsFilePath();

// The text of the settings file at `path`; nothing when the file or its folder does not exist,
// which is no error. Any other problem is error 70 naming the file.
std::optional<std::string> readSettingsFile(const std::string& path);

// Replaces the settings file at `path` with `text` all at once (a reader sees the old text or
// the new, never part of either), making its folder first when it is missing. A problem is a
// Failure naming the file or folder.
void writeSettingsFile(const std::string& path, const std::string& text);

}  // namespace cs
