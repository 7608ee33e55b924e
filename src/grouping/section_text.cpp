#include "grouping/section_text.h"

#include <cstdlib>
#include <string>

namespace cs {

bool readSectionNumber(const Text& text, std::size_t& at, double& value) {
    std::size_t end = at;
    while (end < text.size() && isSectionDigit(text[end])) ++end;
    if (end == at) return false;
    if (end + 1 < text.size() && text[end] == u'.' && isSectionDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isSectionDigit(text[end])) ++end;
    }
    // Only ASCII digits and a period: strtod in the C locale, which the program never changes.
    const std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(at),
                            text.begin() + static_cast<std::ptrdiff_t>(end));
    value = std::strtod(ascii.c_str(), nullptr);
    at = end;
    return true;
}

}  // namespace cs
