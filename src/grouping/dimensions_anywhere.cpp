#include "grouping/dimensions_anywhere.h"

#include "base/failure.h"
#include "grouping/section_text.h"

namespace cs {
namespace {

bool isSeparator(char16_t c) {
    return c == u'X' || c == u'x' || c == u'*' || c == u'\u00D7';
}

void skipBlanks(const Text& text, std::size_t& at) {
    while (at < text.size() && isSectionBlank(text[at])) ++at;
}

// Optional blanks, X (or x, *, ×), optional blanks and a number at `at`.
bool readSecondNumber(const Text& section, std::size_t at, double& second) {
    skipBlanks(section, at);
    if (at >= section.size() || !isSeparator(section[at])) return false;
    ++at;
    skipBlanks(section, at);
    return readSectionNumber(section, at, second);
}

}  // namespace

std::optional<DimensionsPlace> leadingDimensions(const Text& section) {
    std::size_t at = 0;
    skipBlanks(section, at);
    DimensionsPlace place;
    if (!readSectionNumber(section, at, place.first)) return std::nullopt;
    if (!readSecondNumber(section, at, place.second)) return std::nullopt;
    return place;
}

std::optional<DimensionsPlace> findDimensions(const Text& section) {
    std::size_t at = 0;
    while (at < section.size()) {
        DimensionsPlace place;
        if (!readSectionNumber(section, at, place.first)) {
            ++at;
            continue;
        }
        // The next try starts after this number, never inside it: "12X" does not offer "2X".
        if (readSecondNumber(section, at, place.second)) return place;
    }
    return std::nullopt;
}

SectionDimensions parseDimensionsAnywhere(const Text& section, const ValueRange& range) {
    std::optional<DimensionsPlace> place = findDimensions(section);
    if (!place) return parseDimensions(section, range);
    SectionDimensions dimensions;
    dimensions.first = roundToRange(place->first, range);
    dimensions.second = roundToRange(place->second, range);
    return dimensions;
}

std::optional<std::string> dimensionsAnywhereHint(const Text& section) {
    std::size_t first = 0;
    while (first < section.size() && isSectionBlank(section[first])) ++first;
    if (first < section.size() && isSectionDigit(section[first])) return std::nullopt;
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
