#include "run/ratio_judgement.h"

#include <algorithm>

#include "base/number_text.h"
#include "grouping/percentage.h"
#include "grouping/steel_ratios.h"
#include "intake/units.h"
#include "run/options/option_table.h"
#include "run/options/summary_settings.h"
#include "run/remedy_offer.h"
#include "schedule/design_code.h"
#include "summary/summary_layout.h"

namespace cs {
namespace {

// The options whose remedies change how the sections or values are read, and so the ratios.
bool readsSections(const Remedy& remedy) {
    for (const auto& [option, value] : remedy.options()) {
        if (option == "units" || option == "section-unit" || option == "circles" ||
            option == "sections" || option == "dimensions-anywhere")
            return true;
    }
    return false;
}

class Judge {
  public:
    Judge(const GroupTable& groups, const CellValue& valueUnit,
          const std::function<const SectionTable&()>& workbookTable)
        : groups_(groups), valueUnit_(valueUnit), workbookTable_(workbookTable) {}

    std::vector<std::optional<double>> ratiosOf(const CommandLine& options) const {
        // Read as the summary reads them, so that a ratio judged is the percentage it shows.
        const SummaryOptions summary =
            summaryOptions(options, options.wideLimits ? RunLimits::wide() : RunLimits::standard(),
                           DesignCode::None);
        RatioReading reading;
        reading.sections = sectionReadingOf(summary);
        if (options.sectionsFromWorkbook) reading.sections.table = &workbookTable_();
        if (options.units) {
            const SummaryUnits units = summaryUnits(valueUnit_, options);
            reading.values = units.values;
            reading.lengths = units.sections;
            reading.sections.decimalDimensions = units.decimalSections;
        }
        return steelRatios(groups_, reading);
    }

    // The ratios with `remedy` taken; nothing when the options cannot take it.
    std::optional<std::vector<std::optional<double>>> ratiosWith(const CommandLine& options,
                                                                 const Remedy& remedy) const {
        CommandLine trial = options;
        std::string problem;
        if (!applyRemedy(trial, remedy, problem)) return std::nullopt;
        return ratiosOf(trial);
    }

    // The section units to try, those of the values' own system first.
    std::vector<LengthUnit> sectionUnits() const {
        const AreaUnit values = areaUnitOf(valueUnit_).value_or(AreaUnit::SquareMillimetre);
        std::vector<LengthUnit> units;
        for (bool imperial : {isImperial(values), !isImperial(values)}) {
            for (LengthUnit unit : kLengthUnits) {
                if (isImperial(unit) == imperial) units.push_back(unit);
            }
        }
        return units;
    }

    // --units (and --section-unit) with the first section unit under which the ratios are
    // plausible, or --section-unit alone when the run has --units already.
    std::optional<Remedy> unitsRemedy(const CommandLine& options, double greatest) const {
        const AreaUnit values = areaUnitOf(valueUnit_).value_or(AreaUnit::SquareMillimetre);
        for (LengthUnit unit : sectionUnits()) {
            Remedy remedy = options.units ? Remedy{"section-unit", unitName(unit)}
                            : unit == defaultSectionUnit(values)
                                ? Remedy{"units", ""}
                                : Remedy{"units", ""}.alongside("section-unit", unitName(unit));
            if (options.units && options.sectionUnit.value_or(defaultSectionUnit(values)) == unit)
                continue;
            std::optional<std::vector<std::optional<double>>> ratios = ratiosWith(options, remedy);
            if (ratios && plausibleRatios(*ratios, greatest)) return remedy;
        }
        return std::nullopt;
    }

    const SectionTable& workbookTable() const { return workbookTable_(); }

