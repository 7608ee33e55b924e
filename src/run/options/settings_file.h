#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run/options/command_line.h"

namespace cs {

// The user's settings file, settings.ini: one option of the option table a line, as
// "name = value" (a switch's value yes/no, true/false or 1/0), with blank lines and lines
// beginning '#' or ';' as comments. Its text is kept as it is, so that setting one option
// rewrites that option's line alone.

// One line of the file as it reads.
struct SettingsLine {
    enum class Kind { Blank, Comment, Setting, Unreadable };
    Kind kind = Kind::Blank;
    std::string name;   // a Setting's name, in lower case: names are read regardless of it
    std::string value;  // a Setting's value, without the spaces around it (and quotes, if any)
};

// Each line of `text`, in order; line N of the file is element N - 1.
std::vector<SettingsLine> settingsLines(const std::string& text);
// The same lines as they stand, without their line ends.
std::vector<std::string> settingsLineTexts(const std::string& text);

// A typed value as the file reads it back: without the blanks around it.
std::string settingValue(const std::string& typed);

// Why a settings file cannot be used: the line it is on and what is wrong there.
struct SettingsProblem {
    std::size_t line = 0;  // from 1
    std::string reason;    // e.g. `"limits = 4" is not a value of limits: ...`
};

// Sets in `line` each setting of `text` that the command line did not give
// (line.givenOptions). Nothing when every line is good; otherwise the first bad line: one that
// is not "name = value", names no option, gives a value the option does not take, or names an
// option a second time.
// The lines numbered in `ignored` (from 1) are passed over, as if they were comments.
std::optional<SettingsProblem> applySettings(const std::string& text, CommandLine& line,
                                             const std::vector<std::size_t>& ignored = {});

// `text` with setting `name` at `value`: its first line rewritten in place, and later lines of
// the same name dropped, or a line added at the end when it has none. Every other line stays
// as it was, comments and lines the program does not read included.
std::string withSetting(const std::string& text, const std::string& name, const std::string& value);

// `text` without the lines of setting `name`, which is then at its default.
std::string withoutSetting(const std::string& text, const std::string& name);
// `text` without the first line that reads `line` as it stands, its line end going with it.
std::string withoutLine(const std::string& text, const std::string& line);

// The text of the settings file at `path` (nothing when it does not exist), in UTF-8: a file in
// UTF-16 with its byte order mark is read as its characters; one holding NUL bytes otherwise
// is error 70 saying to save it as UTF-8. Errors reading it as readSettingsFile says.
std::optional<std::string> readSettingsText(const std::string& path);

// Sets one setting in the user's settings file (creating file and folder when missing), keeping
// every other line; the file is locked from its reading to its replacing (SettingsFileLock).
void rememberSetting(const std::string& name, const std::string& value);

// Sets each of `settings` (name, value) so, in one change of the file.
void rememberSettings(const std::vector<std::pair<std::string, std::string>>& settings);

// Reads the user's settings file into `line`, as applySettings does; a missing file or folder
// sets nothing. A line that cannot be used is a one-line reason naming the file and the line
// in `problem` (false is returned), as is a file that cannot be read.
// The lines numbered in `ignored` are passed over; `badLine`, when given, is set to the line
// of the problem (0 when the file cannot be read at all).
bool loadUserSettings(CommandLine& line, std::string& problem,
                      const std::vector<std::size_t>& ignored = {}, std::size_t* badLine = nullptr);

}  // namespace cs
