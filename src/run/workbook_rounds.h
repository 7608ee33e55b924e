#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "run/desktop_windows.h"
#include "run/host/result_saving.h"
#include "run/options/command_line.h"
#include "run/workbook_run.h"

namespace cs {

// What one workbook's rounds work with. The run's own effects come in as functions, so that
// a test can script them as it scripts the windows.
struct WorkbookRounds {
    CommandLine options;
    // How the reports name the workbook when the call has several ("tower-a.xlsx"), else empty.
    std::string name;
    // The first round's choice of workbook (the dialog, the prompt, or the path given); the
    // empty text is a cancel.
    std::function<std::string()> chooseWorkbook;
    // Whether this is a desktop run, whose user may have no terminal to read standard error
    // in; asked once the first round has chosen its workbook.
    std::function<bool()> desktopRun;
    std::function<ComposedRun(const std::function<std::string()>& choose,
                              const CommandLine& options)>
        compose;
    // Saves the result and gives its paths (result_saving.h), or throws a Failure.
    std::function<SavedResult(const ResultWorkbook& result, const std::string& input)> save;
    // Opens the saved result in its application: the empty text, or why not.
    std::function<std::string(const std::string& saved)> open;
};

// One workbook, summarised in rounds: its notices and any failure told on `err` (each line
// after "column-summary: " and the name), the saved path on `out`; in a desktop run its
// warnings are asked about before anything is saved and its failure shown after, and a remedy
// taken there summarises the same workbook again with it, remembered for later runs when
// "Always do this" was ticked. True when it did not fail (a cancel is not a failure).
bool summariseInRounds(WorkbookRounds rounds, DesktopWindows& windows, std::ostream& out,
                       std::ostream& err);

}  // namespace cs
