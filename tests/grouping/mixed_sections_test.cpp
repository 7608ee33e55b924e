#include "grouping/mixed_sections.h"

#include <gtest/gtest.h>

#include <set>

#include "grouping/ordering.h"

namespace cs {
namespace {

ElementTable tableOf(const std::vector<std::pair<const char16_t*, const char16_t*>>& elements) {
    ElementTable table;
    for (const auto& [label, section] : elements) {
        ElementRecord e;
        e.label = label;
        e.section = section;
        e.levelKey = u"L1";
        table.slots.push_back(e);
    }
    table.count = static_cast<std::int32_t>(elements.size());
    return table;
}

std::vector<std::string> texts(const std::vector<Notice>& notices) {
    std::vector<std::string> out;
    for (const Notice& notice : notices) {
        EXPECT_EQ(notice.kind, Notice::Kind::Warning);
        out.push_back(notice.text);
    }
    return out;
}

TEST(MixedSectionWarnings, NameTheLabelTheSectionsAndTheAreaThePercentageUses) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, const char16_t*>> elements;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"each label in one section", {{u"C1", u"300X300"}, {u"C2", u"300X600"}}, {}},
        // A section's last label is the next section's first, so the two join in one group.
        {"two sections",
         {{u"C1", u"300X300"}, {u"C2", u"300X600"}, {u"C1", u"300X600"}},
         {"group \"C1\" stands in sections \"300X300\" and \"300X600\": its percentage uses the "
          "area of \"300X600\"; --split-sections gives it a row in each section"}},
        {"three sections",
         {{u"C1", u"A"}, {u"C1", u"B"}, {u"C1", u"B"}, {u"C1", u"C"}},
         {"group \"C1\" stands in sections \"A\", \"B\" and \"C\": its percentage uses the area of "
          "\"C\"; --split-sections gives it a row in each section"}},
        {"a label with a line break stays on one line",
         {{u"C\n1", u"A"}, {u"C\n1", u"B"}},
         {"group \"C\\n1\" stands in sections \"A\" and \"B\": its percentage uses the area of "
          "\"B\"; --split-sections gives it a row in each section"}},
        // Each of five labels stands in two sections: S1 ends with the label that S2 begins
        // with, and so on.
        {"three lines, then a count",
         {{u"C1", u"S1"},
          {u"C1", u"S2"},
          {u"C2", u"S2"},
          {u"C2", u"S3"},
          {u"C3", u"S3"},
          {u"C3", u"S4"},
          {u"C4", u"S4"},
          {u"C4", u"S5"},
          {u"C5", u"S5"},
          {u"C5", u"S6"}},
         {"group \"C1\" stands in sections \"S1\" and \"S2\": its percentage uses the area of "
          "\"S2\"; --split-sections gives it a row in each section",
          "group \"C2\" stands in sections \"S2\" and \"S3\": its percentage uses the area of "
          "\"S3\"; --split-sections gives it a row in each section",
          "group \"C3\" stands in sections \"S3\" and \"S4\": its percentage uses the area of "
          "\"S4\"; --split-sections gives it a row in each section",
          "2 more groups stand in more than one section, each percentage using the area of its "
          "last member's; --split-sections gives each a row in each section"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementTable elements = tableOf(c.elements);
        const std::vector<Notice> warnings = mixedSectionWarnings(orderAndGroup(elements));
        EXPECT_EQ(texts(warnings), c.warnings);
        for (const Notice& warning : warnings)
            EXPECT_EQ(warning.remedy, (Remedy{"split-sections", ""}));

        // Its remedy: a group for each label and section, each in one section.
        ElementTable again = tableOf(c.elements);
        const GroupTable split = orderAndGroup(again, RunLimits::standard(), {false, true});
        EXPECT_TRUE(mixedSectionWarnings(split).empty());
        std::set<std::pair<Text, Text>> pairs;
        for (const auto& [label, section] : c.elements) pairs.insert({label, section});
        EXPECT_EQ(split.count, static_cast<std::int32_t>(pairs.size()));
    }
    // A named group's remedy carries its label and the section whose area it uses, for the
    // desktop's plain words.
    ElementTable three = tableOf({{u"C1", u"A"}, {u"C1", u"B"}, {u"C1", u"C"}});
    const std::vector<Notice> named = mixedSectionWarnings(orderAndGroup(three));
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].remedy->facts, (std::vector<std::string>{"C1", "C"}));
}

}  // namespace
}  // namespace cs
