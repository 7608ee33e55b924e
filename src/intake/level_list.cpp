#include "intake/level_list.h"

#include "base/failure.h"

namespace cs {

LevelList buildLevelList(const ElementTable& elements, const RunLimits& limits) {
    LevelList levels;
    std::int32_t latest = 0;
    for (std::int32_t i = elements.count; i >= 1; --i) {
        const Text& key = elements.slots[static_cast<size_t>(i)].levelKey;
        if (key == levels.slots[static_cast<size_t>(latest)]) continue;
        latest = addInRange(latest, 1, limits.values);
        if (latest > limits.levels) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "the level list holds " + std::to_string(limits.levels) +
                              " storeys; storey \"" + textToUtf8(key) + "\" of element " +
                              std::to_string(i) + " would be one more")
                .ofLimit();
        }
        levels.slots.push_back(key);
    }
    levels.count = latest;
    return levels;
}

}  // namespace cs
