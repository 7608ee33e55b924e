#include "grouping/circle_section.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cs {
namespace {

// What the circle parse gives: the diameter, or "-" for a text that is no circle.
std::string diameterOf(const Text& section, const std::vector<Text>& prefixes) {
    std::optional<double> diameter = circleDiameter(section, prefixes);
    if (!diameter) return "-";
    char out[64];
    std::snprintf(out, sizeof out, "%g", *diameter);
    return out;
}

// Each section text through --circles C,CIR,D: a prefix directly followed by one number,
// optionally a blank or a dash and a one-word grade; prefixes regardless of letter case.
TEST(CircleSection, SectionTextsThroughTheCircleParse) {
    const std::vector<Text> prefixes = {u"C", u"CIR", u"D"};
    struct Case {
        Text section;
        const char* diameter;
    };
    const Case cases[] = {
        {u"C600", "600"},
        {u"C600-M40", "600"},
        {u"C600 M40", "600"},
        {u"CIR750", "750"},
        {u"D500 M35", "500"},
        {u"C600-C30/37", "600"},
        {u"C600.5", "600.5"},
        {u"c600", "600"},  // letter case aside
        {u"cir750-m40", "750"},
        {u" C600\t", "600"},  // blanks around the text aside
        {u"C0", "0"},         // a circle; its zero area fails the percentage
        {u"C 600", "-"},      // the number must follow the prefix directly
        {u"C-600", "-"},
        {u"CC600", "-"},
        {u"C", "-"},
        {u"C300X600", "-"},  // a rectangle
        {u"C600 X600", "-"},
        {u"C600-x600", "-"},
        {u"C600X", "-"},
        {u"C600M40", "-"},  // a grade follows a blank or a dash
        {u"C600-", "-"},
        {u"C600 40", "-"},  // a grade begins with a letter
        {u"C600--M40", "-"},
        {u"C600 M40 core", "-"},  // one word
        {u"C600.", "-"},
        {u"C1e3", "-"},
        {u"COL600", "-"},
        {u"600", "-"},
        {u"", "-"},
        {u"C" + Text(400, u'9'), "-"},  // past any double
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        EXPECT_EQ(diameterOf(c.section, prefixes), c.diameter);
    }
    // Any prefix without digits, blanks or commas; none at all reads nothing as a circle.
    EXPECT_EQ(diameterOf(u"\u00D8600", {u"\u00D8"}), "600");
    EXPECT_EQ(diameterOf(u"CIR-600", {u"CIR-"}), "600");
    EXPECT_EQ(diameterOf(u"C600", {}), "-");
    EXPECT_EQ(diameterOf(u"600", {u""}), "-");
}

TEST(CircleSection, PrefixesHoldNoDigitBlankOrComma) {
    for (const Text& good : {Text(u"C"), Text(u"CIR"), Text(u"\u00D8"), Text(u"CIR-")})
        EXPECT_TRUE(isCirclePrefix(good)) << textToUtf8(good);
    for (const Text& bad : {Text(u""), Text(u"C1"), Text(u"C R"), Text(u"C,D"), Text(u"\t")})
        EXPECT_FALSE(isCirclePrefix(bad)) << textToUtf8(bad);
}

TEST(CircleSection, HintOnlyForASingleNumberAfterLettersThatTheOptionReads) {
    struct Case {
        Text section;
        std::vector<Text> given;
        const char* hint;  // nullptr: none
        const char* prefixes;
    };
    const Case cases[] = {
        {u"C600",
         {},
         "section \"C600\" holds one number after its letters: --circles C reads it as a circle "
         "of diameter 600 mm",
         "C"},
        {u"CIR750-M40",
         {},
         "section \"CIR750-M40\" holds one number after its letters: --circles CIR reads it as a "
         "circle of diameter 750 mm",
         "CIR"},
        // The prefixes given stay in the remedy.
        {u"C600",
         {u"D", u"CIR"},
         "section \"C600\" holds one number after its letters: --circles D,CIR,C reads it as a "
         "circle of diameter 600 mm",
         "D,CIR,C"},
        {u"C 600", {}, nullptr, ""},
        {u"C-600", {}, nullptr, ""},
        {u"C300X600", {}, nullptr, ""},
        {u"600", {}, nullptr, ""},
        {u"\u00D8600", {}, nullptr, ""},  // not after ASCII letters
        {u"", {}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        std::optional<CirclesHint> hint = circlesHint(c.section, c.given);
        if (c.hint == nullptr) {
            EXPECT_FALSE(hint) << hint->text;
            continue;
        }
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->text, c.hint);
        EXPECT_EQ(hint->remedy, (Remedy{"circles", c.prefixes}));
    }
}

// The hint only where the number is a plausible diameter in the sections' unit and nothing
// else the table numbers; every prefix of the table's plausible circles in one hint.
TEST(CircleSection, HintOnlyForAPlausibleDiameterAndForEveryPrefixAtOnce) {
    CircleEvidence inches;
    inches.lengths = LengthUnit::Inch;
    CircleEvidence centimetres;
    centimetres.lengths = LengthUnit::Centimetre;
    CircleEvidence storeys;
    storeys.lengths = LengthUnit::Inch;
    storeys.storeys = {u"L11", u"L12"};
    CircleEvidence labels;
    labels.labels = {u"COL600"};
    CircleEvidence others;
    others.sections = {u"C600", u"CIR750", u"D900-M40", u"C40", u"COL1", u"CIR800"};
    struct Case {
        const char* name;
        Text section;
        const CircleEvidence* evidence;
        const char* prefixes;  // nullptr: no hint
    };
    const CircleEvidence mm;
    const Case cases[] = {
        {"40 mm", u"C40", &mm, nullptr},
        {"a grade, in inches", u"C40", &inches, nullptr},
        {"a grade, M25 in cm", u"M25", &centimetres, nullptr},
        {"an index", u"C1", &mm, nullptr},
        {"an index after a word", u"COL1", &inches, nullptr},
        {"4 m", u"C4000", &mm, nullptr},
        {"24 in", u"C24", &inches, "C"},
        {"45 cm after D", u"D45", &centimetres, "D"},
        {"a storey's number", u"P12", &storeys, nullptr},
        {"a label's name", u"COL600", &labels, nullptr},
        {"every prefix", u"C600", &others, "C,CIR,D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CirclesHint> hint = circlesHint(c.section, {}, *c.evidence);
        ASSERT_EQ(hint.has_value(), c.prefixes != nullptr) << (hint ? hint->text : "");
        if (hint) {
            EXPECT_EQ(hint->remedy, (Remedy{"circles", c.prefixes}));
        }
    }
    EXPECT_EQ(circlesHint(u"C600", {}, others)->text,
              "section \"C600\" holds one number after its letters: --circles C,CIR,D reads it as "
              "a circle of diameter 600 mm, and sections \"CIR750\", \"D900-M40\" as circles too");
    EXPECT_EQ(circlesHint(u"C24", {}, inches)->text,
              "section \"C24\" holds one number after its letters: --circles C reads it as a "
              "circle of diameter 24 in");
}

}  // namespace
}  // namespace cs
