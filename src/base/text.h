#pragma once

#include <string>
#include <string_view>

namespace cs {

// Text as the workbook holds it: UTF-16 code units. std::u16string compares code unit by
// code unit as unsigned values with a proper prefix first, which is the ordinal order we need.
using Text = std::u16string;

// UTF-8 to UTF-16. Returns false on malformed UTF-8 (overlong forms, surrogates, truncated
// sequences, values past U+10FFFF), leaving `out` unspecified.
bool utf8ToText(std::string_view utf8, Text& out);

// UTF-8 to UTF-16; malformed input is error 1004 naming `where` (usually a part name).
Text textFromUtf8(std::string_view utf8, const std::string& where);

// UTF-16 to UTF-8 for output and messages; a lone surrogate becomes U+FFFD.
std::string textToUtf8(const Text& text);
void appendUtf8(const Text& text, std::string& out);

// Text from plain ASCII (literals and digits).
Text asciiText(std::string_view ascii);

}  // namespace cs
