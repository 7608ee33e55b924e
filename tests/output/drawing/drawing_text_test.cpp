#include <gtest/gtest.h>

#include "output/drawing/text_metrics.h"
#include "output/drawing/win_ansi.h"

namespace cs {
namespace {

// The standard fonts' encoding holds the schedule's Ø, × and ² and the Windows row's € and
// dashes; a character outside it is '?' and counted.
TEST(WinAnsi, TheScheduleSignsAndTheWindowsRowOthersCounted) {
    std::size_t missing = 0;
    EXPECT_EQ(winAnsiText("18 Ø25, 5 × 6, mm², € – —", &missing),
              "18 \xD8"
              "25, 5 \xD7 6, mm\xB2, \x80 \x96 \x97");
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(winAnsiText("柱1 \U0001F600", &missing), "?1 ?");
    EXPECT_EQ(missing, 2u);
}

TEST(TextMetrics, WidthsAreHelveticasAndWrappedLinesFit) {
    // "Ø10" at 2.5 mm capitals: (778 + 2 × 556) / 1000 of a size of 2.5 / 0.718 mm.
    EXPECT_NEAR(textWidthMm("Ø10", 2.5), 1.890 * 2.5 / 0.718, 1e-9);
    const std::string note = "no size fits 300 mm spacing, above 4 % at the lap";
    const std::vector<std::string> lines = wrapText(note, 2.5, 32);
    // "spacing, above 4 % at" would be 9.839 em, 34.3 mm.
    EXPECT_EQ(lines, (std::vector<std::string>{"no size fits 300 mm", "spacing, above 4 %",
                                               "at the lap"}));
    for (const std::string& line : lines) EXPECT_LE(textWidthMm(line, 2.5), 32);
    // A word longer than a line is broken within it; nothing is lost.
    const std::vector<std::string> broken = wrapText("C1,C2,C3,C4,C5,C6,C7,C8,C9,C10", 2.5, 15);
    std::string joined;
    for (const std::string& line : broken) {
        EXPECT_LE(textWidthMm(line, 2.5), 15);
        joined += line;
    }
    EXPECT_EQ(joined, "C1,C2,C3,C4,C5,C6,C7,C8,C9,C10");
    // Cut to the width with "..." after the longest start that leaves room for it.
    const std::string fitted = fittedText("Workbook: a-very-long-file-name.xlsx", 2.5, 30);
    EXPECT_EQ(fitted, "Workbook: a-ver...");
    EXPECT_LE(textWidthMm(fitted, 2.5), 30);
    EXPECT_GT(textWidthMm("Workbook: a-very...", 2.5), 30);
    EXPECT_EQ(fittedText("CT1", 2.5, 30), "CT1");
}

}  // namespace
}  // namespace cs
