#include "intake/level_list.h"

#include <unordered_set>

#include "base/failure.h"

namespace cs {
namespace {

// A key and the element where it is taken from.
struct KeyAt {
    const Text* key;
    std::int32_t element;
};

// Each distinct key at its first element, in reading order.
std::vector<KeyAt> firstAppearances(const ElementTable& elements) {
    std::vector<KeyAt> firsts;
    std::unordered_set<Text> seen;
    for (std::int32_t i = 1; i <= elements.count; ++i) {
        const Text& key = elements.slots[static_cast<size_t>(i)].levelKey;
        if (seen.insert(key).second) firsts.push_back({&key, i});
    }
    return firsts;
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
                         StoreyColumns columns) {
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
        // appears last, as a run of empty keys at the end of the table is left out.
        const std::vector<KeyAt> firsts = firstAppearances(elements);
        for (auto at = firsts.rbegin(); at != firsts.rend(); ++at) take(*at);
    } else {
        for (std::int32_t i = elements.count; i >= 1; --i)
            take({&elements.slots[static_cast<size_t>(i)].levelKey, i});
    }
    levels.count = latest;
    return levels;
}

}  // namespace cs
