#include "run/run_sequence.h"

#include "base/failure.h"
#include "grouping/ordering.h"
#include "intake/element_reader.h"
#include "intake/layout_checks.h"
#include "intake/level_list.h"
#include "output/summary_writer.h"

namespace cs {

RunOutcome runSequence(const std::function<std::string()>& chooseWorkbook,
                       const std::function<std::unique_ptr<Host>()>& startHost,
                       const NumberLocale& locale, const CommandLine& options, Notices* notices) {
    Notices discarded;
    Notices& told = notices != nullptr ? *notices : discarded;
    std::string path = chooseWorkbook();
    if (path.empty()) return RunOutcome::Cancelled;

    std::unique_ptr<Host> host = startHost();
    host->openWorkbook(path);
    host->takeFirstWorksheet();
    UsedRange range = host->usedRange();
    if (range.rowCount > 32767) {
        throw Failure(ErrorNumber::Overflow, host->cellPlace(1, 1) + ": the used range has " +
                                                 std::to_string(range.rowCount) +
                                                 " rows, more than 32767");
    }
    int16 rowCount = static_cast<int16>(range.rowCount);

    TableReading reading;
    reading.fieldsByName = options.fieldsByName;
    if (options.fieldsByName) reading.columns = findFieldColumns(*host, range.columnCount);
    // Said before anything is read, so that they stand beside any failure of the reading.
    for (const std::string& warning :
         checkLayout(*host, range.rowCount, range.columnCount, reading, locale)) {
        if (options.strict) throw Failure(ErrorNumber::TypeMismatch, warning);
        told.warning(warning);
    }

    ElementTable elements = readElements(*host, rowCount, locale, reading.columns);
    LevelList levels = buildLevelList(elements);
    GroupTable groups = orderAndGroup(elements);
    writeSummary(*host, levels, groups, locale);
    return RunOutcome::Summarised;
}

}  // namespace cs
