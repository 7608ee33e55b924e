#include "grouping/ordering.h"

#include <algorithm>

#include "base/failure.h"

namespace cs {
namespace {

// Opens a group from its first member.
GroupRecord openGroup(const ElementRecord& element) {
    GroupRecord group;
    group.label = element.label;
    group.section = element.section;
    group.memberLevelKeys[1] = element.levelKey;
    group.memberValues[1] = element.value;
    return group;
}

}  // namespace

GroupTable orderAndGroup(ElementTable& elements) {
    // Repeated exchange sweeps over adjacent records, which swap only strictly misordered
    // pairs, end in the stable order: a stable sort reaches the same order without their
    // quadratic cost. Sorting by label and then by section is one stable sort by both keys.
    auto first = elements.slots.begin() + 1;
    auto last = elements.slots.begin() + 1 + elements.count;
    std::stable_sort(first, last, [](const ElementRecord& a, const ElementRecord& b) {
        if (a.section != b.section) return a.section < b.section;
        return a.label < b.label;
    });

    GroupTable groups;
    if (elements.count == 0) return groups;

    GroupRecord open = openGroup(elements.slots[1]);
    int16 members = 1;
    int16 critical = elements.slots[1].value;
    int16 groupNumber = 1;
    auto close = [&]() {
        open.memberValues[0] = members;
        open.critical = critical;
        groups.slots.push_back(std::move(open));
    };
    for (int16 i = 2; i <= elements.count; i = add16(i, 1)) {
        const ElementRecord& element = elements.slots[static_cast<size_t>(i)];
        if (element.label != open.label) {
            close();
            groupNumber = add16(groupNumber, 1);
            if (groupNumber > kGroupCapacity) {
                throw Failure(ErrorNumber::SubscriptOutOfRange,
                              "the group table holds " + std::to_string(kGroupCapacity) +
                                  " column labels; label \"" + textToUtf8(element.label) +
                                  "\" would be one more");
            }
            open = openGroup(element);
            members = 1;
            critical = element.value;
            continue;
        }
        members = add16(members, 1);
        if (members > kMemberCapacity) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "a group holds " + std::to_string(kMemberCapacity) +
                              " members; label \"" + textToUtf8(element.label) + "\" has more");
        }
        open.section = element.section;
        open.memberLevelKeys[static_cast<size_t>(members)] = element.levelKey;
        open.memberValues[static_cast<size_t>(members)] = element.value;
        if (element.value > critical) critical = element.value;
    }
    close();
    groups.count = groupNumber;

    // Group sections follow the element order, so each section's groups stand together;
    // the exchange sweeps only ever swap within such a run.
    auto runStart = groups.slots.begin() + 1;
    auto end = groups.slots.end();
    while (runStart != end) {
        auto runEnd = std::find_if(
            runStart, end, [&](const GroupRecord& g) { return g.section != runStart->section; });
        std::stable_sort(runStart, runEnd, [](const GroupRecord& a, const GroupRecord& b) {
            return a.critical < b.critical;
        });
        runStart = runEnd;
    }
    return groups;
}

}  // namespace cs
