#include "grouping/circle_section.h"

#include <cmath>
#include <cstdlib>

#include "base/number_text.h"

namespace cs {
namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The blanks the leading-number parse ignores too: blank, tab and line feed.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The text without the blanks around it.
Text trimmed(const Text& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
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
        isDigit(text[from + 1]))
        return false;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (isBlank(text[i])) return false;
    }
    return true;
}

// The diameter when `text` is the number at `from`, optionally followed by a blank or a dash
// and a grade.
std::optional<double> diameterAt(const Text& text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end])) ++end;
    if (end == from) return std::nullopt;
    if (end + 1 < text.size() && text[end] == u'.' && isDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    if (end < text.size()) {
        if (text[end] != u' ' && text[end] != u'-') return std::nullopt;
        if (!isGrade(text, end + 1)) return std::nullopt;
    }
    // Only ASCII digits and a period: strtod in the C locale, which the program never changes.
    const std::string ascii(text.begin() + static_cast<std::ptrdiff_t>(from),
                            text.begin() + static_cast<std::ptrdiff_t>(end));
    const double diameter = std::strtod(ascii.c_str(), nullptr);
    // Hundreds of digits are past any double: no diameter.
    if (!std::isfinite(diameter)) return std::nullopt;
    return diameter;
}

}  // namespace

bool isCirclePrefix(const Text& prefix) {
    if (prefix.empty()) return false;
    for (char16_t c : prefix) {
        if (isDigit(c) || isBlank(c) || c == u',') return false;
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
    hint.remedy = Remedy{"circles", prefixes};
    hint.text = "section \"" + textToUtf8(section) +
                "\" holds one number after its letters: --circles " + prefixes +
                " reads it as a circle " + generalNumberText(*diameter, NumberLocale{}) +
                " in diameter";
    return hint;
}

}  // namespace cs
