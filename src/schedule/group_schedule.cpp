#include "schedule/group_schedule.h"

#include <algorithm>
#include <exception>
#include <future>
#include <thread>
#include <vector>

#include "base/aside.h"
#include "schedule/label_demands.h"
#include "schedule/schedule_computation.h"

namespace cs {
namespace {

// From how many groups the schedule is computed in parts: a few hundred take about a
// millisecond, less than starting a thread is worth.
constexpr std::int32_t kGroupsInParts = 256;
// At most this many parts: each label is a few microseconds, and the summary is written on
// the main thread beside them.
constexpr unsigned kMostParts = 4;

// Groups `first` to `last` into their labels of `schedule` (group w into label w - 1), one
// demand at a time.
void computeGroups(const LevelList& levels, const GroupTable& groups, const ElementTable& elements,
                   const SummaryOptions& summary, const ScheduleFieldUnits& fieldUnits,
                   const ScheduleRules& rules, std::int32_t first, std::int32_t last,
                   ColumnSchedule& schedule) {
    LabelDemandBuilder builder(levels, elements, summary, fieldUnits);
    LabelDemand demand;
    for (std::int32_t w = first; w <= last; ++w) {
        builder.build(groups.slots[static_cast<std::size_t>(w)], demand);
        schedule.labels[static_cast<std::size_t>(w) - 1] = computeLabelSchedule(demand, rules);
    }
}

}  // namespace

ColumnSchedule computeGroupSchedule(const LevelList& levels, const GroupTable& groups,
                                    const ElementTable& elements, const SummaryOptions& summary,
                                    const ScheduleFieldUnits& fieldUnits,
                                    const ScheduleRules& rules) {
    ColumnSchedule schedule;
    schedule.rules = rules;
    const std::int32_t count = std::max(groups.count, 0);
    schedule.labels.resize(static_cast<std::size_t>(count));
    const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
    const std::int32_t parts =
        count < kGroupsInParts ? 1 : static_cast<std::int32_t>(std::min(processors, kMostParts));
    // Each label needs nothing of another's: each part into its own labels. The parts after the
    // first on threads of their own, the first here; a failure of an earlier part is thrown
    // before one of a later, as one after the other would.
    auto lastOf = [count, parts](std::int32_t part) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(count) * (part + 1) / parts);
    };
    std::vector<std::future<void>> later;
    for (std::int32_t part = 1; part < parts; ++part) {
        const std::int32_t first = lastOf(part - 1) + 1, last = lastOf(part);
        later.push_back(startAside([&, first, last] {
            computeGroups(levels, groups, elements, summary, fieldUnits, rules, first, last,
                          schedule);
        }));
    }
    std::exception_ptr failure;
    try {
        computeGroups(levels, groups, elements, summary, fieldUnits, rules, 1, lastOf(0), schedule);
    } catch (...) {
        failure = std::current_exception();
    }
    for (std::future<void>& part : later) {
        try {
            part.get();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
    return schedule;
}

}  // namespace cs
