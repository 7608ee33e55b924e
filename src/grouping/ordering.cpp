#include "grouping/ordering.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "base/failure.h"

namespace cs {
namespace {

// The table with slots 1.. taken in `order` (slot numbers); slot 0 stays first.
template <typename Record>
std::vector<Record> permuted(std::vector<Record> slots, const std::vector<std::size_t>& order) {
    std::vector<Record> out;
    out.reserve(slots.size());
    out.push_back(std::move(slots[0]));
    for (std::size_t slot : order) out.push_back(std::move(slots[slot]));
    return out;
}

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
    // Records are sorted through their slot numbers so that each is moved once, not at every
    // merge step.
    std::vector<std::size_t> order(static_cast<std::size_t>(elements.count));
    std::iota(order.begin(), order.end(), std::size_t{1});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ElementRecord& x = elements.slots[a];
        const ElementRecord& y = elements.slots[b];
        int bySection = x.section.compare(y.section);
        if (bySection != 0) return bySection < 0;
        return x.label.compare(y.label) < 0;
    });
    elements.slots = permuted(std::move(elements.slots), order);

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
    std::vector<std::size_t> groupOrder(static_cast<std::size_t>(groups.count));
    std::iota(groupOrder.begin(), groupOrder.end(), std::size_t{1});
    auto runStart = groupOrder.begin();
    while (runStart != groupOrder.end()) {
        const Text& section = groups.slots[*runStart].section;
        auto runEnd = std::find_if(runStart, groupOrder.end(), [&](std::size_t k) {
            return groups.slots[k].section != section;
        });
        std::stable_sort(runStart, runEnd, [&](std::size_t a, std::size_t b) {
            return groups.slots[a].critical < groups.slots[b].critical;
        });
        runStart = runEnd;
    }
    groups.slots = permuted(std::move(groups.slots), groupOrder);
    return groups;
}

}  // namespace cs
