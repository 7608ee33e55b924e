// The section parses (rectangles and circles) and the percentage texts on any text (the input's
// bytes taken as UTF-16 code units, so lone surrogates and every character occur).

#include <cstdint>
#include <cstring>

#include "base/failure.h"
#include "fuzz/fuzz_support.h"
#include "grouping/circle_section.h"
#include "grouping/dimensions_anywhere.h"
#include "grouping/percentage.h"
#include "grouping/section_dimensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the critical value, the rest the section text.
    std::int16_t raw = 0;
    std::memcpy(&raw, data, 2);
    cs::Text section((size - 2) / 2, u'\0');
    if (!section.empty()) std::memcpy(&section[0], data + 2, section.size() * 2);
    cs::dimensionsAnywhereHint(section);
    cs::circlesHint(section, {u"C"});
    if (std::optional<double> diameter = cs::circleDiameter(section, {u"C", u"CIR", u"D"})) {
        try {
            cs::percentageOfArea(raw, 3.14159265358979323846 * *diameter * *diameter / 4,
                                 cs::NumberLocale{});
        } catch (const cs::Failure& failure) {
            cs::fuzz::reported(failure);
        }
    }
    try {
        cs::parseDimensionsAnywhere(section);
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    try {
        cs::leadingNumber(section);
        cs::SectionDimensions dimensions = cs::parseDimensions(section);
        for (char separator : {'.', ','}) {
            cs::NumberLocale locale;
            locale.decimalSeparator = separator;
            cs::percentageText(raw, dimensions, locale);
        }
    } catch (const cs::Failure& failure) {
        cs::fuzz::reported(failure);
    }
    return 0;
}
