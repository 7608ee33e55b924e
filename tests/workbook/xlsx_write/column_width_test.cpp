#include "workbook/xlsx_write/column_width.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// Widths as the spreadsheet stores them: 4.7109375 is what it gives a column of four digits.
TEST(ColumnWidth, FitsTheTextsWidthInDigitsPlusTheCellMargins) {
    struct Case {
        Text text;
        bool bold;
        double width;
    };
    const Case cases[] = {
        {u"2512", false, 4.7109375},
        {u"2512", true, 4.7109375},  // bold digits are as wide
        {u"", false, 0.7109375},
        {u"S.No", true, 4.53125},
        {u"COLUMN LABEL", true, 13.62109375},
        {u"COLUMN LABEL", false, 13.4140625},
        {u"0.25 %", false, 6.07421875},
        {u"\u67f1\u67f1", false, 4.7109375},  // wide characters count two digits
        {u"\U0001F3D7\U0001F3D7", false, 4.7109375},
        {Text(300, u'0'), false, 255},  // the widest column there is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.text) + (c.bold ? " bold" : ""));
        EXPECT_DOUBLE_EQ(fittedColumnWidth(textWidthInDigits(c.text, c.bold)), c.width);
    }
}

TEST(ColumnWidth, ShownTextIsWhatTheGeneralFormatShows) {
    struct Case {
        CellValue value;
        Text shown;
    };
    const Case cases[] = {
        {CellValue::makeNumber(2512), u"2512"},  {CellValue::makeNumber(-32768), u"-32768"},
        {CellValue::makeNumber(0.5), u"0.5"},    {CellValue::makeNumber(1.0 / 3), u"0.333333333"},
        {CellValue::makeBoolean(true), u"TRUE"}, {CellValue::makeError(u"#N/A"), u"#N/A"},
        {CellValue::makeText(u"C1"), u"C1"},     {CellValue(), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.shown));
        EXPECT_EQ(shownText(c.value), c.shown);
    }
}

}  // namespace
}  // namespace cs
