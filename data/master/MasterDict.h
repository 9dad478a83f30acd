#pragma once
// The dictionaries that shaped master tables are kept in: keyed lookup with
// enumeration in insertion (table) order. Add refuses a key already present.
//
// The index is open addressing over entry positions: a lookup is a hash, a
// masked probe and one key comparison, with no node to chase. Screens read
// master rows in their inner loops (a gauge, a sort key per card), so the
// lookup is kept to a few nanoseconds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class K, class V>
class MasterDict {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return FindPos(key) >= 0; }

    // Throws std::invalid_argument when the key is already present.
    void Add(const K& key, V value) {
        if (FindPos(key) >= 0)
            throw std::invalid_argument("an item with the same key has already been added: " + KeyText(key));
        entries_.emplace_back(key, std::move(value));
        Indexed();
    }
    // The value under the key, added (value-initialised) when absent.
    V& GetOrAdd(const K& key) {
        const ptrdiff_t pos = FindPos(key);
        if (pos >= 0) return entries_[static_cast<size_t>(pos)].second;
        entries_.emplace_back(key, V{});
        Indexed();
        return entries_.back().second;
    }
    const V* Find(const K& key) const {
        const ptrdiff_t pos = FindPos(key);
        return pos < 0 ? nullptr : &entries_[static_cast<size_t>(pos)].second;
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
    // The library's hash of an integer is the integer itself: a multiply
    // spreads consecutive ids over the high bits the slot is taken from.
    size_t SlotOf(const K& key) const {
        const uint64_t h = static_cast<uint64_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> shift_);
    }
    ptrdiff_t FindPos(const K& key) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t s = SlotOf(key);; s = (s + 1) & mask) {
            const uint32_t at = slots_[s];
            if (at == 0) return -1;
            if (entries_[at - 1].first == key) return static_cast<ptrdiff_t>(at - 1);
        }
    }
    void Place(uint32_t pos) {
        const size_t mask = slots_.size() - 1;
        size_t s = SlotOf(entries_[pos].first);
        while (slots_[s] != 0) s = (s + 1) & mask;
        slots_[s] = pos + 1;
    }
    // Files the last entry; at half full the index doubles.
    void Indexed() {
        if (entries_.size() * 2 <= slots_.size()) {
            Place(static_cast<uint32_t>(entries_.size() - 1));
            return;
        }
        size_t bits = 3;
        while ((size_t{1} << bits) < entries_.size() * 2) ++bits;
        shift_ = 64 - static_cast<unsigned>(bits);
        slots_.assign(size_t{1} << bits, 0);
        for (uint32_t i = 0; i < entries_.size(); ++i) Place(i);
    }

    std::vector<Entry> entries_;
    // Entry positions + 1 (0 = free); a power of two, at most half full.
    std::vector<uint32_t> slots_;
    unsigned shift_ = 64;
};
