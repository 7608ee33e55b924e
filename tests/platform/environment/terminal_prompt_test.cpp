#include "platform/environment/terminal_prompt.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cs {
namespace {

// What terminals and file managers put on the line when a file is dragged or pasted in.
TEST(TerminalPrompt, UndoesQuotesBlanksAndFileUris) {
    struct Case {
        const char* typed;
        const char* path;
    };
    const Case cases[] = {
        {"/home/eng/tower.xlsx", "/home/eng/tower.xlsx"},
        {"  /home/eng/tower.xlsx \t", "/home/eng/tower.xlsx"},
        {"'/home/eng/Tower A/cols.xlsx' ", "/home/eng/Tower A/cols.xlsx"},
        {"\"/home/eng/Tower A/cols.xlsx\"", "/home/eng/Tower A/cols.xlsx"},
        // Only one pair, and only a matching one.
        {"''x.xlsx''", "'x.xlsx'"},
        {"'x.xlsx\"", "'x.xlsx\""},
        {"it's.xlsx", "it's.xlsx"},
        {"file:///home/eng/Tower%20A/cols%C3%A9.xlsx", "/home/eng/Tower A/cols\xC3\xA9.xlsx"},
        {"'file:///home/eng/a%20b.xls'", "/home/eng/a b.xls"},
        {"FILE://localhost/tmp/x.xlsx", "/tmp/x.xlsx"},
        {"file:///C:/Projects/tower.xls", "C:/Projects/tower.xls"},
        // An escape that is not one, and a NUL, stay as they are.
        {"file:///tmp/100%.xlsx", "/tmp/100%.xlsx"},
        {"file:///tmp/a%00b.xlsx", "/tmp/a%00b.xlsx"},
        // Another machine's file is not a path here: the report shows what was given.
        {"file://server/share/x.xlsx", "file://server/share/x.xlsx"},
        {"   ", ""},
        {"''", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(pathFromTypedLine(c.typed), c.path);
    }
}

TEST(TerminalPrompt, ReadsOneLineAndGivesItsPath) {
    std::istringstream in("  'my tower.xlsx'\r\nmore\n");
    std::ostringstream out;
    EXPECT_EQ(promptForWorkbook(in, out), "my tower.xlsx");
    EXPECT_NE(out.str().find("Open"), std::string::npos);
}

}  // namespace
}  // namespace cs
