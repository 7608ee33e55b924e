#include "intake/element_reader.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "support/memory_host.h"

namespace cs {
namespace {

using test::MemoryHost;
using test::num;
using test::txt;

const NumberLocale kLocale{'.'};

// An element in rows r..r+2: storey, label and section on its first row, values in column 11.
void putElement(MemoryHost& host, int row, const char16_t* level, const char16_t* label,
                const char16_t* section, CellValue a, CellValue b, CellValue c) {
    host.set(row, 1, txt(level));
    host.set(row, 2, txt(label));
    host.set(row, 4, txt(section));
    host.set(row, 11, std::move(a));
    host.set(row + 1, 11, std::move(b));
    host.set(row + 2, 11, std::move(c));
}

TEST(ReadElements, TakesTheLargestStationValueAndNeverLessThanZero) {
    MemoryHost host;
    putElement(host, 4, u"Story2", u"C1", u"300X600", num(12), num(40), num(7));
    putElement(host, 7, u"Story2", u"C2", u"300X600", num(-5), num(0), num(-2));
    putElement(host, 10, u"Story1", u"C1", u"400X400", num(2.5), CellValue(), num(1));
    putElement(host, 13, u"Story1", u"C2", u"400X400", num(3.5), num(3.4), num(-7));
    ElementTable table =
        readElements(host, static_cast<std::int32_t>(host.range.rowCount), kLocale);
    ASSERT_EQ(table.count, 4);
    EXPECT_EQ(table.slots[1].value, 40);
    EXPECT_EQ(table.slots[2].value, 0);
    EXPECT_EQ(table.slots[3].value, 2);
    EXPECT_EQ(table.slots[4].value, 4);
    EXPECT_EQ(table.slots[3].label, u"C1");
    EXPECT_EQ(table.slots[3].levelKey, u"Story1");
    EXPECT_EQ(table.slots[3].section, u"400X400");
}

TEST(ReadElements, StepsThreeRowsFromRowFourWithSixReadsEach) {
    struct Case {
        std::int32_t rows;
        std::int32_t elements;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {9, 2}, {10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        MemoryHost host;
        ElementTable table = readElements(host, c.rows, kLocale);
        EXPECT_EQ(table.count, c.elements);
        ASSERT_EQ(host.reads.size(), 6u * static_cast<size_t>(c.elements));
        if (c.elements > 0) {
            // Values of the three rows first, then label, level key and section.
            std::vector<std::pair<int, int>> first(host.reads.begin(), host.reads.begin() + 6);
            std::vector<std::pair<int, int>> expected{{4, 11}, {5, 11}, {6, 11},
                                                      {4, 2},  {4, 1},  {4, 4}};
            EXPECT_EQ(first, expected);
        }
    }
}

TEST(ReadElements, ANumberInTheLabelColumnGivesItsDecimalText) {
    MemoryHost host;
    putElement(host, 4, u"1", u"x", u"300X600", num(1), num(1), num(1));
    host.set(4, 2, num(12));
    host.set(4, 1, num(0.5));
    ElementTable table = readElements(host, 6, kLocale);
    EXPECT_EQ(table.slots[1].label, u"12");
    EXPECT_EQ(table.slots[1].levelKey, u"0.5");
}

TEST(ReadElements, AFailingCellNamesItsPlace) {
    MemoryHost host;
    putElement(host, 4, u"S", u"C1", u"300X600", num(1), txt(u"abc"), num(1));
    try {
        readElements(host, 6, kLocale);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::TypeMismatch);
        EXPECT_EQ(f.report(),
                  "error 13: Type mismatch: cell R5C11 holds \"abc\", which is not a number");
    }
    MemoryHost errorLabel;
    putElement(errorLabel, 4, u"S", u"C1", u"300X600", num(1), num(1), num(1));
    errorLabel.set(4, 2, CellValue::makeError(u"#DIV/0!"));
    EXPECT_THROW(readElements(errorLabel, 6, kLocale), Failure);
}

TEST(ReadElements, TheTenThousandAndFirstElementIsSubscriptOutOfRange) {
    MemoryHost host;
    // Empty cells convert to 0 and the empty text, so a bare row count is enough.
    ElementTable full = readElements(host, 4 + 3 * 10000 - 1, kLocale);
    EXPECT_EQ(full.count, 10000);
    try {
        readElements(host, 4 + 3 * 10000, kLocale);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::SubscriptOutOfRange);
    }
}

// "O/S" in a value cell: with --overstressed the element is overstressed and its other
// stations still count; without, error 13 with a hint naming the option.
TEST(ReadElements, AnOverstressedMarkIsReadOnlyWhenAskedFor) {
    MemoryHost host;
    putElement(host, 4, u"S", u"C1", u"300X600", num(12), txt(u"O/S"), num(7));
    putElement(host, 7, u"S", u"C2", u"300X600", txt(u"O/S (PMM)"), num(3), txt(u"O/S"));
    putElement(host, 10, u"S", u"C3", u"300X600", num(1), num(2), num(3));
    TableReading reading;
    reading.overstressed = true;
    ElementTable table = readElements(host, 12, kLocale, reading);
    ASSERT_EQ(table.count, 3);
    EXPECT_TRUE(table.slots[1].overstressed);
    EXPECT_EQ(table.slots[1].value, 12);
    EXPECT_TRUE(table.slots[2].overstressed);
    EXPECT_FALSE(table.slots[3].overstressed);
    EXPECT_EQ(host.reads.size(), 18u);  // each cell once
    try {
        readElements(host, 12, kLocale);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.report(),
                  "error 13: Type mismatch: cell R5C11 holds \"O/S\", which is not a number");
        EXPECT_EQ(f.hints(), std::vector<std::string>{"hint: \"O/S\" is the export's mark of an "
                                                      "overstressed station: --overstressed "
                                                      "summarises such columns as O/S"});
        EXPECT_EQ(f.remedies(), (std::vector<Remedy>{{"overstressed", ""}}));
    }
}

