#include "output/summary_layout.h"

#include "base/failure.h"
#include "grouping/dimensions_anywhere.h"

namespace cs {

std::string groupPlace(const GroupRecord& group) {
    return "group \"" + textToUtf8(group.label) + "\" with section \"" + textToUtf8(group.section) +
           "\":";
}

SectionDimensions groupDimensions(const GroupRecord& group, const SummaryOptions& options) {
    try {
        if (options.dimensionsAnywhere)
            return parseDimensionsAnywhere(group.section, options.range);
        return parseDimensions(group.section, options.range);
    } catch (const Failure& failure) {
        throw failure.at(groupPlace(group));
    }
}

std::int32_t levelColumn(const LevelList& levels, const Text& key, const ValueRange& range) {
    for (std::int32_t j = 1; j <= levels.count; ++j) {
        if (levels.slots[static_cast<size_t>(j)] == key) return addInRange(3, j, range);
    }
    return addInRange(addInRange(3, levels.count, range), 1, range);
}

}  // namespace cs
