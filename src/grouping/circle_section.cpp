#include "grouping/circle_section.h"

#include <cmath>

#include "base/number_text.h"
#include "grouping/section_text.h"

namespace cs {
namespace {

bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The text without the blanks around it.
Text trimmed(const Text& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isSectionBlank(text[begin])) ++begin;
    while (end > begin && isSectionBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool startsWithPrefix(const Text& text, const Text& prefix) {
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (folded(text[i]) != folded(prefix[i])) return false;
    }
    return true;
}

// A grade after the diameter: one word that begins with a letter, such as M40 or C30/37, and
// not X600, which makes the text a rectangle written with a blank.
bool isGrade(const Text& text, std::size_t from) {
    if (from >= text.size() || !isAsciiLetter(text[from])) return false;
    if ((text[from] == u'X' || text[from] == u'x') && from + 1 < text.size() &&
        isSectionDigit(text[from + 1]))
        return false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (isSectionBlank(text[i])) return false;
    }
    return true;
}

// The diameter when `text` is the number at `from`, optionally followed by a blank or a dash
// and a grade.
std::optional<double> diameterAt(const Text& text, std::size_t from) {
    std::size_t end = from;
    double diameter = 0;
    if (!readSectionNumber(text, end, diameter)) return std::nullopt;
    if (end < text.size()) {
        if (text[end] != u' ' && text[end] != u'-') return std::nullopt;
        if (!isGrade(text, end + 1)) return std::nullopt;
    }
    // Hundreds of digits are past any double: no diameter.
    if (!std::isfinite(diameter)) return std::nullopt;
    return diameter;
}

}  // namespace

bool isCirclePrefix(const Text& prefix) {
    if (prefix.empty()) return false;
    for (char16_t c : prefix) {
        if (isSectionDigit(c) || isSectionBlank(c) || c == u',') return false;
    }
    return true;
}

std::optional<double> circleDiameter(const Text& section, const std::vector<Text>& prefixes) {
    const Text text = trimmed(section);
    for (const Text& prefix : prefixes) {
        if (!isCirclePrefix(prefix) || !startsWithPrefix(text, prefix)) continue;
        if (std::optional<double> diameter = diameterAt(text, prefix.size())) return diameter;
    }
    return std::nullopt;
}

std::optional<CirclesHint> circlesHint(const Text& section, const std::vector<Text>& given) {
    const Text text = trimmed(section);
    std::size_t letters = 0;
    while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
    if (letters == 0) return std::nullopt;
    const Text prefix = text.substr(0, letters);
    const std::optional<double> diameter = circleDiameter(text, {prefix});
    if (!diameter) return std::nullopt;
    // The prefixes given and this one: the remedy keeps what the run already read as circles.
    std::string prefixes;
    for (const Text& p : given) prefixes += textToUtf8(p) + ",";
    prefixes += textToUtf8(prefix);
    CirclesHint hint;
    hint.remedy = Remedy{"circles",
                         prefixes,
                         {textToUtf8(text), generalNumberText(*diameter, NumberLocale{}), "mm"}};
    hint.text = "section \"" + textToUtf8(section) +
                "\" holds one number after its letters: --circles " + prefixes +
                " reads it as a circle " + generalNumberText(*diameter, NumberLocale{}) +
                " in diameter";
    return hint;
}

}  // namespace cs
