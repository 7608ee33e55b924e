#include "summary/summary_computation.h"

#include <algorithm>
#include <cmath>

#include "base/failure.h"
#include "grouping/percentage.h"
#include "grouping/section_shape.h"
#include "intake/units.h"
#include "summary/limit_marks.h"
#include "summary/percentage_hints.h"
#include "summary/summary_layout.h"

namespace cs {
namespace {

// "CRITICAL", and with --units its unit: "CRITICAL (cm²)".
Text criticalHeading(const SummaryOptions& options) {
    Text heading = u"CRITICAL";
    if (options.units)
        heading += textFromUtf8(" (" + unitName(options.units->values) + ")", "the unit's name");
    return heading;
}

// A member's or a critical value: the integer read, or with --units the exact value rounded to
// the places of its unit, on the decimal text the export shows.
SummaryValue valueOf(std::int32_t value, double exact, const SummaryOptions& options) {
    if (options.units) {
        return {SummaryValue::Kind::Decimal,
                roundedOnDecimalText(exact, decimalPlaces(options.units->values))};
    }
    return {SummaryValue::Kind::Whole, static_cast<double>(value)};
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

// The storey of the group's critical value: that of its first member with the largest value.
std::optional<Text> criticalStorey(const GroupRecord& group, bool exact) {
    std::int32_t best = 0;
    for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
        const auto slot = static_cast<std::size_t>(m);
        const bool larger =
            best == 0 ||
            (exact ? group.memberExactValues[slot] >
                         group.memberExactValues[static_cast<std::size_t>(best)]
                   : group.memberValues[slot] > group.memberValues[static_cast<std::size_t>(best)]);
        if (larger) best = m;
    }
    if (best == 0) return std::nullopt;
    return group.memberLevelKeys[static_cast<std::size_t>(best)];
}

}  // namespace

SummaryModel computeSummary(const HostReading& host, const LevelList& levels,
                            const GroupTable& groups, const NumberLocale& locale,
                            const SummaryOptions& options) {
    const ValueRange& range = options.range;
    SummaryModel summary;
    const std::int32_t n = levels.count;
    summary.criticalColumn = addInRange(n, 5, range);
    summary.percentageColumn = addInRange(n, 6, range);
    summary.criticalHeading = criticalHeading(options);
    summary.storeyHeadings.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (std::int32_t j = 1; j <= n; ++j)
        summary.storeyHeadings.push_back(levels.slots[static_cast<std::size_t>(j)]);
    if (options.units) {
        const AreaUnit values = options.units->values;
        summary.valueUnit =
            SummaryValueUnit{unitName(values), squareMillimetresIn(values), decimalPlaces(values)};
    }

    std::int32_t row = 1;
    SectionShape shape;
    LimitMarks marks(options.limits, locale);
    if (groups.count >= 1) shape = groupShape(groups.slots[1], options);
    const LevelColumns levelColumns(levels, range);
    summary.rows.reserve(static_cast<std::size_t>(std::max(groups.count, 0)));
    for (std::int32_t w = 1; w <= groups.count; w = addInRange(w, 1, range)) {
        const GroupRecord& group = groups.slots[static_cast<size_t>(w)];
        row = addInRange(row, 1, range);
        SummaryRow& line = summary.rows.emplace_back();
        line.sheetRow = row;
        line.number = w;
        line.label = group.label;
        line.section = group.section;
        if (group.overstressed) {
            line.critical = {SummaryValue::Kind::Overstressed, 0};
            line.percentage = kOverstressed;
            line.percentageFill = marks.markOverstressed(group.label);
        } else {
            line.critical = valueOf(group.critical, group.exactCritical, options);
            try {
                line.percentage = percentageOf(group, shape, locale, options);
            } catch (const Failure& failure) {
                throw withSectionHints(failure.at(groupPlace(group)), group.section, shape, options,
                                       host, locale, circleEvidence(levels, groups, options));
            }
            line.percentageFill = marks.mark(group.label, line.percentage);
        }
        line.criticalStorey = criticalStorey(group, options.units.has_value());
        line.storeys.reserve(static_cast<std::size_t>(group.memberCount()));
        for (std::int32_t m = 1; m <= group.memberCount(); ++m) {
            const auto slot = static_cast<size_t>(m);
            const SummaryValue value =
                group.memberOverstressed[slot]
                    ? SummaryValue{SummaryValue::Kind::Overstressed, 0}
                    : valueOf(group.memberValues[slot], group.memberExactValues[slot], options);
            line.storeys.push_back(
                {levelColumns.of(group.memberLevelKeys[slot]), value.kind, value.number});
        }
        if (w < groups.count) {
            const GroupRecord& next = groups.slots[static_cast<size_t>(w) + 1];
            if (next.section != group.section) {
                row = addInRange(row, 1, range);
                shape = groupShape(next, options);
            }
        }
    }
    summary.lastRow = row;
    summary.limitsRemark = marks.remark();
    return summary;
}

}  // namespace cs
