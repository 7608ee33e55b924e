#pragma once

#include <functional>
#include <string>

namespace cs {

// A text in the Windows-1252 ("WinAnsi") encoding that the PDF's standard fonts and the DXF's
// code page take: Ø, × and ² are in it. A character it lacks becomes '?', which `missing`
// counts when given.
std::string winAnsiText(const std::string& utf8, std::size_t* missing = nullptr);

// The same with `missing(c)` in place of each character c it lacks, control characters among
// them; a text that is not UTF-8 is "?".
std::string winAnsiTextWith(const std::string& utf8,
                            const std::function<std::string(char32_t)>& missing);

// The WinAnsi byte of a character, or 0 when it has none.
unsigned char winAnsiByte(char32_t character);

}  // namespace cs
