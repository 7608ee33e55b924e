#include "workbook/xml/escaped_text.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(EscapedText, DecodesCompleteEscapesAndKeepsTheRest) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"plain", u"plain"},
        {u"a_x000D_b", u"a\rb"},
        {u"_x000D__x000A_", u"\r\n"},
        {u"_x00e9_", u"\u00e9"},         // lower-case digits
        {u"_x005F_x0041_", u"_x0041_"},  // the escaped underscore protects what follows
        {u"__x0041_", u"_A"},
        {u"_xD83D__xDE00_", u"\U0001F600"},  // a surrogate pair, one unit each
        {u"_x00G1_", u"_x00G1_"},            // not hexadecimal
        {u"_x004_", u"_x004_"},              // three digits
        {u"_x0041", u"_x0041"},              // no closing underscore
        {u"_X0041_", u"_X0041_"},            // the x is lower case only
        {u"snake_case_x", u"snake_case_x"},
    };
    for (const auto& [in, expected] : cases) {
        SCOPED_TRACE(std::string(in.begin(), in.end()));
        Text text = in;
        decodeEscapedText(text);
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
}  // namespace cs
