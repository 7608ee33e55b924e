/*
 * Checks 16-bit arithmetic and rounding at both ends of the range, and that results past either
 * end throw a Failure numbered as an overflow.
 */
#include "base/int16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/failure.h"

namespace cs {
namespace {

TEST(Int16, ArithmeticAndConversionsFailWithOverflowOutsideTheRange) {
    EXPECT_EQ(add16(32766, 1), 32767);
    EXPECT_EQ(subtract16(-32767, 1), -32768);
    // The range applies to the rounded value, so this input just below the minimum still fits.
    EXPECT_EQ(roundToInt16(-32768.4), -32768);
    EXPECT_EQ(roundToInt16(0.5), 0);
    EXPECT_EQ(roundToInt16(1.5), 2);
    // The first two round to 32768 and -32769, one step outside.
    const double outside[] = {32767.5, -32768.6, 1e300, std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (double v : outside) {
        try {
            roundToInt16(v);
            ADD_FAILURE() << v;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), ErrorNumber::Overflow);
            EXPECT_EQ(f.report().rfind("error 6: Overflow: ", 0), 0u);
        }
    }
    EXPECT_THROW(add16(32767, 1), Failure);
    EXPECT_THROW(subtract16(-32768, 1), Failure);
    EXPECT_THROW(toInt16(40000), Failure);
}

}  // namespace
}  // namespace cs
