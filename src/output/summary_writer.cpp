#include "output/summary_writer.h"

#include <cmath>

#include "base/failure.h"
#include "grouping/circle_section.h"
#include "grouping/dimensions_anywhere.h"
#include "grouping/percentage.h"
#include "grouping/section_shape.h"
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
// the places of its unit, on the decimal text the export shows.
void writeValue(Host& host, std::int32_t row, std::int32_t column, std::int32_t value, double exact,
                const SummaryOptions& options) {
    if (options.units) {
        host.writeNumber(row, column,
                         roundedOnDecimalText(exact, decimalPlaces(options.units->values)));
    } else {
        host.writeCell(row, column, value);
    }
}

// The critical value's percentage of the section area; with --units of the exact value, the
// area in the values' unit, rounded on the decimal text. A whole value in mm² over sections in
// mm is worked out as without --units, so that such an export gives the same summary either way.
Text percentageOf(const GroupRecord& group, const SectionShape& shape, const NumberLocale& locale,
                  const SummaryOptions& options) {
    if (!options.units) return shapePercentage(group.critical, shape, locale);
    const double value = group.exactCritical;
    const bool asWithout = options.units->values == AreaUnit::SquareMillimetre &&
                           options.units->sections == LengthUnit::Millimetre &&
                           value == std::nearbyint(value) && std::fabs(value) < 2147483647.0;
    if (asWithout) return shapePercentage(static_cast<std::int32_t>(value), shape, locale);
    const double area = shapeAreaIn(options.units->values, shape, options.units->sections);
    return percentageOfArea(group.exactCritical, area, locale, PercentRounding::DecimalText);
}

// The hint that the workbook's own section definitions hold the section, when they do and
// --sections workbook was not given. Tables that cannot be read give no hint: the failure
// reported is the one the run met.
std::optional<std::string> sectionTablesHint(const Host& host, const Text& section,
                                             const NumberLocale& locale) {
    try {
        const SectionTable table = readSectionTables(host, locale);
        if (const SectionDefinition* definition = table.find(section)) {
            return definition->place + " defines section \"" + textToUtf8(section) +
                   "\": --sections workbook takes its dimensions from there";
        }
    } catch (const Failure&) {
    }
    return std::nullopt;
}

// A failed percentage, with the hints of the options that might read its section, the best
// evidence first: the workbook's definition (--sections workbook), a rectangle where it stands
// (--dimensions-anywhere), a circle (--circles, for a plausible diameter). A shape that did not
// come from the text as a rectangle was read by an option already, so only the workbook's
// definitions are hinted then.
Failure withSectionHint(const Failure& failure, const Text& section, const SectionShape& shape,
                        const SummaryOptions& options, const Host& host, const NumberLocale& locale,
                        const CircleEvidence& circles) {
    Failure hinted = failure;
    if (!options.sections) {
        if (std::optional<std::string> hint = sectionTablesHint(host, section, locale))
            hinted = hinted.withHint(*hint, Remedy{"sections", "workbook"});
    }
    if (options.unitsHint)
        hinted = hinted.withHint(options.unitsHint->first, options.unitsHint->second);
    if (shape.kind == SectionShape::Kind::TextRectangle) {
        if (!options.dimensionsAnywhere) {
            if (std::optional<std::string> hint = dimensionsAnywhereHint(section))
                hinted = hinted.withHint(*hint,
                                         Remedy{"dimensions-anywhere", "", {textToUtf8(section)}});
        }
        if (std::optional<CirclesHint> hint = circlesHint(section, options.circlePrefixes, circles))
            hinted = hinted.withHint(hint->text, hint->remedy);
    }
    return hinted;
}

// What tells a circle's name in this table from another name: the sections' unit, the storeys,
// the labels, and the other sections.
CircleEvidence circleEvidence(const LevelList& levels, const GroupTable& groups,
                              const SummaryOptions& options) {
    CircleEvidence evidence;
    if (options.units) evidence.lengths = options.units->sections;
    for (std::int32_t j = 1; j <= levels.count; ++j)
        evidence.storeys.push_back(levels.slots[static_cast<std::size_t>(j)]);
    for (std::int32_t k = 1; k <= groups.count; ++k) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(k)];
        evidence.labels.push_back(group.label);
        if (evidence.sections.empty() || evidence.sections.back() != group.section)
            evidence.sections.push_back(group.section);
    }
    return evidence;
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
    SectionShape shape;
    LimitMarks marks(options.limits, locale);
    if (groups.count >= 1) shape = groupShape(groups.slots[1], options);
    const LevelColumns levelColumns(levels, range);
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
                percentage = percentageOf(group, shape, locale, options);
            } catch (const Failure& failure) {
                throw withSectionHint(failure.at(groupPlace(group)), group.section, shape, options,
                                      host, locale, circleEvidence(levels, groups, options));
            }
            host.writeCell(row, percentageColumn, percentage);
            marks.mark(host, row, percentageColumn, group.label, percentage);
        }
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<size_t>(m);
            const std::int32_t column = levelColumns.of(group.memberLevelKeys[slot]);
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
                shape = groupShape(next, options);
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
