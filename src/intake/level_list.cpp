#include "intake/level_list.h"

#include "base/failure.h"

namespace cs {

LevelList buildLevelList(const ElementTable& elements) {
    LevelList levels;
    int16 latest = 0;
    for (int16 i = elements.count; i >= 1; i = subtract16(i, 1)) {
        const Text& key = elements.slots[static_cast<size_t>(i)].levelKey;
        if (key == levels.slots[static_cast<size_t>(latest)]) continue;
        latest = add16(latest, 1);
        if (latest > kLevelCapacity) {
            throw Failure(ErrorNumber::SubscriptOutOfRange,
                          "the level list holds " + std::to_string(kLevelCapacity) +
                              " storeys; storey \"" + textToUtf8(key) + "\" of element " +
                              std::to_string(i) + " would be one more");
        }
        levels.slots.push_back(key);
    }
    levels.count = latest;
    return levels;
}

}  // namespace cs
