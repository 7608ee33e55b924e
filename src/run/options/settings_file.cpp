/*
 * Reads and edits the user's settings as text, cut into raw lines that keep their own line ends,
 * so that joining them gives the same bytes back. Reading goes from the file through the encoding
 * checks to applySettings, which sets what the command line left open; the command line must
 * therefore have been taken into the CommandLine first. Editing replaces, adds or drops raw lines
 * and joins the rest. A save reads, changes and writes under one SettingsFileLock.
 */
#include "run/options/settings_file.h"

#include <algorithm>

#include "base/ascii_text.h"
#include "base/failure.h"
#include "base/one_line.h"
#include "platform/environment/settings_storage.h"
#include "run/options/option_table.h"

namespace cs {
namespace {

// A line of the text as it stands: what it holds, and the line end after it ("\n", "\r\n", or
// none for a last line without one).
struct RawLine {
    std::string content;
    std::string end;
};

// The UTF-8 byte order mark that Notepad puts before a file's text.
constexpr const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Splits at '\n' without losing a byte: "a\r\nb" gives {"a", "\r\n"} and {"b", ""}. A text ending
// in a newline has no extra empty line after it, and an empty text has no lines.
std::vector<RawLine> rawLines(const std::string& text) {
    std::vector<RawLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t newline = text.find('\n', start);
        RawLine line;
        if (newline == std::string::npos) {
            line.content = text.substr(start);
            start = text.size();
        } else {
            line.content = text.substr(start, newline - start);
            line.end = "\n";
            start = newline + 1;
        }
        // The '\r' moves from the content to the line end, so that comparisons see the bare line
        // while joined() still writes "\r\n" back.
        if (!line.content.empty() && line.content.back() == '\r') {
            line.content.pop_back();
            line.end = "\r" + line.end;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string joined(const std::vector<RawLine>& lines) {
    std::string text;
    for (const RawLine& line : lines) text += line.content + line.end;
    return text;
}

// Interprets one line without its line end. The kind starts as Blank, and turns to Unreadable
// before the '=' is looked for, so that a line with no '=' or with nothing before it returns as
// such.
SettingsLine readLine(std::string content) {
    // The mark must go before trimming and the tests below, or a first line "# note" would not be
    // seen as a comment. The array's size counts its closing NUL, hence the - 1.
    if (content.rfind(kByteOrderMark, 0) == 0) content.erase(0, sizeof kByteOrderMark - 1);
    const std::string text = trimmed(content);
    SettingsLine line;
    if (text.empty()) return line;
    if (text[0] == '#' || text[0] == ';') {
        line.kind = SettingsLine::Kind::Comment;
        return line;
    }
    // The first '=' divides the line, so a value may hold others: `Name = a=b` gives the name
    // "name" and the value "a=b".
    const std::size_t equals = text.find('=');
    line.kind = SettingsLine::Kind::Unreadable;
    if (equals == std::string::npos) return line;
    line.name = lowered(trimmed(text.substr(0, equals)));
    if (line.name.empty()) return line;
    line.value = trimmed(text.substr(equals + 1));
    // Quotes may keep a value's spaces; they are not part of it.
    if (line.value.size() >= 2 && line.value.front() == '"' && line.value.back() == '"') {
        line.value = line.value.substr(1, line.value.size() - 2);
    }
    line.kind = SettingsLine::Kind::Setting;
    return line;
}

// Whether a raw line sets option `name` (names are read without regard to letter case).
bool setsOption(const RawLine& line, const std::string& name) {
    // The name read is in lower case and the comparison is exact, so `name` has to be given in
    // lower case to match.
    const SettingsLine read = readLine(line.content);
    return read.kind == SettingsLine::Kind::Setting && read.name == name;
}

// The line as the file writes it: quoted when the value's own spaces or quotes would
// otherwise be lost, and on one line whatever was typed.
std::string settingLine(const std::string& name, std::string value) {
    // Line breaks become spaces before the quoting is decided, so that a break at the value's end
    // is kept as a quoted space.
    for (char& c : value) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // readLine takes off one pair of quotes, so a value that has its own pair gets a second: "a"
    // with its quotes is written as ""a"" and read back as "a" with them.
    const bool quoted =
        !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' ||
                           value.back() == '\t' || (value.front() == '"' && value.back() == '"'));
    return name + " = " + (quoted ? "\"" + value + "\"" : value);
}

std::string optionNames() {
    std::string names;
    for (const OptionSpec& entry : optionTable()) {
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    }
    return names;
}

}  // namespace

std::optional<std::string> readSettingsText(const std::string& path) {
    std::optional<std::string> bytes = readSettingsFile(path);
    if (!bytes) return bytes;
    const std::string& b = *bytes;
    // Both tests need two bytes; a shorter file goes on to the NUL check as it is.
    const bool little = b.size() >= 2 && b[0] == '\xFF' && b[1] == '\xFE';
    const bool big = b.size() >= 2 && b[0] == '\xFE' && b[1] == '\xFF';
    if (little || big) {
        // UTF-16, as a Windows shell's ">" or Notepad's "Unicode" writes it: read as its
        // characters, and written back as UTF-8 when a setting is saved.
        Text text;
        // Starts after the two bytes of the mark and joins bytes in pairs: 41 00 in little-endian
        // order and 00 41 in big-endian order both give 0x41, 'A'. The unsigned casts keep a byte
        // of 0x80 or more from turning negative and spoiling the other half.
        for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
            const auto first = static_cast<unsigned char>(b[i]);
            const auto second = static_cast<unsigned char>(b[i + 1]);
            text.push_back(
                static_cast<char16_t>(little ? first | second << 8 : first << 8 | second));
        }
        return textToUtf8(text);
    }
    // Reached only without a UTF-16 mark. Plain letters in UTF-16 have a zero byte each, which is
    // what gives such a file away.
    if (b.find('\0') != std::string::npos) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "settings file \"" + path +
                          "\" is not a text in UTF-8 (it holds NUL bytes, as UTF-16 without its "
                          "byte order mark does): save it as UTF-8");
    }
    return bytes;
}

