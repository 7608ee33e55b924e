#include "grouping/dimensions_anywhere.h"

#include <cmath>
#include <cstdlib>

#include "base/failure.h"

namespace cs {
namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The blanks the leading-number parse ignores too: blank, tab and line feed.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isSeparator(char16_t c) {
    return c == u'X' || c == u'x' || c == u'*' || c == u'\u00D7';
}

// Reads a number at `at` (digits, then optionally a period and digits); moves `at` past it.
// False, leaving `at`, when no digit stands there.
bool readNumber(const Text& text, std::size_t& at, double& value) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == at) return false;
    if (end + 1 < text.size() && text[end] == u'.' && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    // Only ASCII digits and a period: strtod in the C locale, which the program never changes.
    std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(at),
                      text.begin() + static_cast<std::ptrdiff_t>(end));
    value = std::strtod(ascii.c_str(), nullptr);
    at = end;
    return true;
}

void skipBlanks(const Text& text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at])) ++at;
}

}  // namespace

std::optional<DimensionsPlace> findDimensions(const Text& section) {
    std::size_t at = 0;
    while (at < section.size()) {
        DimensionsPlace place;
        if (!readNumber(section, at, place.first)) {
            ++at;
            continue;
        }
        // The next try starts after this number, never inside it: "12X" does not offer "2X".
        std::size_t next = at;
        skipBlanks(section, next);
        if (next < section.size() && isSeparator(section[next])) {
            ++next;
            skipBlanks(section, next);
            if (readNumber(section, next, place.second)) return place;
        }
    }
    return std::nullopt;
}

SectionDimensions parseDimensionsAnywhere(const Text& section) {
    std::optional<DimensionsPlace> place = findDimensions(section);
    if (!place) return parseDimensions(section);
    SectionDimensions dimensions;
    dimensions.first = roundToInt16(place->first);
    dimensions.second = roundToInt16(place->second);
    return dimensions;
}

std::optional<std::string> dimensionsAnywhereHint(const Text& section) {
    std::size_t first = 0;
    while (first < section.size() && isBlank(section[first])) ++first;
    if (first < section.size() && isDigit(section[first])) return std::nullopt;
    std::optional<DimensionsPlace> place = findDimensions(section);
    if (!place) return std::nullopt;
    std::string hint = "section \"" + textToUtf8(section) +
                       "\" does not begin with its dimensions: --dimensions-anywhere";
    try {
        SectionDimensions dimensions = parseDimensionsAnywhere(section);
        return hint + " reads them as " + std::to_string(dimensions.first) + " and " +
               std::to_string(dimensions.second);
    } catch (const Failure&) {
        // Too large for 16 bits: the option would fail on them too, but it would say why.
        return hint + " reads them where they stand";
    }
}

}  // namespace cs
