#include "grouping/dimensions_anywhere.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

// What a parse gives: the two dimensions, or the error number it fails with.
std::string outcome(SectionDimensions (*parse)(const Text&), const Text& section) {
    try {
        SectionDimensions d = parse(section);
        return std::to_string(d.first) + " " + std::to_string(d.second);
    } catch (const Failure& failure) {
        return "error " + std::to_string(static_cast<int>(failure.number()));
    }
}

// Each section text through the leading-number parse (the default) and --dimensions-anywhere.
TEST(DimensionsAnywhere, SectionTextsThroughBothParses) {
    struct Case {
        Text section;
        const char* byDefault;
        const char* anywhere;
    };
    const Case cases[] = {
        {u"300X600", "300 600", "300 600"},
        {u"300x600", "300 600", "300 600"},
        {u"300*600", "300 600", "300 600"},
        {u"300\u00D7600", "300 600", "300 600"},
        {u"450X750 C35", "450 750", "450 750"},
        {u"C300X600", "0 0", "300 600"},
        {u"COL 400x400", "0 0", "400 400"},
        {u"C-450 X 750-M35", "0 450", "450 750"},
        {u"B25*50", "0 5", "25 50"},
        {u"300.5X600", "300 5", "300 600"},
        {u"301.5X600.5", "302 5", "302 600"},  // halves to even
        {u"C 300 \u00D7\t600", "0 300", "300 600"},
        {u"450", "450 0", "450 0"},  // no place: read as by default
        {u"C450", "0 50", "0 50"},
        {u"", "0 0", "0 0"},
        {u"C1.X300X600", "0 0", "300 600"},  // "1." is no number followed by a separator
        {u"M35 450X", "0 5450", "0 5450"},
        {u"X300X600", "0 0", "300 600"},
        {u"C12X", "0 2", "0 2"},
        {u"C40000X600", "0 0", "error 6"},
        {u"C600X99999999999999999999", "0 0", "error 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        EXPECT_EQ(outcome(parseDimensions, c.section), c.byDefault);
        EXPECT_EQ(outcome(parseDimensionsAnywhere, c.section), c.anywhere);
    }
}

TEST(DimensionsAnywhere, HintOnlyForATextThatDoesNotBeginWithADigitButHasThePlace) {
    struct Case {
        Text section;
        const char* hint;  // nullptr: none
    };
    const Case cases[] = {
        {u"C300X600",
         "section \"C300X600\" does not begin with its dimensions: --dimensions-anywhere reads "
         "them as 300 and 600"},
        {u" COL 400x400",
         "section \" COL 400x400\" does not begin with its dimensions: --dimensions-anywhere "
         "reads them as 400 and 400"},
        {u"C40000X600",
         "section \"C40000X600\" does not begin with its dimensions: --dimensions-anywhere "
         "reads them where they stand"},
        {u"450", nullptr},           // begins with a digit
        {u"450 C300X600", nullptr},  // begins with a digit
        {u"C450", nullptr},          // no place
        {u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        std::optional<std::string> hint = dimensionsAnywhereHint(c.section);
        if (c.hint == nullptr) {
            EXPECT_FALSE(hint) << *hint;
        } else {
            EXPECT_EQ(hint.value_or("(none)"), c.hint);
        }
    }
}

}  // namespace
}  // namespace cs