std::vector<SettingsLine> settingsLines(const std::string& text) {
    std::vector<SettingsLine> lines;
    for (const RawLine& raw : rawLines(text)) lines.push_back(readLine(raw.content));
    return lines;
}

std::vector<std::string> settingsLineTexts(const std::string& text) {
    std::vector<std::string> lines;
    for (RawLine& raw : rawLines(text)) lines.push_back(std::move(raw.content));
    return lines;
}

std::string settingValue(const std::string& typed) {
    return trimmed(typed);
}

// Works down the lines and stops at the first bad one; settings from the lines before it have by
// then been set in `line`.
std::optional<SettingsProblem> applySettings(const std::string& text, CommandLine& line,
                                             const std::vector<std::size_t>& ignored) {
    const std::vector<RawLine> raw = rawLines(text);
    std::vector<std::pair<std::string, std::size_t>> seen;  // name, the line that set it
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const SettingsLine read = readLine(raw[i].content);
        const std::size_t number = i + 1;
        // Passed over before anything is recorded in `seen`, so an ignored line does not make a
        // later one of the same name a duplicate.
        if (std::find(ignored.begin(), ignored.end(), number) != ignored.end()) continue;
        const std::string quotedLine = "\"" + trimmed(raw[i].content) + "\"";
        if (read.kind == SettingsLine::Kind::Blank || read.kind == SettingsLine::Kind::Comment) {
            continue;
        }
        if (read.kind == SettingsLine::Kind::Unreadable) {
            return SettingsProblem{number, quotedLine + " is not NAME = VALUE"};
        }
        const std::string& name = read.name;
        if (findOption(name) == nullptr) {
            return SettingsProblem{
                number, quotedLine + " names no setting; the settings are " + optionNames()};
        }
        for (const auto& [earlier, at] : seen) {
            if (earlier == name) {
                return SettingsProblem{
                    number, name + " is set a second time, first on line " + std::to_string(at)};
            }
        }
        seen.push_back({name, number});
        // Checked even when the command line gives the option, so that a bad line is found
        // on the first run that reads it.
        CommandLine checked;
        // The trial runs on a fresh CommandLine, which leaves `line` untouched when the value is
        // refused.
        std::string problem;
        if (!applyOption(checked, name, read.value, problem)) {
            return SettingsProblem{number, quotedLine + ": " + problem};
        }
        const OptionSpec* entry = findOption(name);
        const bool given =
            line.gave(name) || (entry->givenAlsoBy != nullptr && line.gave(entry->givenAlsoBy));
        if (!given) applyOption(line, name, read.value, problem);
    }
    return std::nullopt;
}

