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
    EXPECT_EQ(remedyButtonText(fields), "Summarise with --fields auto");
    EXPECT_EQ(remedyButtonText(anywhere), "Summarise with --dimensions-anywhere");
    EXPECT_EQ(rememberedValue(fields), "auto");
    EXPECT_EQ(rememberedValue(anywhere), "yes");
}

}  // namespace
}  // namespace cs
