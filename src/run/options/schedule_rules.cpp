/*
 * Copies the run's options and the design code into the rules for scheduling columns, then checks
 * that the bar list can meet the least bar size. The check comes last because effectiveLeastBarMm
 * reads the filled rules.
 */
#include "run/options/schedule_rules.h"

#include "base/failure.h"
#include "base/plain_number.h"

namespace cs {

ScheduleRules scheduleRules(const CommandLine& options, DesignCode code) {
    ScheduleRules rules;
    rules.code = code;
    // `options.bars` is dereferenced unchecked, so it must hold a bar list before this call.
    rules.bars = *options.bars;
    rules.detailing = Detailing{options.coverMm, options.tieMm};
    rules.aggregateMm = options.aggregateMm;
    rules.officeMaxSpacingMm = options.maxSpacingMm;
    rules.lapMultiple = options.lapMultiple;
    rules.leastBarMm = options.leastBarMm;

    // 0: no least bar (ACI 318, or no code).
    const double least = effectiveLeastBarMm(rules);
    if (!(least > 0)) return rules;
    // One size at or above the least is enough: with a least of 12, sizes 10 and 12 pass, while 8
    // and 10 fall through to the failure.
    for (const BarSize& size : rules.bars.sizes) {
        if (size.diameterMm >= least) return rules;
    }
    const std::string whose =
        options.leastBarMm ? std::string("--least-bar") : codeTitle(code) + "'s least bar";
    throw Failure(ErrorNumber::TypeMismatch, "option --bars " + barSizesText(rules.bars) +
                                                 " has no bar of " + millimetreText(least) +
                                                 " or more (" + whose +
                                                 "), so no column can be scheduled")
        .withHint("--bars with a size of " + millimetreText(least) + " or more, such as " +
                  (rules.bars.system == BarSystem::US ? std::string("#4,#5,#6,#8")
                                                      : std::string("12,16,20,25,32")));
}

}  // namespace cs
