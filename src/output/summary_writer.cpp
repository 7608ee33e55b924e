#include "output/summary_writer.h"

#include "base/failure.h"
#include "grouping/dimensions_anywhere.h"
#include "grouping/percentage.h"
#include "grouping/section_dimensions.h"
#include "output/limit_marks.h"
#include "output/summary_format.h"
#include "output/summary_layout.h"

namespace cs {
namespace {

// The text that stands for an overstressed station's value, and for what follows from it.
const Text kOverstressed = u"O/S";

// "CRITICAL", and with --units its unit: "CRITICAL (cm²)".
Text criticalHeading(const SummaryOptions& options) {
    Text heading = u"CRITICAL";
    if (options.units)
        heading += textFromUtf8(" (" + unitName(options.units->values) + ")", "the unit's name");
    return heading;
}

// A member's or a critical value: the integer read, or with --units the exact value rounded to
// the places of its unit.
void writeValue(Host& host, std::int32_t row, std::int32_t column, std::int32_t value, double exact,
                const SummaryOptions& options) {
    if (options.units) {
        host.writeNumber(row, column, roundedToPlaces(exact, decimalPlaces(options.units->values)));
    } else {
        host.writeCell(row, column, value);
    }
}

// The critical value's percentage of the section area; with --units of the exact value, the
// area in the values' unit.
Text percentageOf(const GroupRecord& group, const SectionDimensions& dimensions,
                  const NumberLocale& locale, const SummaryOptions& options) {
    if (!options.units) return percentageText(group.critical, dimensions, locale);
    const double area = sectionAreaIn(options.units->values, dimensions.first, dimensions.second,
                                      options.units->sections);
    return percentageOfArea(group.exactCritical, area, locale);
}

// A failed percentage, with the hint that --dimensions-anywhere might read its section.
Failure withSectionHint(const Failure& failure, const Text& section,
                        const SummaryOptions& options) {
    if (options.dimensionsAnywhere) return failure;
    std::optional<std::string> hint = dimensionsAnywhereHint(section);
    return hint ? failure.withHint(*hint, Remedy{"dimensions-anywhere", ""}) : failure;
}

}  // namespace

void writeSummary(Host& host, const LevelList& levels, const GroupTable& groups,
                  const NumberLocale& locale, const SummaryOptions& options, Notices* notices) {
    const ValueRange& range = options.range;
    host.addSheetAfter(host.sheetCount());
    host.centreColumnA();

    const std::int32_t n = levels.count;
    const std::int32_t criticalColumn = addInRange(n, 5, range);
    const std::int32_t percentageColumn = addInRange(n, 6, range);
    host.writeCell(1, 1, Text(u"S.No"));
    host.writeCell(1, 2, Text(u"COLUMN LABEL"));
    host.writeCell(1, 3, Text(u"SECTION"));
    host.writeCell(1, criticalColumn, criticalHeading(options));
    for (std::int32_t j = 1; j <= n; ++j)
        host.writeCell(1, addInRange(3, j, range), levels.slots[static_cast<size_t>(j)]);

    std::int32_t row = 1;
    SectionDimensions dimensions;
    LimitMarks marks(options.limits, locale);
    if (groups.count >= 1) dimensions = groupDimensions(groups.slots[1], options);
    for (std::int32_t w = 1; w <= groups.count; w = addInRange(w, 1, range)) {
        const GroupRecord& group = groups.slots[static_cast<size_t>(w)];
        row = addInRange(row, 1, range);
        host.writeCell(row, 1, w);
        host.writeCell(row, 2, group.label);
        host.writeCell(row, 3, group.section);
        if (group.overstressed) {
            host.writeCell(row, criticalColumn, kOverstressed);
            host.writeCell(row, percentageColumn, kOverstressed);
            marks.markOverstressed(host, row, percentageColumn, group.label);
        } else {
            writeValue(host, row, criticalColumn, group.critical, group.exactCritical, options);
            Text percentage;
            try {
                percentage = percentageOf(group, dimensions, locale, options);
            } catch (const Failure& failure) {
                throw withSectionHint(failure.at(groupPlace(group)), group.section, options);
            }
            host.writeCell(row, percentageColumn, percentage);
            marks.mark(host, row, percentageColumn, group.label, percentage);
        }
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<size_t>(m);
            const std::int32_t column = levelColumn(levels, group.memberLevelKeys[slot], range);
            if (group.memberOverstressed[slot]) {
                host.writeCell(row, column, kOverstressed);
            } else {
                writeValue(host, row, column, group.memberValues[slot],
                           group.memberExactValues[slot], options);
            }
        }
        if (w < groups.count) {
            const GroupRecord& next = groups.slots[static_cast<size_t>(w) + 1];
            if (next.section != group.section) {
                row = addInRange(row, 1, range);
                dimensions = groupDimensions(next, options);
            }
        }
    }
    formatSummary(host, options.pageHeader);
    if (notices != nullptr) {
        if (std::optional<std::string> remark = marks.remark()) notices->remark(*remark);
    }
    if (options.show) host.show();
}

}  // namespace cs
