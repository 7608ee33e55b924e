#include "grouping/section_text.h"

#include <string>

#include "base/plain_number.h"

namespace cs {

bool readSectionNumber(const Text& text, std::size_t& at, double& value) {
    std::size_t end = at;
    while (end < text.size() && isSectionDigit(text[end])) ++end;
    if (end == at) return false;
    if (end + 1 < text.size() && text[end] == u'.' && isSectionDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isSectionDigit(text[end])) ++end;
    }
    const std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(at),
                            text.begin() + static_cast<std::ptrdiff_t>(end));
    readPlainNumber(ascii, value);
    at = end;
    return true;
}

}  // namespace cs
