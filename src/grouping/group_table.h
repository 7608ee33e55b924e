#pragma once

#include <array>
#include <vector>

#include "base/int16.h"
#include "base/text.h"

namespace cs {

inline constexpr int16 kGroupCapacity = 3333;
inline constexpr int16 kMemberCapacity = 30;

// The elements of one column label: members in the order of the sorted element table.
struct GroupRecord {
    Text label;
    std::array<Text, kMemberCapacity + 1> memberLevelKeys{};  // slots 1..member count
    Text section;  // the section of the group's last member
    // Slot 0 holds the member count; slots 1..member count the members' element values.
    std::array<int16, kMemberCapacity + 1> memberValues{};
    int16 critical = 0;  // the largest member value

    int16 memberCount() const { return memberValues[0]; }
};

// Slots 1..count hold the groups; slot 0 exists and is never used.
struct GroupTable {
    std::vector<GroupRecord> slots = std::vector<GroupRecord>(1);
    int16 count = 0;
};

}  // namespace cs
