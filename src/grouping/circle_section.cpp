#include "grouping/circle_section.h"

#include <cmath>
#include <utility>

#include "base/ascii_text.h"
#include "base/number_text.h"
#include "grouping/section_text.h"

namespace cs {
namespace {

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
        if (asciiLower(text[i]) != asciiLower(prefix[i])) return false;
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

namespace {

// The letters before the one number of a section text that could name a circle ("C" of
// "C600"), and that number; nothing for any other text.
std::optional<std::pair<Text, double>> circleName(const Text& section) {
    const Text text = trimmed(section);
    std::size_t letters = 0;
    while (letters < text.size() && isAsciiLetter(text[letters])) ++letters;
    if (letters == 0) return std::nullopt;
    const Text prefix = text.substr(0, letters);
    const std::optional<double> diameter = circleDiameter(text, {prefix});
    if (!diameter) return std::nullopt;
    return std::make_pair(prefix, *diameter);
}

// The number a storey's or label's text ends with ("L12", "Story 3"), if any.
std::optional<double> numberIn(const Text& text) {
    std::size_t end = text.size();
    while (end > 0 && isSectionBlank(text[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && isSectionDigit(text[start - 1])) --start;
    if (start == end) return std::nullopt;
    std::size_t at = start;
    double value = 0;
    if (!readSectionNumber(text, at, value)) return std::nullopt;
    return value;
}

bool isGradeNumber(const Text& prefix, double number) {
    const Text letters = [&] {
        Text out;
        for (char16_t c : prefix) out.push_back(asciiLower(c));
        return out;
    }();
    if (letters != u"c" && letters != u"m") return false;
    // The grades of the codes: C12 to C100 (EN 206), M10 to M100 (IS 456).
    for (double grade : {10, 12, 15, 16, 20, 25, 28, 30, 32, 35, 37, 40,
                         45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100}) {
        if (number == grade) return true;
    }
    return false;
}

// Whether the name's number is a plausible diameter and nothing else the table numbers.
bool plausibleCircle(const Text& section, const std::pair<Text, double>& name,
                     const CircleEvidence& evidence) {
    const double mm = name.second * millimetresIn(evidence.lengths);
    if (mm < 150 || mm > 3000) return false;
    if (isGradeNumber(name.first, name.second)) return false;
    for (const Text& storey : evidence.storeys) {
        if (numberIn(storey) == name.second) return false;
    }
    const Text text = trimmed(section);
    for (const Text& label : evidence.labels) {
        if (trimmed(label) == text) return false;
    }
    return true;
}

}  // namespace

std::optional<CirclesHint> circlesHint(const Text& section, const std::vector<Text>& given,
                                       const CircleEvidence& evidence) {
    const std::optional<std::pair<Text, double>> name = circleName(section);
    if (!name || !plausibleCircle(section, *name, evidence)) return std::nullopt;
    // The prefixes given and this one, then those of the other sections that read as plausible
    // circles under none of them: the remedy keeps what the run already read as circles.
    std::vector<Text> prefixes = given;
    std::vector<std::string> others;
    auto add = [&](const Text& prefix) {
        for (const Text& p : prefixes) {
            if (p.size() == prefix.size() && startsWithPrefix(p, prefix)) return false;
        }
        prefixes.push_back(prefix);
        return true;
    };
    add(name->first);
    for (const Text& other : evidence.sections) {
        if (circleDiameter(other, prefixes)) continue;
        const std::optional<std::pair<Text, double>> otherName = circleName(other);
        if (!otherName || !plausibleCircle(other, *otherName, evidence)) continue;
        if (add(otherName->first)) others.push_back("\"" + textToUtf8(other) + "\"");
    }
    std::string list;
    for (const Text& p : prefixes) list += (list.empty() ? "" : ",") + textToUtf8(p);
    CirclesHint hint;
    hint.remedy =
        Remedy{"circles",
               list,
               {textToUtf8(trimmed(section)), generalNumberText(name->second, NumberLocale{}),
                unitName(evidence.lengths)}};
    hint.text = "section \"" + textToUtf8(section) +
                "\" holds one number after its letters: --circles " + list +
                " reads it as a circle of diameter " +
                generalNumberText(name->second, NumberLocale{}) + " " + unitName(evidence.lengths);
    if (!others.empty()) {
        hint.text += ", and " + std::string(others.size() == 1 ? "section " : "sections ");
        for (std::size_t i = 0; i < others.size(); ++i)
            hint.text += (i == 0 ? "" : ", ") + others[i];
        hint.text += " as circles too";
    }
    return hint;
}

}  // namespace cs
