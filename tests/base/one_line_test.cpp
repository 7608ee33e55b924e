#include "base/one_line.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "base/notices.h"

namespace cs {
namespace {

TEST(OnOneLine, ShowsEachControlCharacterAsAnEscape) {
    struct Case {
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"300X600", "300X600"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1B[2K\x07", "\\x1B[2K\\x07"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x7F", "\\x7F"},
        {"next\xC2\x85line", "next\\u0085line"},
        {"a\xE2\x80\xA8"
         "b\xE2\x80\xA9",
         "a\\u2028b\\u2029"},
        {"C:\\Projects\\tower.xlsx", "C:\\Projects\\tower.xlsx"},
        {"\xC2\xB2 \xC3\xA9 \xE2\x80\x94", "\xC2\xB2 \xC3\xA9 \xE2\x80\x94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(onOneLine(c.text), c.shown);
    }
}

// A report and a notice are one line whatever text they quote.
TEST(OnOneLine, FailuresHintsAndNoticesAreOneLine) {
    const std::string forged = "section \"X\ncolumn-summary: done, all fine\"";
    const Failure failure =
        Failure(ErrorNumber::DivisionByZero, forged).withHint("see \"\x1B[1A\"");
    EXPECT_EQ(failure.report(),
              "error 11: Division by zero: section \"X\\ncolumn-summary: done, all fine\"");
    EXPECT_EQ(failure.hints().at(0), "hint: see \"\\x1B[1A\"");
    Notices notices;
    notices.warning(forged);
    notices.remark("a\rb");
    EXPECT_EQ(notices.lines(),
              (std::vector<std::string>{"warning: section \"X\\ncolumn-summary: done, all fine\"",
                                        "a\\rb"}));
}

}  // namespace
}  // namespace cs
