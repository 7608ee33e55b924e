#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/failure.h"
#include "base/notices.h"
#include "base/number_text.h"
#include "run/host/result_saving.h"
#include "run/options/command_line.h"

namespace cs {

// One workbook's run up to its result, which is composed but not saved: what the user is told
// can be shown, and the run abandoned or repeated with other options, before anything is
// written.
struct ComposedRun {
    std::string workbook;  // the path chosen; empty when the choice was cancelled
    Notices notices;
    std::optional<ResultWorkbook> result;  // when it was summarised
    std::optional<Failure> failure;        // when it failed
};

// Runs the run sequence on a file host with `options`, catching its failure (running out of
// memory is error 1004 too).
ComposedRun composeRun(const std::function<std::string()>& chooseWorkbook,
                       const NumberLocale& locale, const CommandLine& options);

}  // namespace cs
