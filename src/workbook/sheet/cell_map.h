#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace cs {

// What a new sheet holds at each of its places, by (row, column), absolute and 1-based: a map in
// (row, column) order, kept as one vector of entries in that order. The writers go row by row,
// so a new place is usually past the last and is appended; an earlier one is put in its place,
// moving the entries after it (a few, within the row being written). Walking it reads the
// entries one after the other, where a tree's nodes (one allocation a cell) lie all over the
// heap: a sheet of a hundred thousand cells is walked in a fraction of the time and released
// in one piece.
template <typename Value>
class CellMap {
  public:
    using key_type = std::pair<std::int32_t, std::int32_t>;
    using mapped_type = Value;
    using value_type = std::pair<key_type, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(std::size_t count) { entries_.reserve(count); }

    // The first entry at or after `key`.
    const_iterator lower_bound(const key_type& key) const {
        if (entries_.empty() || entries_.back().first < key) return entries_.end();
        return std::lower_bound(entries_.begin(), entries_.end(), key, before);
    }
    iterator lower_bound(const key_type& key) {
        if (entries_.empty() || entries_.back().first < key) return entries_.end();
        return std::lower_bound(entries_.begin(), entries_.end(), key, before);
    }
    const_iterator find(const key_type& key) const {
        const_iterator at = lower_bound(key);
        return at != entries_.end() && at->first == key ? at : entries_.end();
    }
    iterator find(const key_type& key) {
        iterator at = lower_bound(key);
        return at != entries_.end() && at->first == key ? at : entries_.end();
    }
    std::size_t count(const key_type& key) const { return find(key) != entries_.end() ? 1 : 0; }
    const Value& at(const key_type& key) const {
        const_iterator found = find(key);
        if (found == entries_.end()) throw std::out_of_range("no entry at this place");
        return found->second;
    }

    // The value at `key`, made (value-initialised) where there is none.
    Value& operator[](const key_type& key) {
        iterator at = lower_bound(key);
        if (at != entries_.end() && at->first == key) return at->second;
        return entries_.insert(at, value_type(key, Value()))->second;
    }
    // Sets the value at `key`, replacing any there.
    void insert_or_assign(const key_type& key, Value value) {
        iterator at = lower_bound(key);
        if (at != entries_.end() && at->first == key) {
            at->second = std::move(value);
        } else {
            entries_.insert(at, value_type(key, std::move(value)));
        }
    }
    // As std::map's: `hint` is where the entry is expected (end() for past the last); the entry
    // goes in its own place whatever the hint, and one already at `key` stays as it is.
    iterator emplace_hint(const_iterator hint, const key_type& key, Value value) {
        if (hint == entries_.end() && (entries_.empty() || entries_.back().first < key)) {
            entries_.emplace_back(key, std::move(value));
            return std::prev(entries_.end());
        }
        iterator at = lower_bound(key);
        if (at != entries_.end() && at->first == key) return at;
        return entries_.insert(at, value_type(key, std::move(value)));
    }
    // Removes the entry at `key`; how many were removed (0 or 1).
    std::size_t erase(const key_type& key) {
        iterator found = find(key);
        if (found == entries_.end()) return 0;
        entries_.erase(found);
        return 1;
    }

  private:
    static bool before(const value_type& entry, const key_type& key) { return entry.first < key; }

    std::vector<value_type> entries_;  // in key order, each key once
};

}  // namespace cs
