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
