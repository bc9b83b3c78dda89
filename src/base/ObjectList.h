#pragma once
// An ordered growable list that forgives bad indices on reads and replacements. Equality is the
// element type's own: texts compare by value, shared pointers by identity. Not synchronised.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Checked.h"

template <class T>
class ObjectList {
public:
    ObjectList() = default;
    // The label names the list's purpose for the reader of the code; it is not kept.
    explicit ObjectList(std::string_view /*label*/) {}

    void add(T value) { items.push_back(std::move(value)); }
    bool contains(const T& value) const { return indexOf(value) >= 0; }
    int32_t size() const { return static_cast<int32_t>(items.size()); }

    // The element, or an empty value when index is outside 0..size-1.
    T get(int32_t index) const {
        if (!inRange(index)) return T{};
        return items[static_cast<size_t>(index)];
    }
    // The element in place, for a look that need not hold it (nothing may change the list while
    // the reference is used), or an empty value when index is outside 0..size-1.
    const T& peek(int32_t index) const {
        static const T empty{};
        return inRange(index) ? items[static_cast<size_t>(index)] : empty;
    }
    void set(int32_t index, T value) {
        if (inRange(index)) items[static_cast<size_t>(index)] = std::move(value);
    }
    void setAt(T value, int32_t index) { set(index, std::move(value)); }

    // Inserts before index; index == size appends. Any other index is a caller error.
    void insert(T value, int32_t index) {
        if (index < 0 || index > size()) throw CheckError("ObjectList.insert index out of range");
        items.insert(items.begin() + index, std::move(value));
    }
    int32_t indexOf(const T& value) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == value) return static_cast<int32_t>(i);
        return -1;
    }
    void removeAt(int32_t index) {
        if (inRange(index)) items.erase(items.begin() + index);
    }
    void remove(const T& value) { removeAt(indexOf(value)); }
    void clear() { items.clear(); }

    const T& first() const {
        if (items.empty()) throw CheckError("ObjectList.first of an empty list");
        return items.front();
    }
    const T& last() const {
        if (items.empty()) throw CheckError("ObjectList.last of an empty list");
        return items.back();
    }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    bool inRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < items.size(); }

    std::vector<T> items;
};
