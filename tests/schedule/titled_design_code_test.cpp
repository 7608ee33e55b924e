#include "schedule/titled_design_code.h"

#include <gtest/gtest.h>

#include "base/text.h"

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
