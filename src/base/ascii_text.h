#pragma once

#include <string>

namespace cs {

// The text without the blanks and tabs around it, as option values and settings are written.
inline std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The text with its ASCII capitals made small: option names and values match regardless of
// letter case, and no locale changes what that means.
inline std::string lowered(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// An ASCII capital made small, and whether a character is an ASCII letter: words of a title,
// headings and section prefixes match regardless of letter case, whatever the locale.
inline char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

inline bool isAsciiLetter(char16_t c) {
    c = asciiLower(c);
    return c >= u'a' && c <= u'z';
}

}  // namespace cs
