#include "run/remedy_offer.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// A window offers the first remedy that the options take and that was not taken already, so
// that a remedy that did not help never comes back; its button says what it runs.
TEST(RemedyOffer, TheFirstRemedyNotTakenYetThatTheOptionsTake) {
    const Remedy fields{"fields", "auto"}, anywhere{"dimensions-anywhere", ""};
    const Remedy unknown{"no-such-option", ""}, badSheet{"sheet", "0"};
    const CommandLine options;
    struct Case {
        std::vector<Remedy> candidates;
        std::vector<Remedy> taken;
        std::optional<Remedy> offered;
    };
    const Case cases[] = {
        {{fields, anywhere}, {}, fields},
        {{fields, anywhere}, {fields}, anywhere},
        {{unknown, badSheet, anywhere}, {}, anywhere},
        {{fields}, {fields}, std::nullopt},
        {{}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offeredRemedy(c.candidates, c.taken, options), c.offered);
    }
    // A warning's remedy before a hint's, whichever was told first.
    Notices notices;
    notices.hint("sheet 2 \"Columns\" holds the column design table: try --sheet 2",
                 Remedy{"sheet", "2"});
    notices.warning("sheet \"Cover\" row 1 holds no element");
    notices.remark("1 percentage is below 0.8 %");
    notices.warning("cell K2 holds \"AsMin\"", fields);
    EXPECT_EQ(noticeRemedies(notices), (std::vector<Remedy>{fields, Remedy{"sheet", "2"}}));
    EXPECT_TRUE(hasWarning(notices));
    EXPECT_FALSE(hasWarning(Notices()));

    EXPECT_EQ(remedyButton(fields).text, "Summarise with --fields auto");
    EXPECT_EQ(remedyButton(anywhere).text, "Summarise with --dimensions-anywhere");
    EXPECT_EQ(rememberedValue(fields), "auto");
    EXPECT_EQ(rememberedValue(anywhere), "yes");
}

}  // namespace
}  // namespace cs
