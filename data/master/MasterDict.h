#pragma once
// The dictionaries that shaped master tables are kept in: keyed lookup with
// enumeration in insertion (table) order. Add refuses a key already present.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class MasterDict {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }

    // Throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (!index_.emplace(key, entries_.size()).second)
            throw std::invalid_argument("an item with the same key has already been added: " + KeyText(key));
        entries_.emplace_back(key, std::move(value));
    }
    // The value under the key, added (value-initialised) when absent.
    V& GetOrAdd(const K& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return entries_[it->second].second;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Throws std::out_of_range naming the key when absent.
    const V& at(const K& key) const {
        const V* v = Find(key);
        if (!v) throw std::out_of_range("key not found: " + KeyText(key));
        return *v;
    }
    const V& operator[](const K& key) const { return at(key); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else {
            return std::to_string(key);
        }
    }
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};
