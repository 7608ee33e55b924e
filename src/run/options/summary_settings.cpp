#include "run/options/summary_settings.h"

#include "intake/units.h"

namespace cs {

// --units: the unit that row 3 gives the value column (mm² when it gives none it knows), and
// the sections' unit that --section-unit gives or that goes with it.
SummaryUnits summaryUnits(const CellValue& valueUnit, const CommandLine& options) {
    SummaryUnits units;
    units.values = areaUnitOf(valueUnit).value_or(AreaUnit::SquareMillimetre);
    units.sections = options.sectionUnit.value_or(defaultSectionUnit(units.values));
    units.decimalSections = options.sectionUnit && *options.sectionUnit != LengthUnit::Millimetre;
    return units;
}

SummaryOptions summaryOptions(const CommandLine& options, const RunLimits& limits,
                              DesignCode code) {
    SummaryOptions summary;
    summary.dimensionsAnywhere = options.dimensionsAnywhere;
    if (options.limits) {
        summary.limits = ReinforcementLimits{options.limits->min, options.limits->max};
    } else if (code != DesignCode::None) {
        // --code without --limits: the fills follow the code's ratio limits.
        const CodeLimits limits = codeLimits(code);
        summary.limits = ReinforcementLimits{*limits.minPercent, *limits.maxPercent};
    }
    summary.range = limits.values;
    for (const std::string& prefix : options.circlePrefixes) {
        Text text;
        if (utf8ToText(prefix, text)) summary.circlePrefixes.push_back(text);
    }
    return summary;
}

}  // namespace cs
