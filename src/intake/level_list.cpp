#include "intake/level_list.h"

#include <map>
#include <set>
#include <unordered_map>

#include "base/failure.h"
#include "intake/cell_conversion.h"

namespace cs {
namespace {

// A key and the element where it is taken from.
struct KeyAt {
    const Text* key;
    std::int32_t element;
};

// The storeys in building order from the top, as a table listed storey by storey reads them: the
// merge of every label's run (its consecutive elements) as a partial order, each run saying
// that its storeys stand in its order. Storeys the runs leave unordered keep the order in which
// they first appear, so a podium label first, a tower label first and the table listed storey
// by storey give the same order. Runs that contradict each other are told once in `conflict`,
// naming two storeys, and the storey that appears first is taken first.
std::vector<KeyAt> buildingOrder(const ElementTable& elements, std::string* conflict) {
    std::vector<KeyAt> nodes;
    std::unordered_map<Text, std::size_t> index;
    for (std::int32_t i = 1; i <= elements.count; ++i) {
        const Text& key = elements.slots[static_cast<size_t>(i)].levelKey;
        if (index.emplace(key, nodes.size()).second) nodes.push_back({&key, i});
    }
    // above[n]: the storeys some run has directly above storey n, and the label that says so.
    std::vector<std::map<std::size_t, const Text*>> above(nodes.size());
    std::vector<std::set<std::size_t>> below(nodes.size());
    std::int32_t start = 1;
    while (start <= elements.count) {
        const Text& label = elements.slots[static_cast<size_t>(start)].label;
        std::int32_t end = start;
        while (end + 1 <= elements.count &&
               elements.slots[static_cast<size_t>(end + 1)].label == label) {
            ++end;
        }
        std::set<std::size_t> inRun;
        std::size_t previous = nodes.size();
        for (std::int32_t i = start; i <= end; ++i) {
            const std::size_t n = index.at(elements.slots[static_cast<size_t>(i)].levelKey);
            if (!inRun.insert(n).second) continue;
            if (previous != nodes.size()) {
                above[n].emplace(previous, &label);
                below[previous].insert(n);
            }
            previous = n;
        }
        start = end + 1;
    }
    std::vector<std::size_t> waiting(nodes.size());
    std::set<std::size_t> ready;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        waiting[n] = above[n].size();
        if (waiting[n] == 0) ready.insert(n);
    }
    std::vector<bool> placed(nodes.size());
    std::vector<KeyAt> order;
    while (order.size() < nodes.size()) {
        std::size_t next = 0;
        if (!ready.empty()) {
            next = *ready.begin();
            ready.erase(ready.begin());
        } else {
            // Every storey left has one above it: the runs go round. The first to appear goes
            // first, and the pair that says otherwise is told.
            while (placed[next]) ++next;
            for (const auto& [higher, label] : above[next]) {
                if (placed[higher]) continue;
                if (conflict != nullptr && conflict->empty()) {
                    *conflict = "label " + quotedOnOneLine(*label) + " lists storey " +
                                quotedOnOneLine(*nodes[higher].key) + " above storey " +
                                quotedOnOneLine(*nodes[next].key) +
                                ", which other labels list the other way: the columns follow "
                                "the order in which the storeys first appear";
                }
                break;
            }
        }
        placed[next] = true;
        order.push_back(nodes[next]);
        for (std::size_t lower : below[next]) {
            if (!placed[lower] && --waiting[lower] == 0) ready.insert(lower);
        }
    }
    return order;
}

// The entries the list would have without a capacity.
std::int32_t uncappedCount(const ElementTable& elements, const RunLimits& limits,
                           StoreyColumns columns) {
    RunLimits uncapped = limits;
    uncapped.levels = INT32_MAX;
    return buildLevelList(elements, uncapped, columns).count;
}

Failure oneEntryTooMany(const ElementTable& elements, const RunLimits& limits,
                        StoreyColumns columns, const KeyAt& at) {
    const Failure full(ErrorNumber::SubscriptOutOfRange,
                       "the level list holds " + std::to_string(limits.levels) +
                           " storeys; storey \"" + textToUtf8(*at.key) + "\" of element " +
                           std::to_string(at.element) + " would be one more");
    if (columns == StoreyColumns::Distinct) return full.ofLimit();
    const std::int32_t distinct = uncappedCount(elements, limits, StoreyColumns::Distinct);
    const std::string comeBack =
        "storeys come back after other storeys, as in a table sorted by label: --storeys "
        "distinct gives each of the " +
        std::to_string(distinct) + " storeys one column";
    const Remedy remedy{"storeys", "distinct"};
    if (distinct <= limits.levels) return full.withHint(comeBack, remedy);
    // Too many storeys whatever their order: a wider capacity, and the option only where the
    // storeys come back too.
    if (uncappedCount(elements, limits, StoreyColumns::PerRun) == distinct) return full.ofLimit();
    const bool wider = limits.levels < RunLimits::wide().levels;
    return full.ofLimit().withHint(comeBack + ", which passes " + std::to_string(limits.levels) +
                                       " too" + (wider ? ": use it with --wide-limits" : ""),
                                   remedy);
}

}  // namespace

LevelList buildLevelList(const ElementTable& elements, const RunLimits& limits,
                         StoreyColumns columns, std::string* conflict) {
    LevelList levels;
    std::int32_t latest = 0;
    auto take = [&](const KeyAt& at) {
        if (*at.key == levels.slots[static_cast<size_t>(latest)]) return;
        latest = addInRange(latest, 1, limits.values);
        if (latest > limits.levels) throw oneEntryTooMany(elements, limits, columns, at);
        levels.slots.push_back(*at.key);
    };
    if (columns == StoreyColumns::Distinct) {
        // The keys are distinct, so the comparison only ever leaves out an empty key that
        // stands at the bottom, as a run of empty keys at the end of the table is left out.
        const std::vector<KeyAt> order = buildingOrder(elements, conflict);
        for (auto at = order.rbegin(); at != order.rend(); ++at) take(*at);
    } else {
        for (std::int32_t i = elements.count; i >= 1; --i)
            take({&elements.slots[static_cast<size_t>(i)].levelKey, i});
    }
    levels.count = latest;
    return levels;
}

}  // namespace cs
