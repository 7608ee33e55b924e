#include "intake/schedule_field_units.h"

#include <gtest/gtest.h>

#include "support/memory_host.h"

namespace cs {
namespace {

using test::MemoryHost;
using test::txt;

TEST(ScheduleFieldUnits, ReadsLengthsAndAreasPerLength) {
    struct Case {
        const char16_t* text;
        std::optional<double> length;     // mm
        std::optional<double> perLength;  // mm² per mm
    };
    const Case cases[] = {
        {u"mm", 1, std::nullopt},
        {u" M ", 1000, std::nullopt},
        {u"ft", 304.8, std::nullopt},
        {u"in", 25.4, std::nullopt},
        {u"mm\u00B2/m", std::nullopt, 0.001},
        {u"mm2/mm", std::nullopt, 1},
        {u"cm\u00B2/m", std::nullopt, 0.1},
        {u"in\u00B2/ft", std::nullopt, 645.16 / 304.8},
        {u"mm\u00B2", std::nullopt, std::nullopt},
        {u"kN", std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.text));
        std::optional<double> length = millimetresPerLengthText(c.text);
        std::optional<double> perLength = areaPerLengthText(c.text);
        ASSERT_EQ(length.has_value(), c.length.has_value());
        ASSERT_EQ(perLength.has_value(), c.perLength.has_value());
        if (length) {
            EXPECT_DOUBLE_EQ(*length, *c.length);
        }
        if (perLength) {
            EXPECT_DOUBLE_EQ(*perLength, *c.perLength);
        }
    }
}

// Row 3 of the fields: a station with no unit is in the sections' unit; a unit not known, or a
// shear reinforcement with none, is a warning naming the cell and the field goes unused.
TEST(ScheduleFieldUnits, WarnsOfAUnitNotKnownAndLeavesTheFieldUnused) {
    MemoryHost host;
    host.set(3, 5, txt(u"furlong"));
    host.set(3, 13, txt(u"mm\u00B2/m"));
    ScheduleFieldColumns columns{5, 13, 15};
    std::vector<Notice> warnings;
    ScheduleFieldUnits units =
        readScheduleFieldUnits(host, columns, LengthUnit::Millimetre, warnings);
    EXPECT_FALSE(units.mmPerStation);
    EXPECT_DOUBLE_EQ(*units.shearMajorMm2PerMm, 0.001);
    EXPECT_FALSE(units.shearMinorMm2PerMm);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].text.find("R3C5"), std::string::npos) << warnings[0].text;
    EXPECT_NE(warnings[1].text.find("R3C15"), std::string::npos) << warnings[1].text;

    MemoryHost blank;
    warnings.clear();
    units =
        readScheduleFieldUnits(blank, ScheduleFieldColumns{5, 0, 0}, LengthUnit::Inch, warnings);
    EXPECT_EQ(units.mmPerStation, 25.4);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace cs
