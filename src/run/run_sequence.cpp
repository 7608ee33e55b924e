#include "run/run_sequence.h"

#include "base/failure.h"
#include "grouping/ordering.h"
#include "intake/element_reader.h"
#include "intake/level_list.h"
#include "output/summary_writer.h"
#include "run/table_sheet_hint.h"

namespace cs {
namespace {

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

SummaryOptions summaryOptions(const CommandLine& options) {
    SummaryOptions summary;
    summary.dimensionsAnywhere = options.dimensionsAnywhere;
    if (options.limits)
        summary.limits = ReinforcementLimits{options.limits->min, options.limits->max};
    return summary;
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
    std::optional<std::string> tableHint;
    bool lookedForTable = false;
    auto lookForTable = [&] {
        if (options.sheet || lookedForTable) return;
        lookedForTable = true;
        tableHint = designTableHint(*host);
    };
    try {
        takeInputSheet(*host, options);
        lookForTable();
        UsedRange range = host->usedRange();
        if (range.rowCount > 32767) {
            throw Failure(ErrorNumber::Overflow, host->cellPlace(1, 1) + ": the used range has " +
                                                     std::to_string(range.rowCount) +
                                                     " rows, more than 32767");
        }
        int16 rowCount = static_cast<int16>(range.rowCount);

        ElementTable elements = readElements(*host, rowCount, locale);
        LevelList levels = buildLevelList(elements);
        GroupTable groups = orderAndGroup(elements);
        writeSummary(*host, levels, groups, locale, summaryOptions(options), &told);
    } catch (const Failure& failure) {
        lookForTable();
        if (tableHint) throw failure.withHint(*tableHint);
        throw;
    }
    if (tableHint) told.hint(*tableHint);
    return RunOutcome::Summarised;
}

}  // namespace cs