TEST(ReadElements, TheWideLimitsTakeValuesPast16BitsAndMoreElements) {
    MemoryHost host;
    putElement(host, 4, u"S", u"C1", u"1500X1500", num(45000), num(44000), num(1));
    TableReading wide;
    wide.limits = RunLimits::wide();
    EXPECT_EQ(readElements(host, 6, kLocale, wide).slots[1].value, 45000);
    try {
        readElements(host, 6, kLocale);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.report(),
                  "error 6: Overflow: cell R4C11 holds 45000, which is outside -32768 to 32767");
        EXPECT_TRUE(f.isLimit());
    }
    MemoryHost empty;
    EXPECT_EQ(readElements(empty, 4 + 3 * 10000, kLocale, wide).count, 10001);
}

// --units: the largest station value as the cells hold it, never below 0, past 16 bits; the
// rounded value is left 0 and a cell that is no number still fails.
TEST(ReadElements, ExactValuesKeepTheirFractionsAndRange) {
    MemoryHost host;
    putElement(host, 4, u"S", u"C1", u"24X24", num(13.43), num(12), txt(u"11.2"));
    putElement(host, 7, u"S", u"C2", u"24X24", num(-5), CellValue(), num(-2));
    putElement(host, 10, u"S", u"C3", u"1500X1500", num(45000.5), num(2.5), num(1));
    TableReading reading;
    reading.exactValues = true;
    ElementTable table = readElements(host, 12, kLocale, reading);
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(table.slots[1].exactValue, 13.43);
    EXPECT_EQ(table.slots[2].exactValue, 0);
    EXPECT_EQ(table.slots[3].exactValue, 45000.5);
    for (std::size_t e = 1; e <= 3; ++e) EXPECT_EQ(table.slots[e].value, 0);
    // Without the option the value is rounded, and the value as written kept beside it, which
    // the steel ratios of another reading are judged on.
    MemoryHost small;
    putElement(small, 4, u"S", u"C1", u"24X24", num(13.43), num(12), num(11.2));
    EXPECT_EQ(readElements(small, 6, kLocale).slots[1].exactValue, 13.43);
    EXPECT_EQ(readElements(small, 6, kLocale).slots[1].value, 13);

    putElement(host, 13, u"S", u"C4", u"24X24", num(1), txt(u"abc"), num(1));
    try {
        readElements(host, 15, kLocale, reading);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.report(),
                  "error 13: Type mismatch: cell R14C11 holds \"abc\", which is not a number");
    }
    // The O/S hint stands as without the option.
    putElement(host, 13, u"S", u"C4", u"24X24", num(1), txt(u"O/S"), num(1));
    try {
        readElements(host, 15, kLocale, reading);
        FAIL() << "read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.remedies(), (std::vector<Remedy>{{"overstressed", ""}}));
    }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// With --bars: the last station is the height, the largest shear reinforcement of the stations
// each way; columns the export lacks and empty cells give nothing, and nothing is read without.
TEST(ReadElements, WithTheScheduleFieldsTakesTheLastStationAndTheLargestShear) {
    MemoryHost host;
    putElement(host, 4, u"Story1", u"C1", u"300X600", num(1), num(2), num(3));
    const double stations[] = {0, 1500, 3000};
    const double major[] = {250, 410.5, 300};
    for (int i = 0; i < 3; ++i) {
        host.set(4 + i, 5, num(stations[i]));
        host.set(4 + i, 13, num(major[i]));
    }
    putElement(host, 7, u"Story1", u"C2", u"300X600", num(1), num(2), num(3));
    host.set(9, 5, txt(u"3.5 m"));

    TableReading reading;
    reading.scheduleFields = true;
    reading.scheduleColumns.station = 5;
    reading.scheduleColumns.shearMajor = 13;
    ElementTable table = readElements(host, 6, kLocale, reading);
    ASSERT_EQ(table.count, 1);
    ASSERT_EQ(table.details.size(), 2u);
    EXPECT_EQ(table.details[1].lastStation, 3000);
    EXPECT_EQ(table.details[1].shearMajor, 410.5);
    EXPECT_FALSE(table.details[1].shearMinor);

    try {
        readElements(host, 9, kLocale, reading);
        FAIL() << "a station that is no number was read";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.context().find("R9C5"), std::string::npos) << failure.report();
    }

    reading.scheduleFields = false;
    table = readElements(host, 6, kLocale, reading);
    EXPECT_TRUE(table.details.empty());
}

}  // namespace
}  // namespace cs
