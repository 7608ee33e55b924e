#include "run/run_sequence.h"

#include "base/failure.h"
#include "grouping/mixed_sections.h"
#include "grouping/ordering.h"
#include "intake/element_reader.h"
#include "intake/layout_checks.h"
#include "intake/level_list.h"
#include "intake/section_tables.h"
#include "intake/units.h"
#include "output/schedule_writer.h"
#include "output/summary_writer.h"
#include "run/table_sheet_hint.h"

namespace cs {
namespace {

// The hint after a failure that --wide-limits would have lifted.
constexpr const char* kWideLimitsHint =
    "--wide-limits takes values, counts and rows in 32 bits, up to 1000 storeys and 1000 "
    "members a group, and as many elements and groups as the sheet's rows hold";

// How many overstressed labels the remark names before it only counts the rest.
constexpr std::size_t kNamedOverstressed = 20;

// The remark that names the overstressed groups, in summary order; empty when there are none.
std::string overstressedRemark(const GroupTable& groups) {
    std::vector<std::string> labels;
    for (std::int32_t k = 1; k <= groups.count; ++k) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(k)];
        if (group.overstressed) labels.push_back("\"" + textToUtf8(group.label) + "\"");
    }
    if (labels.empty()) return std::string();
    std::string remark = std::to_string(labels.size()) +
                         (labels.size() == 1 ? " column is" : " columns are") +
                         " overstressed (O/S), each last in its section: ";
    for (std::size_t i = 0; i < labels.size() && i < kNamedOverstressed; ++i)
        remark += (i == 0 ? "" : ", ") + labels[i];
    if (labels.size() > kNamedOverstressed)
        remark += " and " + std::to_string(labels.size() - kNamedOverstressed) + " more";
    return remark;
}

// --sheet, or sheet 1.
void takeInputSheet(Host& host, const CommandLine& options) {
    if (!options.sheet) {
        host.takeFirstWorksheet();
        return;
    }
    ChosenSheet chosen;
    chosen.number = options.sheet->number;
    const std::string& given =
        options.sheet->number >= 1 ? std::to_string(options.sheet->number) : options.sheet->name;
    // A name that is not UTF-8 names no sheet; U+FFFD in its place keeps the report readable.
    if (!utf8ToText(given, chosen.name)) chosen.name = Text(1, u'\uFFFD');
    host.takeWorksheet(chosen);
}

// --units: the unit that row 3 gives the value column (mm² when it gives none it knows), and
// the sections' unit that --section-unit gives or that goes with it.
SummaryUnits summaryUnits(const CellValue& valueUnit, const CommandLine& options) {
    SummaryUnits units;
    units.values = areaUnitOf(valueUnit).value_or(AreaUnit::SquareMillimetre);
    units.sections = options.sectionUnit.value_or(defaultSectionUnit(units.values));
    return units;
}

SummaryOptions summaryOptions(const CommandLine& options, const RunLimits& limits) {
    SummaryOptions summary;
    summary.dimensionsAnywhere = options.dimensionsAnywhere;
    if (options.limits) {
        summary.limits = ReinforcementLimits{options.limits->min, options.limits->max};
    } else if (options.code != DesignCode::None) {
        // --code without --limits: the fills follow the code's ratio limits.
        const CodeLimits code = codeLimits(options.code);
        summary.limits = ReinforcementLimits{*code.minPercent, *code.maxPercent};
    }
    summary.range = limits.values;
    summary.pageHeader = options.bars.has_value();
    summary.show = !options.bars;
    for (const std::string& prefix : options.circlePrefixes) {
        Text text;
        if (utf8ToText(prefix, text)) summary.circlePrefixes.push_back(text);
    }
    return summary;
}

// The schedule reads its sections and values as the summary beside it does.
ScheduleOptions scheduleOptions(const CommandLine& options, const SummaryOptions& summary) {
    ScheduleOptions schedule;
    schedule.bars = *options.bars;
    schedule.code = options.code;
    schedule.detailing = Detailing{options.coverMm, options.tieMm};
    schedule.summary = summary;
    return schedule;
}

