#include "intake/cell_conversion.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

const NumberLocale kPeriod{'.'};
const NumberLocale kComma{','};

TEST(CellToInteger, ConvertsEveryKindOfValue) {
    struct Case {
        const char* name;
        CellValue value;
        NumberLocale locale;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"empty", CellValue(), kPeriod, 0},
        {"integer", CellValue::makeNumber(40), kPeriod, 40},
        {"half to even down", CellValue::makeNumber(2.5), kPeriod, 2},
        {"half to even up", CellValue::makeNumber(3.5), kPeriod, 4},
        {"negative half", CellValue::makeNumber(-2.5), kPeriod, -2},
        {"just above half", CellValue::makeNumber(2.5000001), kPeriod, 3},
        {"upper bound", CellValue::makeNumber(32767.4), kPeriod, 32767},
        {"lower bound", CellValue::makeNumber(-32768.5), kPeriod, -32768},
        {"text number", CellValue::makeText(u" 12.5 "), kPeriod, 12},
        {"text with comma locale", CellValue::makeText(u"13,5"), kComma, 14},
        {"text exponent", CellValue::makeText(u"1e3"), kPeriod, 1000},
        {"true", CellValue::makeBoolean(true), kPeriod, 1},
        {"false", CellValue::makeBoolean(false), kPeriod, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellToInteger(c.value, c.locale, k16BitRange), c.expected);
        // Read once for both, the rounded value and the exact one.
        const RoundedCellNumber both = cellToRoundedNumber(c.value, c.locale, k16BitRange);
        EXPECT_EQ(both.rounded, c.expected);
        EXPECT_EQ(both.number, cellToNumber(c.value, c.locale));
    }
}

TEST(CellToInteger, FailsWithTheNumberAndWhatTheCellHolds) {
    struct Case {
        const char* name;
        CellValue value;
        NumberLocale locale;
        ErrorNumber number;
        const char* context;
    };
    const Case cases[] = {
        {"not a number", CellValue::makeText(u"abc"), kPeriod, ErrorNumber::TypeMismatch,
         "holds \"abc\", which is not a number"},
        {"period in comma locale", CellValue::makeText(u"12.5"), kComma, ErrorNumber::TypeMismatch,
         "holds \"12.5\", which is not a number"},
        {"empty text", CellValue::makeText(u""), kPeriod, ErrorNumber::TypeMismatch,
         "holds \"\", which is not a number"},
        {"error value", CellValue::makeError(u"#N/A"), kPeriod, ErrorNumber::TypeMismatch,
         "holds the error value #N/A, which is not a number"},
        {"too large", CellValue::makeNumber(32767.5), kPeriod, ErrorNumber::Overflow,
         "holds 32767.5, which is outside -32768 to 32767"},
        {"too small text", CellValue::makeText(u"-40000"), kPeriod, ErrorNumber::Overflow,
         "holds \"-40000\", which is outside -32768 to 32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            cellToInteger(c.value, c.locale, k16BitRange);
            ADD_FAILURE() << "converted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.number);
            EXPECT_EQ(f.context(), c.context);
        }
    }
}

