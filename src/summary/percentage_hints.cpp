#include "summary/percentage_hints.h"

#include <optional>
#include <string>

#include "grouping/dimensions_anywhere.h"
#include "intake/section_tables.h"

namespace cs {
namespace {

// The hint that the workbook's own section definitions hold the section, when they do and
// --sections workbook was not given. Tables that cannot be read give no hint: the failure
// reported is the one the run met.
std::optional<std::string> sectionTablesHint(const HostReading& host, const Text& section,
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

}  // namespace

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

Failure withSectionHints(const Failure& failure, const Text& section, const SectionShape& shape,
                         const SummaryOptions& options, const HostReading& host,
                         const NumberLocale& locale, const CircleEvidence& circles) {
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

}  // namespace cs
