#include "base/value_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/failure.h"

namespace cs {
namespace {

TEST(ValueRange, ArithmeticAndRoundingFailWithOverflowOutsideTheRange) {
    EXPECT_EQ(addInRange(32766, 1, k16BitRange), 32767);
    EXPECT_EQ(addInRange(-32767, -1, k16BitRange), -32768);
    EXPECT_EQ(addInRange(32767, 1, k32BitRange), 32768);
    EXPECT_EQ(roundToRange(-32768.4, k16BitRange), -32768);
    EXPECT_EQ(roundToRange(0.5, k16BitRange), 0);
    EXPECT_EQ(roundToRange(1.5, k16BitRange), 2);
    const double outside[] = {32767.5, -32768.6, 1e300, std::numeric_limits<double>::infinity(),
                              std::nan("")};
    for (double v : outside) {
        try {
            roundToRange(v, k16BitRange);
            ADD_FAILURE() << v;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), ErrorNumber::Overflow);
            EXPECT_EQ(f.report().rfind("error 6: Overflow: ", 0), 0u);
        }
    }
    EXPECT_THROW(addInRange(32767, 1, k16BitRange), Failure);
    EXPECT_THROW(addInRange(-32768, -1, k16BitRange), Failure);
    EXPECT_THROW(toRange(40000, k16BitRange, "a count"), Failure);
    EXPECT_THROW(toRange(1LL << 31, k32BitRange, "a count"), Failure);
}

}  // namespace
}  // namespace cs
