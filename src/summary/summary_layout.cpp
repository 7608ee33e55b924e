#include "summary/summary_layout.h"

#include "base/failure.h"

namespace cs {

std::string groupPlace(const GroupRecord& group) {
    return "group \"" + textToUtf8(group.label) + "\" with section \"" + textToUtf8(group.section) +
           "\":";
}

SectionReading sectionReadingOf(const SummaryOptions& options) {
    SectionReading reading;
    reading.table = options.sections ? &*options.sections : nullptr;
    reading.circlePrefixes = options.circlePrefixes;
    reading.dimensionsAnywhere = options.dimensionsAnywhere;
    reading.decimalDimensions = options.units && options.units->decimalSections;
    reading.range = options.range;
    return reading;
}

SectionShape groupShape(const GroupRecord& group, const SummaryOptions& options) {
    try {
        return readSectionShape(group.section, sectionReadingOf(options));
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

LevelColumns::LevelColumns(const LevelList& levels, const ValueRange& range)
    : count_(levels.count), range_(range) {
    for (std::int32_t j = levels.count; j >= 1; --j)
        first_[levels.slots[static_cast<size_t>(j)]] = j;
}

std::int32_t LevelColumns::of(const Text& key) const {
    auto found = first_.find(key);
    if (found != first_.end()) return addInRange(3, found->second, range_);
    return addInRange(addInRange(3, count_, range_), 1, range_);
}

}  // namespace cs
