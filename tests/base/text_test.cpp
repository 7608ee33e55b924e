/*
 * Checks the order of Text values and the conversion to and from UTF-8, including that malformed
 * bytes are refused with the place named.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

TEST(Text, OrdinalOrderPutsAProperPrefixFirstAndComparesCodeUnits) {
    EXPECT_LT(Text(u"C1"), Text(u"C10"));
    // The second unit decides, '1' before '2'; digits are not compared as numbers.
    EXPECT_LT(Text(u"C10"), Text(u"C2"));
    EXPECT_LT(Text(u"B"), Text(u"a"));                // case-sensitive: upper case first
    EXPECT_LT(Text(u"\u00e9"), Text(u"\U0001F363"));  // a surrogate pair sorts by its units
    EXPECT_NE(Text(u"a"), Text(u"A"));
}

TEST(Text, Utf8RoundTripsEveryPlane) {
    // One character each of one, two, three and four bytes.
    std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xA3";
    Text text = textFromUtf8(utf8, "part");
    EXPECT_EQ(text, Text(u"A\u00e9\u20ac\U0001F363"));
    EXPECT_EQ(textToUtf8(text), utf8);
}

TEST(Text, MalformedUtf8IsError1004NamingThePlace) {
    // In order: a cut-off sequence, an overlong zero, a surrogate, a value above U+10FFFF, a byte
    // UTF-8 never uses, and a stray continuation byte.
    const char* cases[] = {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\x80"};
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        try {
            textFromUtf8(bad, "part \"xl/sharedStrings.xml\"");
            FAIL() << "accepted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), ErrorNumber::WorkbookCannotBeOpened);
            EXPECT_NE(f.context().find("xl/sharedStrings.xml"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace cs
