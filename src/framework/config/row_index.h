#pragma once
// Lookup maps that point at rows kept in arrays of the same configuration object.

#include <unordered_map>

// The rows of a table by key, built by the table's Init. It points into the table's own arrays, so a copy of
// a table starts with an empty index (run its Init again) instead of pointers into the original; a move keeps
// it, as the arrays move their storage along.
template <typename K, typename T>
class RowIndex : public std::unordered_map<K, T*> {
    using Base = std::unordered_map<K, T*>;

public:
    RowIndex() = default;
    RowIndex(const RowIndex&) : Base() {}
    RowIndex& operator=(const RowIndex&) {
        Base::clear();
        return *this;
    }
    RowIndex(RowIndex&&) noexcept = default;
    RowIndex& operator=(RowIndex&&) noexcept = default;

    // The row under `key`, or null.
    T* Find(const K& key) const {
        auto it = Base::find(key);
        return it == Base::end() ? nullptr : it->second;
    }
};
