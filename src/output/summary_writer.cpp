#include "output/summary_writer.h"

#include "base/failure.h"
#include "grouping/dimensions_anywhere.h"
#include "grouping/section_dimensions.h"
#include "output/limit_marks.h"
#include "output/summary_format.h"

namespace cs {
namespace {

// The place of a group in a report: its label and section text.
std::string groupPlace(const GroupRecord& group) {
    return "group \"" + textToUtf8(group.label) + "\" with section \"" + textToUtf8(group.section) +
           "\":";
}

SectionDimensions dimensionsOf(const GroupRecord& group, const SummaryOptions& options) {
    try {
        if (options.dimensionsAnywhere) return parseDimensionsAnywhere(group.section);
        return parseDimensions(group.section);
    } catch (const Failure& failure) {
        throw failure.at(groupPlace(group));
    }
}

// The column of a member: the first level with its key, or the one after the levels.
int16 levelColumn(const LevelList& levels, const Text& key) {
    for (int16 j = 1; j <= levels.count; ++j) {
        if (levels.slots[static_cast<size_t>(j)] == key) return add16(3, j);
    }
    return add16(add16(3, levels.count), 1);
}

// A failed percentage, with the hint that --dimensions-anywhere might read its section.
Failure withSectionHint(const Failure& failure, const Text& section,
                        const SummaryOptions& options) {
    if (options.dimensionsAnywhere) return failure;
    std::optional<std::string> hint = dimensionsAnywhereHint(section);
    return hint ? failure.withHint(*hint) : failure;
}

}  // namespace

void writeSummary(Host& host, const LevelList& levels, const GroupTable& groups,
                  const NumberLocale& locale, const SummaryOptions& options, Notices* notices) {
    host.addSheetAfter(host.sheetCount());
    host.centreColumnA();

    const int16 n = levels.count;
    const int16 criticalColumn = add16(n, 5);
    const int16 percentageColumn = add16(n, 6);
    host.writeCell(1, 1, Text(u"S.No"));
    host.writeCell(1, 2, Text(u"COLUMN LABEL"));
    host.writeCell(1, 3, Text(u"SECTION"));
    host.writeCell(1, criticalColumn, Text(u"CRITICAL"));
    for (int16 j = 1; j <= n; ++j)
        host.writeCell(1, add16(3, j), levels.slots[static_cast<size_t>(j)]);

    int16 row = 1;
    SectionDimensions dimensions;
    LimitMarks marks(options.limits, locale);
    if (groups.count >= 1) dimensions = dimensionsOf(groups.slots[1], options);
    for (int16 w = 1; w <= groups.count; w = add16(w, 1)) {
        const GroupRecord& group = groups.slots[static_cast<size_t>(w)];
        row = add16(row, 1);
        host.writeCell(row, 1, w);
        host.writeCell(row, 2, group.label);
        host.writeCell(row, 3, group.section);
        host.writeCell(row, criticalColumn, group.critical);
        Text percentage;
        try {
            percentage = percentageText(group.critical, dimensions, locale);
        } catch (const Failure& failure) {
            throw withSectionHint(failure.at(groupPlace(group)), group.section, options);
        }
        host.writeCell(row, percentageColumn, percentage);
        marks.mark(host, row, percentageColumn, group.label, percentage);
        for (int16 m = 1; m <= group.memberCount(); ++m) {
            host.writeCell(row, levelColumn(levels, group.memberLevelKeys[static_cast<size_t>(m)]),
                           group.memberValues[static_cast<size_t>(m)]);
        }
        if (w < groups.count) {
            const GroupRecord& next = groups.slots[static_cast<size_t>(w) + 1];
            if (next.section != group.section) {
                row = add16(row, 1);
                dimensions = dimensionsOf(next, options);
            }
        }
    }
    formatSummary(host);
    if (notices != nullptr) {
        if (std::optional<std::string> remark = marks.remark()) notices->remark(*remark);
    }
    host.show();
}

}  // namespace cs