// `name` is expected in lower case, as setsOption compares it; otherwise an existing line would
// not be found and a second one would be added.
std::string withSetting(const std::string& text, const std::string& name,
                        const std::string& value) {
    std::vector<RawLine> lines = rawLines(text);
    std::vector<RawLine> kept;
    bool set = false;
    for (RawLine& line : lines) {
        if (!setsOption(line, name)) {
            kept.push_back(std::move(line));
        } else if (!set) {
            // A byte order mark before it stays.
            const bool marked = line.content.rfind(kByteOrderMark, 0) == 0;
            line.content = (marked ? kByteOrderMark : "") + settingLine(name, value);
            kept.push_back(std::move(line));
            set = true;
        }
    }
    if (!set) {
        // The file's own line ends, so that an editor does not find them mixed.
        std::string end = "\n";
        // The first line's end stands for the whole file's. Adding c to "a = 1\r\nb = 2" first
        // ends the b line with "\r\n", then adds "c = 3\r\n"; in an empty text the new line ends
        // in "\n".
        if (!kept.empty() && kept.front().end == "\r\n") end = "\r\n";
        if (!kept.empty() && kept.back().end.empty()) kept.back().end = end;
        kept.push_back({settingLine(name, value), end});
    }
    return joined(kept);
}

std::string withoutSetting(const std::string& text, const std::string& name) {
    std::vector<RawLine> kept;
    for (RawLine& line : rawLines(text)) {
        if (!setsOption(line, name)) kept.push_back(std::move(line));
    }
    return joined(kept);
}

std::string withoutLine(const std::string& text, const std::string& line) {
    std::vector<RawLine> lines = rawLines(text);
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        // Compares the raw content, spaces and byte order mark included, so `line` should be as
        // settingsLineTexts gives it. Without a match the text comes back unchanged.
        if (it->content == line) {
            lines.erase(it);
            return joined(lines);
        }
    }
    return text;
}

void rememberSetting(const std::string& name, const std::string& value) {
    rememberSettings({{name, value}});
}

void rememberSettings(const std::vector<std::pair<std::string, std::string>>& settings) {
    const std::string path = settingsFilePath();
    if (path.empty()) {
        throw Failure(ErrorNumber::PermissionDenied,
                      "the settings file has no folder: the home folder is not known");
    }
    // Taken before the read and held until the function returns, so that the text changed is still
    // the file's text when it is replaced.
    const SettingsFileLock lock(path);
    const std::string text = readSettingsText(path).value_or("");
    std::string changed = text;
    // The changes build on one another, so of two pairs with the same name the later one stands.
    for (const auto& [name, value] : settings) changed = withSetting(changed, name, value);
    // Nothing is written when the text comes out the same; a UTF-16 file then also stays in
    // UTF-16.
    if (changed != text) writeSettingsFile(path, changed);
}

bool loadUserSettings(CommandLine& line, std::string& problem,
                      const std::vector<std::size_t>& ignored, std::size_t* badLine) {
    if (badLine != nullptr) *badLine = 0;
    const std::string path = settingsFilePath();
    // Without a path there is nothing to read, and the run goes on without settings, whereas
    // rememberSettings fails in that case.
    if (path.empty()) return true;
    std::optional<std::string> text;
    try {
        text = readSettingsText(path);
    } catch (const Failure& failure) {
        // A failed read becomes a returned reason, and `badLine` keeps the 0 set at the start,
        // which tells it from a bad line.
        problem = failure.context();
        return false;
    }
    if (!text) return true;
    if (std::optional<SettingsProblem> bad = applySettings(*text, line, ignored)) {
        if (badLine != nullptr) *badLine = bad->line;
        problem = onOneLine("settings file \"" + path + "\" line " + std::to_string(bad->line) +
                            ": " + bad->reason);
        return false;
    }
    return true;
}

}  // namespace cs
