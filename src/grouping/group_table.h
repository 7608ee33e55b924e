#pragma once

#include <cstdint>
#include <vector>

#include "base/run_limits.h"
#include "base/text.h"
#include "intake/element_table.h"

namespace cs {

inline constexpr std::int32_t kGroupCapacity = RunLimits::standard().groups;
inline constexpr std::int32_t kMemberCapacity = RunLimits::standard().members;

// The elements of one column label: members in the order of the sorted element table. The
// member slots start as many as a group holds by default and grow for a wider capacity.
struct GroupRecord {
    Text label;
    std::vector<Text> memberLevelKeys = std::vector<Text>(kMemberCapacity + 1);  // slots 1..
    Text section;  // the section of the group's last member
    // The other sections its members stand in, in member order (so in section order, before
    // `section`); empty when all stand in one, as they do unless a section's last label is the
    // next section's first.
    std::vector<Text> earlierSections;
    // Slot 0 holds the member count; slots 1..member count the members' element values.
    std::vector<std::int32_t> memberValues = std::vector<std::int32_t>(kMemberCapacity + 1);
    // Slots 1..member count: the member is overstressed (its value is O/S).
    std::vector<bool> memberOverstressed = std::vector<bool>(kMemberCapacity + 1);
    // With --units, slots 1..member count: the members' exact values (ElementRecord::exactValue).
    std::vector<double> memberExactValues = std::vector<double>(kMemberCapacity + 1);
    std::int32_t critical = 0;  // the largest member value
    double exactCritical = 0;   // the largest exact member value (without --units too)
    bool overstressed = false;  // a member is overstressed: O/S is the critical value
    // The slot of its first member in the element table as the grouping sorted it: member m is
    // element firstElement + m - 1 (a group is a run of the sorted elements).
    std::int32_t firstElement = 0;

    std::int32_t memberCount() const { return memberValues[0]; }
};

// Slots 1..count hold the groups; slot 0 exists and is never used.
struct GroupTable {
    std::vector<GroupRecord> slots = std::vector<GroupRecord>(1);
    std::int32_t count = 0;
};

}  // namespace cs
