#include "schedule/column_types.h"

#include <cstring>
#include <unordered_map>

namespace cs {
namespace {

// Appends a value's bytes, so that two keys are equal exactly when every value is.
template <typename T>
void put(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

void putText(std::string& key, const Text& text) {
    put(key, text.size());
    key.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

void putString(std::string& key, const std::string& text) {
    put(key, text.size());
    key += text;
}

// Everything the drawing shows of a label but its name. The required areas are left out: two
// labels with the same bars, ties and notes are drawn the same whatever each asked.
std::string stacksKey(const LabelSchedule& label) {
    std::string key;
    put(key, label.storeys.size());
    for (const StoreyBars& storey : label.storeys) {
        put(key, storey.status);
        putText(key, storey.storey);
        put(key, storey.column);
        putText(key, storey.section);
        put(key, storey.shape.kind);
        put(key, storey.shape.b);
        put(key, storey.shape.h);
        put(key, storey.shape.d);
        put(key, storey.arrangement.bar);
        put(key, storey.arrangement.count);
        put(key, storey.arrangement.alongB);
        put(key, storey.arrangement.alongH);
        putText(key, storey.ties.mark);
        put(key, storey.ties.diameterMm);
        put(key, storey.ties.spacingMm);
        put(key, storey.ties.legsAcrossB);
        put(key, storey.ties.legsAcrossH);
        put(key, storey.ties.circular);
        put(key, storey.ties.reducedNearBeams);
        put(key, storey.couplers);
        put(key, storey.wall);
        put(key, storey.step);
        putString(key, storey.note);
    }
    put(key, label.stacks.size());
    for (const Stack& stack : label.stacks) {
        put(key, stack.first);
        put(key, stack.last);
        put(key, stack.lapMm);
    }
    put(key, label.bands.size());
    for (const Band& band : label.bands) {
        put(key, band.first);
        put(key, band.last);
    }
    return key;
}

}  // namespace

std::vector<ColumnType> columnTypes(const ColumnSchedule& schedule) {
    std::vector<ColumnType> types;
    std::unordered_map<std::string, std::size_t> typeOfKey;
    for (std::size_t i = 0; i < schedule.labels.size(); ++i) {
        const auto [place, added] = typeOfKey.emplace(stacksKey(schedule.labels[i]), types.size());
        if (added) {
            types.push_back(ColumnType{"CT" + std::to_string(types.size() + 1), {}});
        }
        types[place->second].labels.push_back(i);
    }
    return types;
}

std::string typeLabelsText(const ColumnType& type, const ColumnSchedule& schedule) {
    std::string text;
    for (std::size_t i : type.labels) {
        if (!text.empty()) text += ", ";
        text += textToUtf8(schedule.labels[i].label);
    }
    return text;
}

}  // namespace cs
