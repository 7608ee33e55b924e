#pragma once

#include <string>
#include <vector>

#include "schedule/column_schedule.h"

namespace cs::test {

// Hand-built schedules for the drawing's tests, standing where computeSchedule's result will.

// The rules of the fixtures: ACI 318, bars 12 to 32 mm, cover 40, ties 10, aggregate 20, lap 50.
ScheduleRules fixtureRules();

// One storey with bars of size `barMm` (one of the rules' sizes): a rectangle b × h with
// `alongB` and `alongH` bars besides the corners, or with b = 0 a circle of diameter h with
// `alongB` bars around it; ties Ø10 @ `tieSpacing` with the legs given.
StoreyBars barsStorey(const std::string& storey, std::int32_t column, double b, double h,
                      double barMm, std::int64_t alongB, std::int64_t alongH,
                      double tieSpacing = 200, std::int64_t legsB = 2, std::int64_t legsH = 2);

// A storey of b × h where no arrangement fits, for `reason`.
StoreyBars noFitStorey(const std::string& storey, std::int32_t column, double b, double h,
                       const std::string& reason);

// A label of `storeys` (bottom first) in one stack, each storey a band of its own but where
// consecutive storeys have the same bars and ties, which share one.
LabelSchedule labelOf(const std::string& label, std::vector<StoreyBars> storeys);

// Storey names "Story1" (the bottom) to "Story<count>", in columns 4 up.
std::string storeyName(int number);

}  // namespace cs::test
