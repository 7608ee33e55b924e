#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "output/summary_options.h"
#include "run/host/host.h"

namespace cs {

// The fills of --limits: amber behind a percentage below the lower limit, red behind one
// above the upper, each compared on the value as written (rounded to two places), and the
// line that counts them.
inline constexpr std::uint32_t kBelowLimitFill = 0xFFC000;  // amber
inline constexpr std::uint32_t kAboveLimitFill = 0xFF5050;  // red

class LimitMarks {
  public:
    // No limits: marks nothing and has nothing to say.
    LimitMarks(const std::optional<ReinforcementLimits>& limits, const NumberLocale& locale)
        : limits_(limits), locale_(locale) {}

    // A group's percentage text as written at (row, column): filled when outside the limits.
    void mark(Host& host, std::int32_t row, std::int32_t column, const Text& label,
              const Text& percentage);

    // An overstressed group's percentage, O/S, at (row, column): above any limit.
    void markOverstressed(Host& host, std::int32_t row, std::int32_t column, const Text& label);

    // "limits 0.8 % to 4 %: 2 groups below (C4, C7), none above", naming at most five labels
    // each; nullopt without limits.
    std::optional<std::string> remark() const;

  private:
    std::optional<ReinforcementLimits> limits_;
    NumberLocale locale_;
    std::vector<Text> below_, above_;
};

}  // namespace cs
