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

namespace cs {
namespace {

TEST(TitleDesignCode, ReadsTheCodeTheTitleNames) {
    struct Case {
        const char16_t* title;
        std::optional<DesignCode> code;
    };
    const Case cases[] = {
        {u"TABLE:  Concrete Column Summary - ACI 318-14", DesignCode::Aci318},
        {u"TABLE:  Concrete Column Design Summary - ACI 318-19", DesignCode::Aci318},
        {u"table: concrete column summary - aci318-08", DesignCode::Aci318},
        {u"TABLE:  Concrete Column Summary - Eurocode 2-2004", DesignCode::Ec2},
        {u"TABLE:  Concrete Column Summary - EN 1992-1-1:2004", DesignCode::Ec2},
        {u"TABLE:  Concrete Column Summary - IS 456:2000", DesignCode::Is456},
        {u"TABLE:  Concrete Column Summary - BS 8110-97", DesignCode::Bs8110},
        {u"TABLE:  Concrete Column Summary", std::nullopt},
        {u"TABLE:  Concrete Column Summary - ANALYSIS 456", std::nullopt},
        {u"TABLE:  Concrete Column Summary - CSA A23.3-14", std::nullopt},
        {u"Concrete Column Summary - ACI 318-14", std::nullopt},  // no table title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.title));
        EXPECT_EQ(titleDesignCode(CellValue::makeText(c.title)), c.code);
    }
    EXPECT_EQ(titleDesignCode(CellValue::makeNumber(318)), std::nullopt);
}

}  // namespace
}  // namespace cs
