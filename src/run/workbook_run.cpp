#include "run/workbook_run.h"

#include <memory>
#include <new>

#include "run/host/file_host.h"
#include "run/run_sequence.h"

namespace cs {

ComposedRun composeRun(const std::function<std::string()>& chooseWorkbook,
                       const NumberLocale& locale, const CommandLine& options) {
    ComposedRun run;
    auto choose = [&] {
        run.workbook = chooseWorkbook();
        return run.workbook;
    };
    auto startHost = [&] {
        FileHostOptions host;
        host.readColumns = keptColumnsFor(options);
        host.onShown = [&](ResultWorkbook result) { run.result = std::move(result); };
        return std::unique_ptr<Host>(new FileHost(std::move(host)));
    };
    try {
        runSequence(choose, startHost, locale, options, &run.notices);
    } catch (const Failure& failure) {
        run.result.reset();
        run.failure = failure;
    } catch (const std::bad_alloc&) {
        run.result.reset();
        run.failure = Failure(ErrorNumber::WorkbookCannotBeOpened, "out of memory");
    }
    return run;
}

}  // namespace cs
