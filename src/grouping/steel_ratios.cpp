#include "grouping/steel_ratios.h"

#include <cmath>

#include "base/failure.h"
#include "base/number_text.h"
#include "grouping/percentage.h"
#include "intake/cell_conversion.h"

namespace cs {
namespace {

// How many groups a line names before it only counts the rest.
constexpr std::size_t kNamedGroups = 3;

// The least ratio a real column has, in percent.
constexpr double kLeastRealRatio = 0.1;

}  // namespace

std::vector<std::optional<double>> steelRatios(const GroupTable& groups,
                                               const RatioReading& reading) {
    std::vector<std::optional<double>> ratios(static_cast<std::size_t>(groups.count) + 1);
    const Text* section = nullptr;
    std::optional<SectionShape> shape;
    for (std::int32_t k = 1; k <= groups.count; ++k) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(k)];
        if (section == nullptr || *section != group.section) {
            section = &group.section;
            try {
                shape = readSectionShape(group.section, reading.sections);
            } catch (const Failure&) {
                shape.reset();
            }
        }
        if (!shape || group.overstressed) continue;
        double area = 0;
        double value = 0;
        if (reading.values) {
            area = shapeAreaIn(*reading.values, *shape, reading.lengths);
            value = group.exactCritical;
        } else {
            area = sectionArea(*shape);
            value = group.critical;
        }
        if (!(area > 0) || !std::isfinite(area)) continue;
        const double ratio = value * 100 / area;
        if (std::isfinite(ratio)) ratios[static_cast<std::size_t>(k)] = ratio;
    }
    return ratios;
}

std::vector<std::int32_t> groupsAbove(const std::vector<std::optional<double>>& ratios,
                                      double greatest) {
    std::vector<std::int32_t> above;
    for (std::size_t k = 1; k < ratios.size(); ++k) {
        if (ratios[k] && *ratios[k] > greatest) above.push_back(static_cast<std::int32_t>(k));
    }
    return above;
}

bool plausibleRatios(const std::vector<std::optional<double>>& ratios, double greatest) {
    std::size_t known = 0;
    std::size_t real = 0;
    for (std::size_t k = 1; k < ratios.size(); ++k) {
        if (!ratios[k]) continue;
        if (*ratios[k] > greatest) return false;
        ++known;
        if (*ratios[k] >= kLeastRealRatio && *ratios[k] <= kGreatestRatioWithoutCode) ++real;
    }
    return known > 0 && real * 2 > known;
}

std::string namedGroups(const GroupTable& groups, const std::vector<std::optional<double>>& ratios,
                        const std::vector<std::int32_t>& slots) {
    std::string out = slots.size() == 1 ? "group " : "groups ";
    for (std::size_t i = 0; i < slots.size() && i < kNamedGroups; ++i) {
        const auto k = static_cast<std::size_t>(slots[i]);
        out += (i == 0 ? "" : ", ") + quotedOnOneLine(groups.slots[k].label) + " (" +
               textToUtf8(percentText(ratios[k].value_or(0), NumberLocale{})) + ")";
    }
    if (slots.size() > kNamedGroups)
        out += " and " + std::to_string(slots.size() - kNamedGroups) + " more";
    return out;
}

}  // namespace cs