// A text written with the other decimal separator fails as before, and a hint says why.
TEST(CellToInteger, ATextWithTheOtherDecimalSeparatorSaysWhichEachUses) {
    struct Case {
        const char* text;
        NumberLocale locale;
        const char* hint;  // nullptr: none
    };
    const Case cases[] = {
        {"12.5", NumberLocale{',', "de_DE.UTF-8"},
         "hint: the text uses a period as its decimal separator, the locale de_DE.UTF-8 a "
         "comma"},
        {"-1,5e2", NumberLocale{'.', "C"},
         "hint: the text uses a comma as its decimal separator, the locale C a period"},
        {"12.5", NumberLocale{','},
         "hint: the text uses a period as its decimal separator, the locale a comma"},
        // Not a number with either separator, or two of them: no hint.
        {"abc", NumberLocale{',', "de_DE.UTF-8"}, nullptr},
        {"1.200,5", NumberLocale{'.', "C"}, nullptr},
        {"O/S", NumberLocale{'.', "C"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            cellToInteger(CellValue::makeText(asciiText(c.text)), c.locale, k16BitRange);
            ADD_FAILURE() << "converted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), ErrorNumber::TypeMismatch);
            EXPECT_EQ(f.context(), "holds \"" + std::string(c.text) + "\", which is not a number");
            if (c.hint == nullptr) {
                EXPECT_TRUE(f.hints().empty());
            } else {
                EXPECT_EQ(f.hints(), std::vector<std::string>{c.hint});
            }
        }
    }
}

TEST(CellToText, GivesTheShortestGeneralForm) {
    struct Case {
        CellValue value;
        NumberLocale locale;
        Text expected;
    };
    const Case cases[] = {
        {CellValue(), kPeriod, u""},
        {CellValue::makeText(u"  C1 "), kPeriod, u"  C1 "},
        {CellValue::makeNumber(12), kPeriod, u"12"},
        {CellValue::makeNumber(0.5), kPeriod, u"0.5"},
        {CellValue::makeNumber(0.5), kComma, u"0,5"},
        {CellValue::makeNumber(-0.0), kPeriod, u"0"},
        {CellValue::makeNumber(0.1 + 0.2), kPeriod, u"0.3"},
        {CellValue::makeNumber(123456789012345678.0), kPeriod, u"1.23456789012346E+17"},
        {CellValue::makeNumber(0.00001), kPeriod, u"1E-05"},
        {CellValue::makeBoolean(true), kPeriod, u"TRUE"},
        {CellValue::makeBoolean(false), kPeriod, u"FALSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.expected));
        EXPECT_EQ(cellToText(c.value, c.locale), c.expected);
    }
    EXPECT_THROW(cellToText(CellValue::makeError(u"#REF!"), kPeriod), Failure);
}

// --units: the number itself, with the conversions and failures of the integer read.
TEST(CellToNumber, TheExactNumberEveryKindOfValueHolds) {
    struct Case {
        const char* name;
        CellValue value;
        NumberLocale locale;
        double expected;
    };
    const Case cases[] = {
        {"empty", CellValue(), kPeriod, 0},
        {"number", CellValue::makeNumber(13.43), kPeriod, 13.43},
        {"half stays", CellValue::makeNumber(2.5), kPeriod, 2.5},
        {"past 16 bits", CellValue::makeNumber(40000.25), kPeriod, 40000.25},
        {"negative", CellValue::makeNumber(-0.5), kPeriod, -0.5},
        {"text number", CellValue::makeText(u" 28.27 "), kPeriod, 28.27},
        {"text with comma locale", CellValue::makeText(u"28,27"), kComma, 28.27},
        {"true", CellValue::makeBoolean(true), kPeriod, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellToNumber(c.value, c.locale), c.expected);
    }
    struct Failing {
        const char* name;
        CellValue value;
        NumberLocale locale;
        ErrorNumber number;
        const char* context;
    };
    const Failing failing[] = {
        {"not a number", CellValue::makeText(u"abc"), kPeriod, ErrorNumber::TypeMismatch,
         "holds \"abc\", which is not a number"},
        {"period in comma locale", CellValue::makeText(u"28.27"), kComma, ErrorNumber::TypeMismatch,
         "holds \"28.27\", which is not a number"},
        {"error value", CellValue::makeError(u"#N/A"), kPeriod, ErrorNumber::TypeMismatch,
         "holds the error value #N/A, which is not a number"},
        {"past a double", CellValue::makeText(u"1e999"), kPeriod, ErrorNumber::Overflow,
         "holds \"1e999\", which is too large a number"},
    };
    for (const Failing& c : failing) {
        SCOPED_TRACE(c.name);
        try {
            cellToNumber(c.value, c.locale);
            ADD_FAILURE() << "converted";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.number);
            EXPECT_EQ(f.context(), c.context);
        }
    }
    // The hint of the other decimal separator comes with it as with the integer read.
    try {
        cellToNumber(CellValue::makeText(u"28.27"), kComma);
        ADD_FAILURE() << "converted";
    } catch (const Failure& f) {
        EXPECT_EQ(f.hints().size(), 1u);
    }
}

}  // namespace
}  // namespace cs