// Takes the warnings among `found` into `told`, or under --strict fails on the first; the rest
// (remarks about the summary, which follow it) are given back.
std::vector<Notice> tell(std::vector<Notice> found, const CommandLine& options, Notices& told) {
    std::vector<Notice> rest;
    for (Notice& notice : found) {
        if (notice.kind != Notice::Kind::Warning) {
            rest.push_back(std::move(notice));
            continue;
        }
        if (options.strict) {
            // The warning's remedy stays on offer in a desktop run's failure window.
            Failure failure(ErrorNumber::TypeMismatch, notice.text);
            if (notice.remedy) failure = failure.withRemedy(*notice.remedy);
            throw failure;
        }
        told.items.push_back(std::move(notice));
    }
    return rest;
}

// The stages from the input sheet's used range to the shown summary.
void summarise(Host& host, const NumberLocale& locale, const CommandLine& options, Notices& told) {
    UsedRange range = host.usedRange();
    TableReading reading;
    reading.fieldsByName = options.fieldsByName;
    reading.overstressed = options.overstressed;
    if (options.distinctStoreys) reading.storeys = StoreyColumns::Distinct;
    reading.exactValues = options.units;
    if (options.wideLimits) reading.limits = RunLimits::wide();
    if (range.rowCount > reading.limits.values.max) {
        throw Failure(ErrorNumber::Overflow, host.cellPlace(1, 1) + ": the used range has " +
                                                 std::to_string(range.rowCount) +
                                                 " rows, more than " +
                                                 std::to_string(reading.limits.values.max))
            .ofLimit();
    }

    if (options.fieldsByName) reading.columns = findFieldColumns(host, range.columnCount);
    if (options.sectionUnit && !options.units) {
        told.hint("--section-unit " + unitName(*options.sectionUnit) +
                      " takes effect only with --units, which reads the values in their unit",
                  Remedy{"units", ""});
    }
    // Row 3 of the value column: the values' unit, which the checks and --units both read.
    const CellValue valueUnit = host.readCell(kUnitRow, reading.columns.value);
    // Said before anything is read, so that they stand beside any failure of the reading.
    std::vector<Notice> layoutRemarks =
        tell(checkLayout(host, range.rowCount, range.columnCount, reading, valueUnit, locale),
             options, told);

    ElementTable elements = readElements(host, range.rowCount, locale, reading);
    LevelList levels = buildLevelList(elements, reading.limits, reading.storeys);
    GroupTable groups = orderAndGroup(elements, reading.limits, options.units);
    tell(mixedSectionWarnings(groups), options, told);
    SummaryOptions summary = summaryOptions(options, reading.limits);
    if (options.units) summary.units = summaryUnits(valueUnit, options);
    if (options.sectionsFromWorkbook) summary.sections = readSectionTables(host, locale);
    writeSummary(host, levels, groups, locale, summary, &told);
    if (options.bars) {
        writeSchedule(host, levels, groups, scheduleOptions(options, summary), &told);
        host.show();
    }
    for (Notice& remark : layoutRemarks) told.items.push_back(std::move(remark));
    const std::string overstressed = overstressedRemark(groups);
    if (!overstressed.empty()) told.remark(overstressed);
}

}  // namespace

RunOutcome runSequence(const std::function<std::string()>& chooseWorkbook,
                       const std::function<std::unique_ptr<Host>()>& startHost,
                       const NumberLocale& locale, const CommandLine& options, Notices* notices) {
    Notices discarded;
    Notices& told = notices != nullptr ? *notices : discarded;
    std::string path = chooseWorkbook();
    if (path.empty()) return RunOutcome::Cancelled;

    std::unique_ptr<Host> host = startHost();
    host->openWorkbook(path);
    // Reading sheet 1, the run names a later sheet that holds the column design table when sheet
    // 1 does not: after its report when it fails, as a notice when it succeeds.
    std::optional<Notice> tableHint;
    bool lookedForTable = false;
    auto lookForTable = [&] {
        if (options.sheet || lookedForTable) return;
        lookedForTable = true;
        tableHint = designTableHint(*host);
    };
    try {
        takeInputSheet(*host, options);
        lookForTable();
        summarise(*host, locale, options, told);
    } catch (const Failure& failure) {
        lookForTable();
        Failure hinted = failure;
        if (!options.wideLimits && failure.isLimit())
            hinted = hinted.withHint(kWideLimitsHint, Remedy{"wide-limits", ""});
        if (tableHint) hinted = hinted.withHint(tableHint->text, tableHint->remedy);
        throw hinted;
    }
    if (tableHint) told.items.push_back(*tableHint);
    return RunOutcome::Summarised;
}

}  // namespace cs