  private:
    const GroupTable& groups_;
    const CellValue& valueUnit_;
    const std::function<const SectionTable&()>& workbookTable_;
};

// "0.52 % to 3.15 %", or one percentage, of the `slots`' ratios.
std::string ratioSpan(const std::vector<std::optional<double>>& ratios,
                      const std::vector<std::int32_t>& slots) {
    double least = 0, most = 0;
    bool any = false;
    for (std::int32_t k : slots) {
        const std::optional<double>& ratio = ratios[static_cast<std::size_t>(k)];
        if (!ratio) continue;
        least = any ? std::min(least, *ratio) : *ratio;
        most = any ? std::max(most, *ratio) : *ratio;
        any = true;
    }
    if (!any) return "";
    const std::string low = textToUtf8(percentText(least, NumberLocale{}));
    const std::string high = textToUtf8(percentText(most, NumberLocale{}));
    return low == high ? low : low + " to " + high;
}

}  // namespace

std::vector<Notice> judgeRatios(const GroupTable& groups, const CommandLine& options,
                                const CellValue& valueUnit,
                                const std::function<const SectionTable&()>& workbookTable,
                                Notices& told) {
    const Judge judge(groups, valueUnit, workbookTable);
    const CodeLimits code = codeLimits(options.code);
    const double greatest = code.maxPercent.value_or(kGreatestRatioWithoutCode);
    const std::vector<std::optional<double>> ratios = judge.ratiosOf(options);
    const std::vector<std::int32_t> above = groupsAbove(ratios, greatest);

    // --units with the section unit under which the ratios are plausible, worked out once, and
    // only when a warning or the ratios ask for it.
    std::optional<std::optional<Remedy>> plausibleUnits;
    auto unitsRemedy = [&]() -> const std::optional<Remedy>& {
        if (!plausibleUnits) plausibleUnits = judge.unitsRemedy(options, greatest);
        return *plausibleUnits;
    };

    // The units warning: with the section unit under which the ratios are plausible.
    for (Notice& notice : told.items) {
        if (notice.kind != Notice::Kind::Warning || !notice.remedy ||
            !(*notice.remedy == Remedy{"units", ""}))
            continue;
        std::optional<Remedy> remedy = unitsRemedy();
        if (remedy && !(*remedy == Remedy{"units", ""})) {
            const std::string sectionUnit =
                remedy->with.empty() ? remedy->value : remedy->with.front().second;
            notice.text +=
                ", and with the sections in " + sectionUnit + ": " + commandLineText(*remedy);
            // The values' unit the warning found stays what the remedy's words name.
            remedy->facts = notice.remedy->facts;
            notice.remedy = remedy;
        }
    }

    std::vector<Notice> warnings;
    if (!above.empty()) {
        const std::vector<std::int32_t> impossible = groupsAbove(ratios, kImpossibleRatio);
        std::string text =
            namedGroups(groups, ratios, above) + (above.size() == 1 ? " is" : " are");
        // The same, in plain words for the desktop's window.
        std::string plain = "The steel of " + namedGroups(groups, ratios, above);
        if (impossible.size() == above.size()) {
            text += " above 100 % of the section's area, which no column holds";
            plain += " would be more than the section\u2019s whole area";
        } else {
            if (options.code != DesignCode::None) {
                text += " above " + textToUtf8(percentText(greatest, NumberLocale{})) +
                        ", the greatest steel ratio of " + codeTitle(options.code);
                plain += " would be more than " + codeTitle(options.code) + " allows";
            } else {
                text += " above 10 %, more steel than a design code allows";
                plain += " would be more than a design code allows";
            }
            if (!impossible.empty()) {
                text += ", and " + std::to_string(impossible.size()) +
                        " above 100 % of the section's area, which no column holds";
            }
        }
        // The readings that would explain them, the best evidence first.
        std::vector<Remedy> candidates;
        if (!options.sectionsFromWorkbook && !judge.workbookTable().definitions.empty())
            candidates.push_back(Remedy{"sections", "workbook"});
        if (const std::optional<Remedy>& units = unitsRemedy()) candidates.push_back(*units);
        if (!options.dimensionsAnywhere) candidates.push_back(Remedy{"dimensions-anywhere", ""});
        std::optional<Remedy> explained;
        std::string reading;
        std::string explainedSpan;
        bool readAsCircles = false;
        for (const Remedy& candidate : candidates) {
            std::optional<std::vector<std::optional<double>>> with =
                judge.ratiosWith(options, candidate);
            if (!with || !plausibleRatios(*with, greatest)) continue;
            explained = candidate;
            const std::string span = ratioSpan(*with, above);
            explainedSpan = span;
            reading = ": with " + commandLineText(candidate) +
                      (span.empty() ? " the ratios are plausible"
                                    : (above.size() == 1 ? " it is " : " they are ") + span);
            break;
        }
        if (!explained && !options.circlePrefixes.empty()) {
            CommandLine rectangles = options;
            rectangles.circlePrefixes.clear();
            if (plausibleRatios(judge.ratiosOf(rectangles), greatest)) {
                readAsCircles = true;
                reading =
                    ": read as circles from their names (--circles), whose numbers are "
                    "not diameters; without --circles the ratios are plausible";
            }
        }
        if (reading.empty()) {
            reading =
                ": no reading the program knows explains it; check the sections' "
                "dimensions and the values' unit";
        }
        if (explained) {
            plain += ": the sizes or the values\u2019 unit are likely read wrongly. \u201C" +
                     remedyButton(*explained).text + "\u201D gives plausible percentages" +
                     (explainedSpan.empty() ? "" : " (" + explainedSpan + ")") + ".";
        } else if (readAsCircles) {
            plain +=
                ": the sections read as circles are likely not circles; read as they are "
                "named otherwise, the percentages are plausible.";
        } else {
            plain +=
                ". No reading the program knows explains it: check the sections\u2019 "
                "sizes and the values\u2019 unit.";
        }
        Notice warning{Notice::Kind::Warning, text + reading, explained};
        warning.plain = plain;
        warnings.push_back(warning);
    }

    // A remedy that would make plausible ratios implausible is not offered.
    if (above.empty()) {
        for (Notice& notice : told.items) {
            if (!notice.remedy || !readsSections(*notice.remedy)) continue;
            std::optional<std::vector<std::optional<double>>> with =
                judge.ratiosWith(options, *notice.remedy);
            if (!with) continue;
            const std::vector<std::int32_t> worse = groupsAbove(*with, greatest);
            if (worse.empty()) continue;
            notice.text +=
                " (not offered: it would give " + namedGroups(groups, *with, worse) + ")";
            notice.remedy.reset();
        }
    }
    return warnings;
}

}  // namespace cs
