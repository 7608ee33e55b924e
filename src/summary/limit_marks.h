#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "summary/summary_options.h"

namespace cs {

// The fills of --limits: amber behind a percentage below the lower limit, red behind one
// above the upper, each compared on the value as written (rounded to two places), and the
// line that counts them. The marks are decided here; the summary's writer only fills.
inline constexpr std::uint32_t kBelowLimitFill = 0xFFC000;  // amber
inline constexpr std::uint32_t kAboveLimitFill = 0xFF5050;  // red

class LimitMarks {
  public:
    // No limits: marks nothing and has nothing to say.
    LimitMarks(const std::optional<ReinforcementLimits>& limits, const NumberLocale& locale)
        : limits_(limits), locale_(locale) {}

    // The fill behind a group's percentage text as written, when it is outside the limits;
    // each one filled is counted for the remark.
    std::optional<std::uint32_t> mark(const Text& label, const Text& percentage);

    // The fill behind an overstressed group's percentage, O/S: above any limit.
    std::optional<std::uint32_t> markOverstressed(const Text& label);

    // "limits 0.8 % to 4 %: 2 groups below (C4, C7), none above", naming at most five labels
    // each; nullopt without limits.
    std::optional<std::string> remark() const;

  private:
    std::optional<ReinforcementLimits> limits_;
    NumberLocale locale_;
    std::vector<Text> below_, above_;
};

}  // namespace cs
