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
// the new, never part of either), making its folder first when it is missing. A file that is a
// symbolic link is written where the link leads, the link kept; the file keeps its permissions.
// A problem is a Failure naming the file or folder.
void writeSettingsFile(const std::string& path, const std::string& text);

// Held around each read, change and replace of the settings file at `path`, so that two runs
// remembering a setting at once do not lose either's: a lock on the file "settings.ini.lock"
// beside it (made with its folder when missing), waited for when another process holds it and
// let go when the object goes. A lock that cannot be taken is a Failure naming the file.
class SettingsFileLock {
  public:
    explicit SettingsFileLock(const std::string& path);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock&) = delete;
    SettingsFileLock& operator=(const SettingsFileLock&) = delete;

  private:
    void* handle_ = nullptr;  // the lock file, as the system holds it open
};

}  // namespace cs
