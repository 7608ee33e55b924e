#include "output/limit_marks.h"

namespace cs {
namespace {

constexpr std::size_t kNamedLabels = 5;

// "none below", "1 group below (C4)", "7 groups above (C1, C2, C3, C4, C5 and 2 more)".
std::string counted(const std::vector<Text>& labels, const char* side) {
    if (labels.empty()) return std::string("none ") + side;
    std::string out =
        std::to_string(labels.size()) + (labels.size() == 1 ? " group " : " groups ") + side + " (";
    for (std::size_t i = 0; i < labels.size() && i < kNamedLabels; ++i) {
        if (i != 0) out += ", ";
        out += textToUtf8(labels[i]);
    }
    if (labels.size() > kNamedLabels) {
        out += " and " + std::to_string(labels.size() - kNamedLabels) + " more";
    }
    return out + ")";
}

}  // namespace

void LimitMarks::mark(Host& host, std::int32_t row, std::int32_t column, const Text& label,
                      const Text& percentage) {
    if (!limits_) return;
    // The text is the rounded number, " %" after it: read it back as the reader sees it.
    const Text suffix = u" %";
    if (percentage.size() < suffix.size() ||
        percentage.compare(percentage.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return;
    }
    double value = 0;
    if (!parseLocaleNumber(percentage.substr(0, percentage.size() - suffix.size()), locale_,
                           value)) {
        return;
    }
    if (value < limits_->min) {
        host.fillCell(row, column, kBelowLimitFill);
        below_.push_back(label);
    } else if (value > limits_->max) {
        host.fillCell(row, column, kAboveLimitFill);
        above_.push_back(label);
    }
}

std::optional<std::string> LimitMarks::remark() const {
    if (!limits_) return std::nullopt;
    const NumberLocale period;
    return "limits " + generalNumberText(limits_->min, period) + " % to " +
           generalNumberText(limits_->max, period) + " %: " + counted(below_, "below") + ", " +
           counted(above_, "above");
}

}  // namespace cs
