#include "run/run_sequence.h"

#include <functional>
#include <future>

#include "base/aside.h"
#include "base/failure.h"
#include "grouping/mixed_sections.h"
#include "grouping/ordering.h"
#include "intake/element_reader.h"
#include "intake/layout_checks.h"
#include "intake/level_list.h"
#include "intake/schedule_field_units.h"
#include "intake/section_tables.h"
#include "intake/table_title.h"
#include "intake/units.h"
#include "output/schedule_writer.h"
#include "output/summary_writer.h"
#include "platform/environment/local_date.h"
#include "run/host/workbook_names.h"
#include "run/options/schedule_rules.h"
#include "run/options/summary_settings.h"
#include "run/ratio_judgement.h"
#include "run/schedule_drawing.h"
#include "run/table_sheet_hint.h"
#include "schedule/group_schedule.h"
#include "schedule/schedule_computation.h"
#include "schedule/titled_design_code.h"
#include "summary/summary_computation.h"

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

// The code the run follows: --code where given; with --bars and no --code, the one the export's
// title names, said in a remark, or none with a warning. A --code other than the title's is a
// warning whose remedy is the title's. Without --bars, --code alone, as it always was.
struct RunCode {
    DesignCode code = DesignCode::None;
    std::string source;  // for the schedule's legend
};

