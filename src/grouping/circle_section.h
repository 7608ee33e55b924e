#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/remedy.h"
#include "base/text.h"
#include "intake/units.h"

namespace cs {

// --circles: the diameter of a circular section named by one of the prefixes. The section text
// (blanks around it aside) is a prefix directly followed by one number (digits, optionally a
// period and digits), and optionally by a blank or a dash and a grade: "C600", "CIR750",
// "C600-M40", "D500 M35". The grade is one word that begins with a letter and is not a second
// dimension ("C600 X600" is a rectangle). Prefixes match regardless of ASCII letter case, since
// a section's name is typed by hand in the model and "c600" means what "C600" does; the number
// that must follow keeps that from catching other names. nullopt when the text is not such a
// circle, so that it is read as a rectangle.
std::optional<double> circleDiameter(const Text& section, const std::vector<Text>& prefixes);

// Whether a prefix can name circles: not empty, and no digit, blank or comma in it.
bool isCirclePrefix(const Text& prefix);

// What tells a circle's name from another name with one number after its letters: the unit
// the diameter would be in, and the storeys and labels of the table, whose numbers a name may
// repeat.
struct CircleEvidence {
    LengthUnit lengths = LengthUnit::Millimetre;
    std::vector<Text> storeys;
    std::vector<Text> labels;
    // The other sections of the table, whose circle prefixes the hint names too.
    std::vector<Text> sections;
};

// The hint after a failed percentage on a section text that holds a single number after
// letters ("C600"), which --circles with those letters reads as a circle; the remedy adds them,
// and the prefixes of the evidence's other such sections, to the prefixes already given.
// nullopt for any other text, and where the number is no plausible diameter: outside 150 mm to
// 3000 mm in the evidence's unit, a concrete grade (C40, M25), a storey's number, or the text
// a label too (an index, as COL1).
struct CirclesHint {
    std::string text;
    Remedy remedy;
};
std::optional<CirclesHint> circlesHint(const Text& section, const std::vector<Text>& given,
                                       const CircleEvidence& evidence = CircleEvidence());

}  // namespace cs
