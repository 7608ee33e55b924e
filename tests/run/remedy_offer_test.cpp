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
    // A window offers up to so many, each once.
    EXPECT_EQ(offeredRemedies({fields, unknown, anywhere, fields}, {}, options, 3),
              (std::vector<Remedy>{fields, anywhere}));
    EXPECT_EQ(offeredRemedies({fields, anywhere}, {}, options, 1), (std::vector<Remedy>{fields}));
    EXPECT_EQ(offeredRemedies({fields, anywhere}, {anywhere}, options, 3),
              (std::vector<Remedy>{fields}));
    // A warning's remedy before a hint's, whichever was told first.
    Notices notices;
    notices.hint("sheet 2 \"Columns\" holds the column design table: try --sheet 2",
                 Remedy{"sheet", "2"});
    notices.warning("sheet \"Cover\" row 1 holds no element");
    notices.remark("1 percentage is below 0.8 %");
    notices.warning("cell K2 holds \"AsMin\"", fields);
    EXPECT_EQ(noticeRemedies(notices), (std::vector<Remedy>{fields, Remedy{"sheet", "2"}}));
    EXPECT_TRUE(hasWarning(notices));
    // The warnings window's paragraph: the remedy's plain words where its entry has them.
    Notice moved{Notice::Kind::Warning, "cell K2 holds \"AsMin\"",
                 Remedy{"fields", "auto", {"As", "L", "As"}}};
    EXPECT_EQ(plainWarning(moved),
              "Row 2 names As in column L, but As is read from another column.");
    Notice units{Notice::Kind::Warning, "cell K3 gives cm2",
                 Remedy{"units", "", {"cm\u00B2", "mm"}}};
    EXPECT_EQ(plainWarning(units),
              "Row 3 gives the values in cm\u00B2, but they are read as whole "
              "mm\u00B2: the values and percentages would be wrong.");
    Notice bare{Notice::Kind::Warning, "rows 4 to 20 are 17 rows", std::nullopt};
    EXPECT_EQ(plainWarning(bare), "rows 4 to 20 are 17 rows");
    EXPECT_FALSE(hasWarning(Notices()));

    EXPECT_EQ(rememberedValue(fields), "auto");
    EXPECT_EQ(rememberedValue(anywhere), "yes");
}

// Each remedy's button in plain words made with the case's facts, and what "Always do this"
// keeps; a remedy for one workbook (a sheet) is never kept.
TEST(RemedyOffer, ButtonsSayWhatTheRemedyDoesWithTheCasesFacts) {
    struct Case {
        Remedy remedy;
        const char* text;
        const char* always;
    };
    const Case cases[] = {
        {{"fields", "auto", {"As", "L", "As"}},
         "Read As from column L (row 2 names it As)",
         "Always read each field from the column row 2 names"},
        {{"units", "", {"cm\u00B2", "mm"}},
         "Read the values in cm\u00B2, sections in mm",
         "Always read values in their unit"},
        {{"units", ""}, "Read the values in their unit", "Always read values in their unit"},
        {{"circles", "C", {"C600", "600", "mm"}},
         "Read C600 as a circle 600 mm across",
         "Always read sections named so as circles"},
        {{"sections", "workbook"},
         "Take the sizes from the workbook\u2019s section tables",
         "Always take the sizes from the workbook\u2019s section tables"},
        {{"storeys", "distinct"},
         "Put each storey once, in building order",
         "Always put each storey once, in building order"},
        {{"overstressed", ""},
         "Summarise O/S stations as O/S",
         "Always summarise O/S stations as O/S"},
        {{"dimensions-anywhere", "", {"C300X600"}},
         "Read the sizes where they stand in the name, as in C300X600",
         "Always read the sizes where they stand in the name"},
        {{"wide-limits", ""},
         "Allow up to 1000 storeys and 1000 members a group",
         "Always allow up to 1000 storeys and members"},
        {{"sheet", "2", {"Columns"}}, "Read sheet 2 \u201CColumns\u201D", ""},
        {{"code", "aci318", {"BS 8110"}}, "Follow ACI 318, as the export\u2019s title names", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remedy.option);
        const RemedyButton button = remedyButton(c.remedy);
        EXPECT_EQ(button.remedy, c.remedy);
        EXPECT_EQ(button.text, c.text);
        EXPECT_EQ(button.alwaysLabel, c.always);
    }
}

// Each warning's and hint's paragraph in plain words, made with its remedy's facts, and with
// words that stand without them where the case gave none.
TEST(RemedyOffer, ProblemsSayWhatIsWrongWithTheCasesFacts) {
    struct Case {
        Remedy remedy;
        const char* problem;
    };
    const Case cases[] = {
        {{"circles", "C", {"C600", "600", "mm"}},
         "Section C600 has one number after its letters: it looks like a circle 600 mm across, "
         "but is not read as one."},
        {{"circles", "C"},
         "Section names with one number after their letters are read as rectangles."},
        {{"dimensions-anywhere", "", {"COL-300X600"}},
         "The sizes of sections such as COL-300X600 do not stand at the start of the name, so "
         "they are not read from it."},
        {{"dimensions-anywhere", ""},
         "The sizes of sections such as C300X600 do not stand at the start of the name, so they "
         "are not read from it."},
        {{"sections", "workbook"},
         "The sizes are read from the sections\u2019 names, but the workbook\u2019s own section "
         "tables give them."},
        {{"split-sections", "", {"C1", "C400X400"}},
         "Column C1 changes section from storey to storey, but its percentages all use the area "
         "of C400X400."},
        {{"split-sections", ""},
         "Some columns change section from storey to storey, but each percentage uses one "
         "section\u2019s area."},
        {{"overstressed", ""},
         "A value reads O/S, the export\u2019s mark of an overstressed station, where a number "
         "should stand."},
        {{"wide-limits", ""},
         "The table is larger than a summary takes at first: more storeys, members or values "
         "than the usual limits allow."},
        {{"section-unit", "cm"},
         "The sections\u2019 sizes are read in another unit than cm: the percentages would be "
         "wrong."},
        {{"sheet", "2", {"Columns"}},
         "Sheet 2 \u201CColumns\u201D holds the column design table, not the sheet that was "
         "read."},
        {{"storeys", "distinct"},
         "The table is not listed storey by storey: a storey that comes back would get columns "
         "of its own, left empty."},
        {{"code", "aci318", {"BS 8110"}},
         "The schedule follows BS 8110, but the export\u2019s title names ACI 318."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remedy.option);
        EXPECT_EQ(plainWarning(Notice{Notice::Kind::Warning, "the line", c.remedy}), c.problem);
    }
    // Words the warning's maker gave come before its remedy's.
    Notice worded{Notice::Kind::Warning, "the line", Remedy{"sections", "workbook"}};
    worded.plain = "The steel of group \"C1\" would be more than the section\u2019s area.";
    EXPECT_EQ(plainWarning(worded), worded.plain);
}

}  // namespace
}  // namespace cs
