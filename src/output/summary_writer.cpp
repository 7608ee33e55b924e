#include "output/summary_writer.h"

#include "base/failure.h"
#include "grouping/section_dimensions.h"

namespace cs {
namespace {

// The place of a group in a report: its label and section text.
std::string groupPlace(const GroupRecord& group) {
    return "group \"" + textToUtf8(group.label) + "\" with section \"" + textToUtf8(group.section) +
           "\":";
}

// The text that stands for an overstressed station's value, and for what follows from it.
const Text kOverstressed = u"O/S";

SectionDimensions dimensionsOf(const GroupRecord& group, const ValueRange& range) {
    try {
        return parseDimensions(group.section, range);
    } catch (const Failure& failure) {
        throw failure.at(groupPlace(group));
    }
}

// The column of a member: the first level with its key, or the one after the levels.
std::int32_t levelColumn(const LevelList& levels, const Text& key, const ValueRange& range) {
    for (std::int32_t j = 1; j <= levels.count; ++j) {
        if (levels.slots[static_cast<size_t>(j)] == key) return addInRange(3, j, range);
    }
    return addInRange(addInRange(3, levels.count, range), 1, range);
}

}  // namespace

void writeSummary(Host& host, const LevelList& levels, const GroupTable& groups,
                  const NumberLocale& locale, const RunLimits& limits) {
    const ValueRange& range = limits.values;
    host.addSheetAfter(host.sheetCount());
    host.centreColumnA();

    const std::int32_t n = levels.count;
    const std::int32_t criticalColumn = addInRange(n, 5, range);
    const std::int32_t percentageColumn = addInRange(n, 6, range);
    host.writeCell(1, 1, Text(u"S.No"));
    host.writeCell(1, 2, Text(u"COLUMN LABEL"));
    host.writeCell(1, 3, Text(u"SECTION"));
    host.writeCell(1, criticalColumn, Text(u"CRITICAL"));
    for (std::int32_t j = 1; j <= n; ++j)
        host.writeCell(1, addInRange(3, j, range), levels.slots[static_cast<size_t>(j)]);

    std::int32_t row = 1;
    SectionDimensions dimensions;
    if (groups.count >= 1) dimensions = dimensionsOf(groups.slots[1], range);
    for (std::int32_t w = 1; w <= groups.count; w = addInRange(w, 1, range)) {
        const GroupRecord& group = groups.slots[static_cast<size_t>(w)];
        row = addInRange(row, 1, range);
        host.writeCell(row, 1, w);
        host.writeCell(row, 2, group.label);
        host.writeCell(row, 3, group.section);
        if (group.overstressed) {
            host.writeCell(row, criticalColumn, kOverstressed);
            host.writeCell(row, percentageColumn, kOverstressed);
        } else {
            host.writeCell(row, criticalColumn, group.critical);
            try {
                host.writeCell(row, percentageColumn,
                               percentageText(group.critical, dimensions, locale));
            } catch (const Failure& failure) {
                throw failure.at(groupPlace(group));
            }
        }
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<size_t>(m);
            const std::int32_t column = levelColumn(levels, group.memberLevelKeys[slot], range);
            if (group.memberOverstressed[slot]) {
                host.writeCell(row, column, kOverstressed);
            } else {
                host.writeCell(row, column, group.memberValues[slot]);
            }
        }
        if (w < groups.count) {
            const GroupRecord& next = groups.slots[static_cast<size_t>(w) + 1];
            if (next.section != group.section) {
                row = addInRange(row, 1, range);
                dimensions = dimensionsOf(next, range);
            }
        }
    }
    host.show();
}

}  // namespace cs
