#pragma once
// A hash table of keys to values whose put always replaces. Keys compare by value (texts and
// numbers in practice). Not synchronised.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class ObjectTable {
public:
    ObjectTable() = default;

    // The value, or an empty value when the key is absent.
    V get(const K& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? V{} : it->second;
    }
    void put(const K& key, V value) { entries_.insert_or_assign(key, std::move(value)); }
    void remove(const K& key) { entries_.erase(key); }
    bool containsKey(const K& key) const { return entries_.count(key) != 0; }
    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    void clear() { entries_.clear(); }

    // A snapshot of the pairs in no defined order, so the caller may remove entries while walking it.
    std::vector<std::pair<K, V>> entries() const { return {entries_.begin(), entries_.end()}; }

private:
    std::unordered_map<K, V> entries_;
};
