#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/run_limits.h"
#include "base/text.h"
#include "intake/element_table.h"
#include "intake/table_reading.h"

namespace cs {

inline constexpr std::int32_t kLevelCapacity = RunLimits::standard().levels;

// The summary's value columns, one per run of equal consecutive level keys, last read first.
// Slot 0 is the empty text and only starts the comparison; entries are slots 1..count.
struct LevelList {
    std::vector<Text> slots = std::vector<Text>(1);
    std::int32_t count = 0;
};

// Walks the elements from the last to the first, adding a key whenever it differs from the
// most recently added one (only that one is compared, so a key that comes back is added again).
// With StoreyColumns::Distinct it walks the distinct keys instead in building order, from the
// bottom up: the merge of each label's run of storeys (a storey first seen stands just above
// the known storey that follows it in its run), the list a table listed storey by storey would
// give, whatever the table's order; runs that contradict each other are told in `conflict`
// (the first pair of storeys found), when it is given.
// An entry past the limits' capacity (the 31st by default) is error 9. It is a limit
// (Failure::isLimit) unless the distinct keys would fit, when the table's order, not its
// storeys, is at fault and the hint names --storeys distinct.
LevelList buildLevelList(const ElementTable& elements,
                         const RunLimits& limits = RunLimits::standard(),
                         StoreyColumns columns = StoreyColumns::PerRun,
                         std::string* conflict = nullptr);

}  // namespace cs
