/*
 * Parses the dialog's filter text into entries and matches file names against their patterns. The
 * matching rule exists in two forms: fileNameMatches applies it directly, while
 * caseInsensitiveGlobs rewrites a pattern for a matcher that regards case. Both lean on
 * endsWithDotStar for the trailing ".*", so a change to the rule in one form has to be made in the
 * other as well.
 */
#include "platform/desktop/open_file_filter.h"

#include <cstddef>

namespace cs {
namespace {

// Empty parts are kept, so the result has at least one element: "a||b" gives "a", "" and "b". The
// views point into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the UTF-8 character that starts at `text[at]`, so that '?' takes a whole
// character as GTK's matcher does; a stray byte counts as one.
std::size_t characterLength(std::string_view text, std::size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Stops at the end of the text or at the first byte that is not a continuation byte, so a
    // character cut short counts only the bytes it has.
    std::size_t end = at + 1;
    while (end < text.size() && end < at + length &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - at;
}

// Glob matching with backtracking to the last '*': linear in practice, and never recursive, so
// a long pattern of stars cannot exhaust the stack.
bool globMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star takes nothing at first; a later mismatch comes back to this place.
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += characterLength(name, n);
        } else if (p < pattern.size() && asciiLower(pattern[p]) == asciiLower(name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            // Lets the last star take one more character and retries the pattern after it. With
            // "*.xls" on "a.b.xls", the 'x' fails against 'b', and the star grows until it covers
            // "a.b".
            p = starAt + 1;
            resumeAt += characterLength(name, resumeAt);
            n = resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool endsWithDotStar(std::string_view pattern) {
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
}

std::string bracketLetters(std::string_view pattern) {
    std::string glob;
    for (char c : pattern) {
        if (isAsciiLetter(c)) {
            glob += '[';
            glob += asciiLower(c);
            glob += static_cast<char>(asciiLower(c) - 'a' + 'A');
            glob += ']';
        } else if (c == '[') {
            // A bracket expression holding only '[', which matches that character literally.
            glob += "[[]";
        } else if (c == '\\') {
            glob += "\\\\";
        } else {
            glob += c;
        }
    }
    return glob;
}

}  // namespace

std::vector<FileFilter> parseFileFilter(std::string_view filterText) {
    std::vector<FileFilter> filters;
    std::vector<std::string_view> fields = split(filterText, '|');
    // Steps by name and pattern pairs; the bound leaves out a last name without a partner.
    // kWorkbookFilterText splits into four fields, hence two entries.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilter filter;
        filter.name = std::string(fields[i]);
        for (std::string_view pattern : split(fields[i + 1], ';')) {
            pattern = trimSpaces(pattern);
            if (!pattern.empty()) filter.patterns.emplace_back(pattern);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

bool fileNameMatches(std::string_view pattern, std::string_view fileName) {
    if (globMatches(pattern, fileName)) return true;
    // "*.*" fails on "README" for want of a dot, then "*" accepts it.
    return endsWithDotStar(pattern) && globMatches(pattern.substr(0, pattern.size() - 2), fileName);
}

bool fileNameMatches(const FileFilter& filter, std::string_view fileName) {
    for (const std::string& pattern : filter.patterns) {
        if (fileNameMatches(pattern, fileName)) return true;
    }
    return false;
}

std::vector<std::string> caseInsensitiveGlobs(std::string_view pattern) {
    std::vector<std::string> globs{bracketLetters(pattern)};
    if (endsWithDotStar(pattern))
        globs.push_back(bracketLetters(pattern.substr(0, pattern.size() - 2)));
    return globs;
}

}  // namespace cs
