#include "intake/table_title.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(TableTitle, NamesAColumnDesignTableOnlyAfterTableAndWithColumnAndDesignOrSummary) {
    struct Case {
        CellValue cell;
        bool names;
    };
    const Case cases[] = {
        {CellValue::makeText(u"TABLE:  Concrete Column Design Summary - ACI 318-19"), true},
        {CellValue::makeText(u"TABLE:  Concrete Column Summary - ACI 318-14"), true},
        {CellValue::makeText(u"TABLE:  Concrete Design 1 - Column Summary Data - ACI 318-11"),
         true},
        {CellValue::makeText(u"  table: steel columns design"), true},
        {CellValue::makeText(u"TABLE:  Column Forces"), false},
        {CellValue::makeText(u"TABLE:  Concrete Beam Summary - ACI 318-19"), false},
        {CellValue::makeText(u"TABLE:  Concrete Column PMM Envelope - ACI 318-19"), false},
        {CellValue::makeText(u"TABLE:  Columnar Summary"), false},  // words, not parts of them
        {CellValue::makeText(u"Concrete Column Design Summary"), false},  // no "TABLE:"
        {CellValue::makeText(u"Story"), false},
        {CellValue::makeText(u"TABLE:"), false},
        {CellValue::makeText(u""), false},
        {CellValue::makeNumber(1), false},
        {CellValue(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.cell.text));
        EXPECT_EQ(namesColumnDesignTable(c.cell), c.names);
    }
}

}  // namespace
}  // namespace cs
