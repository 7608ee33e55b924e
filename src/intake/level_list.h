#pragma once

#include <vector>

#include "base/int16.h"
#include "base/text.h"
#include "intake/element_table.h"

namespace cs {

inline constexpr int16 kLevelCapacity = 30;

// The summary's value columns, one per run of equal consecutive level keys, last read first.
// Slot 0 is the empty text and only starts the comparison; entries are slots 1..count.
struct LevelList {
    std::vector<Text> slots = std::vector<Text>(1);
    int16 count = 0;
};

// Walks the elements from the last to the first, adding a key whenever it differs from the
// most recently added one (only that one is compared, so a key that comes back is added again).
// A 31st entry is error 9.
LevelList buildLevelList(const ElementTable& elements);

}  // namespace cs
