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

// Opens a group from its first member, the element at `slot`.
GroupRecord openGroup(const ElementRecord& element, std::int32_t slot) {
    GroupRecord group;
    group.firstElement = slot;
    group.label = element.label;
    group.section = element.section;
    group.memberLevelKeys[1] = element.levelKey;
    group.memberValues[1] = element.value;
    group.memberOverstressed[1] = element.overstressed;
    group.memberExactValues[1] = element.exactValue;
    return group;
}

}  // namespace

GroupTable orderAndGroup(ElementTable& elements, const RunLimits& limits,
                         const GroupingOptions& options) {
    const bool byExactValue = options.byExactValue;
    const bool splitSections = options.splitSections;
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
    // The details (read with --bars) follow their elements, so that each member's own section
    // and detail stay its element's (GroupRecord::firstElement); without them no member has any.
    if (elements.details.size() == elements.slots.size())
        elements.details = permuted(std::move(elements.details), order);

    GroupTable groups;
    if (elements.count == 0) return groups;

    GroupRecord open = openGroup(elements.slots[1], 1);
    std::int32_t members = 1;
    std::int32_t critical = elements.slots[1].value;
    double exactCritical = elements.slots[1].exactValue;
    bool overstressed = elements.slots[1].overstressed;
    std::int32_t groupNumber = 1;
    auto close = [&]() {
        open.memberValues[0] = members;
        open.critical = critical;
        open.exactCritical = exactCritical;
        open.overstressed = overstressed;
        groups.slots.push_back(std::move(open));
    };
    for (std::int32_t i = 2; i <= elements.count; i = addInRange(i, 1, limits.values)) {
        const ElementRecord& element = elements.slots[static_cast<size_t>(i)];
        if (element.label != open.label || (splitSections && element.section != open.section)) {
            close();
            groupNumber = addInRange(groupNumber, 1, limits.values);
            if (groupNumber > limits.groups) {
                throw Failure(ErrorNumber::SubscriptOutOfRange,
                              "the group table holds " + std::to_string(limits.groups) +
                                  " column labels; label \"" + textToUtf8(element.label) +
                                  "\" would be one more")
                    .ofLimit();
            }
            open = openGroup(element, i);
            members = 1;
            critical = element.value;
            exactCritical = element.exactValue;
            overstressed = element.overstressed;
            continue;
        }
        members = addInRange(members, 1, limits.values);
        if (members > limits.members) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "a group holds " + std::to_string(limits.members) + " members; label \"" +
                              textToUtf8(element.label) + "\" has more")
                .ofLimit();
        }
        const auto slot = static_cast<size_t>(members);
        if (slot >= open.memberValues.size()) {
            // Past the slots a group starts with: only a wider capacity comes here.
            const std::size_t grown = open.memberValues.size() * 2;
            open.memberLevelKeys.resize(grown);
            open.memberValues.resize(grown);
            open.memberOverstressed.resize(grown);
            open.memberExactValues.resize(grown);
        }
        if (element.section != open.section) open.earlierSections.push_back(open.section);
        open.section = element.section;
        open.memberLevelKeys[slot] = element.levelKey;
        open.memberValues[slot] = element.value;
        open.memberOverstressed[slot] = element.overstressed;
        open.memberExactValues[slot] = element.exactValue;
        if (element.value > critical) critical = element.value;
        if (element.exactValue > exactCritical) exactCritical = element.exactValue;
        if (element.overstressed) overstressed = true;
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
        // O/S stands above every number: the overstressed groups come last, among themselves
        // in the order they stand, which is label order.
        std::stable_sort(runStart, runEnd, [&](std::size_t a, std::size_t b) {
            const GroupRecord& x = groups.slots[a];
            const GroupRecord& y = groups.slots[b];
            if (x.overstressed || y.overstressed) return !x.overstressed && y.overstressed;
            if (byExactValue) return x.exactCritical < y.exactCritical;
            return x.critical < y.critical;
        });
        runStart = runEnd;
    }
    groups.slots = permuted(std::move(groups.slots), groupOrder);
    return groups;
}

}  // namespace cs
