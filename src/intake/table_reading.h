#pragma once

#include "base/run_limits.h"
#include "intake/field_columns.h"

namespace cs {

// How the storeys become the summary's value columns: one per run of equal consecutive storeys,
// as the table was read, or (--storeys distinct) one per distinct storey, so that a table
// sorted by label gives what the same table listed storey by storey gives.
enum class StoreyColumns { PerRun, Distinct };

// How the run reads the input table, as the command line asks: where the fields are, what a
// value cell may hold, and the limits of the tables.
struct TableReading {
    FieldColumns columns;
    bool fieldsByName = false;  // --fields auto: row 2's names placed the columns
    bool overstressed =
        false;         // --overstressed: a value cell "O/S..." marks an overstressed station
    RunLimits limits;  // --wide-limits lifts them
    StoreyColumns storeys = StoreyColumns::PerRun;  // --storeys distinct
    // --units: each value read as the exact number it is (ElementRecord::exactValue).
    bool exactValues = false;
    // --bars: each element's height and shear reinforcement are read too, where these columns
    // (0 for none) hold them (ElementTable::details).
    bool scheduleFields = false;
    ScheduleFieldColumns scheduleColumns;
};

}  // namespace cs
