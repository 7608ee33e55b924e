#include "summary/limit_marks.h"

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

std::optional<std::uint32_t> LimitMarks::mark(const Text& label, const Text& percentage) {
    if (!limits_) return std::nullopt;
    // The text is the rounded number, " %" after it: read it back as the reader sees it.
    const Text suffix = u" %";
    if (percentage.size() < suffix.size() ||
        percentage.compare(percentage.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    double value = 0;
    if (!parseLocaleNumber(percentage.substr(0, percentage.size() - suffix.size()), locale_,
                           value)) {
        return std::nullopt;
    }
    if (value < limits_->min) {
        below_.push_back(label);
        return kBelowLimitFill;
    }
    if (value > limits_->max) {
        above_.push_back(label);
        return kAboveLimitFill;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> LimitMarks::markOverstressed(const Text& label) {
    if (!limits_) return std::nullopt;
    above_.push_back(label);
    return kAboveLimitFill;
}

std::optional<std::string> LimitMarks::remark() const {
    if (!limits_) return std::nullopt;
    const NumberLocale period;
    return "limits " + generalNumberText(limits_->min, period) + " % to " +
           generalNumberText(limits_->max, period) + " %: " + counted(below_, "below") + ", " +
           counted(above_, "above");
}

}  // namespace cs