RunCode runCode(const HostReading& host, const CommandLine& options, std::vector<Notice>& notices) {
    RunCode run{options.code, options.codeGiven ? "--code" : ""};
    if (!options.bars) return run;
    const std::string place = host.cellPlace(1, 1);
    const std::optional<DesignCode> titled = titleDesignCode(host.readCell(1, 1));
    if (!options.codeGiven) {
        if (titled) {
            run = RunCode{*titled, "named in the export's title"};
            notices.push_back({Notice::Kind::Remark,
                               "the export's title (" + place + ") names " + codeTitle(*titled) +
                                   ": the schedule and the fills follow its limits, as --code " +
                                   codeOptionName(*titled) + " would",
                               std::nullopt});
        } else {
            notices.push_back(
                {Notice::Kind::Warning,
                 "the export's title (" + place +
                     ") names no design code (ACI 318, Eurocode 2, IS 456 or BS 8110): the "
                     "schedule keeps no code's limits; --code names one",
                 std::nullopt});
        }
        return run;
    }
    if (titled && options.code != DesignCode::None && *titled != options.code) {
        notices.push_back({Notice::Kind::Warning,
                           "--code " + codeOptionName(options.code) + " follows " +
                               codeTitle(options.code) + ", but the export's title (" + place +
                               ") names " + codeTitle(*titled) + "; --code " +
                               codeOptionName(*titled) + " follows the title",
                           Remedy{"code", codeOptionName(*titled), {codeTitle(options.code)}}});
    }
    return run;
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

// The schedule computed from the groups, on a thread of its own: it reads the groups, the
// levels and the summary's options, as the summary's writer does, and writes nothing they hold.
std::future<ColumnSchedule> computeScheduleAside(const LevelList& levels, const GroupTable& groups,
                                                 const ElementTable& elements,
                                                 const SummaryOptions& summary,
                                                 const ScheduleFieldUnits& fieldUnits,
                                                 const ScheduleRules& rules) {
    return startAside([&levels, &groups, &elements, &summary, &fieldUnits, &rules] {
        return computeGroupSchedule(levels, groups, elements, summary, fieldUnits, rules);
    });
}

// The computed schedule written on its sheet, in the summary's rows. The elements' details go
// first (the schedule holds what it needed of them), the schedule once written (before the
// result is composed).
void writeComputedSchedule(Host& host, ElementTable& elements, const SummaryModel& summaryModel,
                           const ColumnSchedule& schedule, const SummaryOptions& summary,
                           const std::string& codeSource, Notices& told) {
    std::vector<ElementDetail>().swap(elements.details);
    ScheduleSheetOptions sheet;
    sheet.range = summary.range;
    sheet.codeSource = codeSource;
    writeSchedule(host, summaryModel, schedule, sheet);
    if (std::optional<std::string> remark = noFitRemark(schedule)) told.remark(*remark);
}

// The stages from the input sheet's used range to the shown summary.
void summarise(Host& host, const std::string& workbookPath, const NumberLocale& locale,
               const CommandLine& options, Notices& told) {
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
    std::vector<Notice> codeNotices;
    const RunCode code = runCode(host, options, codeNotices);
    // The code's remark before the summary's own, which follow its limits.
    for (Notice& remark : tell(std::move(codeNotices), options, told))
        told.items.push_back(std::move(remark));
    // A --bars that cannot schedule anything fails before the table is read.
    std::optional<ScheduleRules> rules;
    ScheduleFieldUnits fieldUnits;
    if (options.bars) {
        rules = scheduleRules(options, code.code);
        reading.scheduleFields = true;
        reading.scheduleColumns = findScheduleFieldColumns(host, range.columnCount);
        std::vector<Notice> unitWarnings;
        const LengthUnit sections =
            options.units ? summaryUnits(valueUnit, options).sections : LengthUnit::Millimetre;
        fieldUnits = readScheduleFieldUnits(host, reading.scheduleColumns, sections, unitWarnings);
        tell(std::move(unitWarnings), options, told);
    }

    ElementTable elements = readElements(host, range.rowCount, locale, reading);
    std::string storeyConflict;
    LevelList levels = buildLevelList(elements, reading.limits, reading.storeys, &storeyConflict);
    if (!storeyConflict.empty()) tell({{Notice::Kind::Warning, storeyConflict, {}}}, options, told);
    GroupTable groups =
        orderAndGroup(elements, reading.limits, {options.units, options.splitSections});
    tell(mixedSectionWarnings(groups), options, told);
    SummaryOptions summary = summaryOptions(options, reading.limits, code.code);
    if (options.units) summary.units = summaryUnits(valueUnit, options);
    if (options.sectionsFromWorkbook) summary.sections = readSectionTables(host, locale);
    // The workbook's section tables for the ratios' judgement, read only when it asks: tables
    // that cannot be read explain nothing.
    std::optional<SectionTable> workbookTable = summary.sections;
    auto sectionTable = [&]() -> const SectionTable& {
        if (!workbookTable) {
            try {
                workbookTable = readSectionTables(host, locale);
            } catch (const Failure&) {
                workbookTable = SectionTable{};
            }
        }
        return *workbookTable;
    };
    tell(judgeRatios(groups, options, valueUnit, sectionTable, told), options, told);
    for (const Notice& notice : told.items) {
        if (notice.kind != Notice::Kind::Warning || !notice.remedy) continue;
        if (notice.remedy->option == "units" || notice.remedy->option == "section-unit") {
            summary.unitsHint = {commandLineText(*notice.remedy) +
                                     " reads the values and the sections in their units, as the "
                                     "warning says",
                                 *notice.remedy};
        }
    }
    // The schedule is computed while the summary is computed and written; a failure of either
    // is thrown after the summary's writing, the summary's first.
    std::future<ColumnSchedule> computing;
    if (rules)
        computing = computeScheduleAside(levels, groups, elements, summary, fieldUnits, *rules);
    const SummaryModel summaryModel = computeSummary(host, levels, groups, locale, summary);
    // With --bars the printed summary has the page header, and the result is shown once the
    // schedule has followed.
    writeSummary(host, summaryModel, SummarySheetOptions{options.bars.has_value(), !options.bars});
    if (summaryModel.limitsRemark) told.remark(*summaryModel.limitsRemark);
    if (rules) {
        {
            const ColumnSchedule schedule = computing.get();
            writeComputedSchedule(host, elements, summaryModel, schedule, summary, code.source,
                                  told);
            // The drawing is made from the schedule while it is still held.
            if (options.drawing) {
                const DrawingTitle title{fileNameOf(workbookPath),
                                         textToUtf8(host.inputSheetName()), localDate()};
                addScheduleDrawing(host, schedule, title, *options.drawing, options.paper, told);
            }
        }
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
        summarise(*host, path, locale, options, told);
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
