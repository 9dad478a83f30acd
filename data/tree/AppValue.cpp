#include "data/tree/AppValue.h"

#include <algorithm>
#include <cstring>

#include "base/util/UnalignedLoad.h"
#include "data/tree/ScalarText.h"

namespace {
// Below this many entries a linear scan beats hashing.
constexpr size_t kIndexThreshold = 12;

// An 8-byte payload and the kind: four stored objects to a cache line.
static_assert(sizeof(AppValue) == 16);

}  // namespace

namespace {
// One multiply folded over its 128-bit product: enough mixing for the low
// bits the index uses.
inline uint64_t Mix(uint64_t a, uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a ^ 0xA0761D6478BD642Full) * (b ^ 0xE7037ED1A0B428DBull);
    return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}
}  // namespace

// Keys are mostly short names, and the library's string hash was a good
// part of reading a small document: this takes a key eight bytes at a time
// (the last ones overlapping), with a multiply per sixteen bytes. The index
// is never stored, so the hash can be ours.
size_t AppMap::HashOf(std::string_view key) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t seed = n;
    uint64_t a = 0;
    uint64_t b = 0;
    if (n <= 16) {
        if (n >= 8) {
            a = Load64(p);
            b = Load64(p + n - 8);
        } else if (n >= 4) {
            a = Load32(p);
            b = Load32(p + n - 4);
        } else if (n > 0) {
            a = (uint64_t{static_cast<uint8_t>(p[0])} << 16) | (uint64_t{static_cast<uint8_t>(p[n / 2])} << 8) |
                static_cast<uint8_t>(p[n - 1]);
        }
    } else {
        for (; n > 16; p += 16, n -= 16) seed = Mix(Load64(p) ^ seed, Load64(p + 8));
        a = Load64(p + n - 16);
        b = Load64(p + n - 8);
    }
    return Mix(a ^ seed, b ^ key.size());
}

void AppValue::copied() {
    // Every holder of a container in an arena but its first holds a
    // reference on the arena: that is how a document knows, when it is
    // dropped, that nothing else still holds one of its parts.
    const auto share = [](TreeBlock* block) {
        if (block->arena_) block->arena_->addRef();
        block->refs_.fetch_add(1, std::memory_order_relaxed);
    };
    switch (kind_) {
        case Kind::Text:
            // A copy is a text of its own, whatever the original was.
            p_.str = new std::string(flags_ & kArena ? std::string(p_.arena->view()) : *p_.str);
            flags_ = 0;
            return;
        case Kind::Map: share(p_.map); return;
        case Kind::List: share(p_.list); return;
        default: return;
    }
}

void AppValue::countArenaText() noexcept {
    p_.arena->arena()->addRef();
    flags_ |= kCounted;
}

template <typename T>
void AppValue::ReleaseBlock(T* block) noexcept {
    // The last holder need not count down: nobody else can reach the block
    // to take a reference meanwhile. That saves a locked operation for
    // every container of a document freed as a whole.
    TreeArena* const arena = block->arena_;
    if (block->refs_.load(std::memory_order_acquire) != 1 &&
        block->refs_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        // Not the last holder: its reference on the arena keeps the arena
        // alive until here, whatever the others do meanwhile.
        if (arena) arena->release();
        return;
    }
    if (arena && arena->dropWhole(block)) return;
    const bool inArena = block->inArena_;
    // Everything the block holds goes in one batch of its arena's references.
    TreeArena::ReleaseBatch batch(block->arena_);
    if (inArena) {
        block->~T();  // the arena's memory goes back with the arena
    } else {
        delete block;
    }
}

void AppValue::drop() noexcept {
    switch (kind_) {
        case Kind::Text:
            if (!(flags_ & kArena)) {
                delete p_.str;
            } else if (flags_ & kCounted) {
                p_.arena->arena()->release();
            }
            break;
        case Kind::Map: ReleaseBlock(p_.map); break;
        case Kind::List: ReleaseBlock(p_.list); break;
        default: break;
    }
}

namespace {
template <typename T>
T* TakeContent(std::shared_ptr<T>&& v) {
    if (v.use_count() == 1) return new T(std::move(*v));
    return new T(*v);
}
}  // namespace

AppValue::AppValue(std::shared_ptr<AppMap> v) {
    if (v) *this = Adopt(TakeContent(std::move(v)), nullptr, false);
}

AppValue::AppValue(std::shared_ptr<AppList> v) {
    if (v) *this = Adopt(TakeContent(std::move(v)), nullptr, false);
}

std::optional<std::string> AppValue::TextForm() const {
    switch (kind()) {
        case Kind::Nothing: return std::nullopt;
        case Kind::Text: return std::string(*textView());
        case Kind::Int32: return std::to_string(*int32());
        case Kind::Int64: return std::to_string(*int64());
        case Kind::Float32: return ScalarText::FloatText(*float32());
        case Kind::Float64: return ScalarText::DoubleText(*float64());
        case Kind::Bool: return std::string(*boolean() ? "True" : "False");
        case Kind::Map: return std::string("AppData(Map)");
        case Kind::List: return std::string("AppData(List)");
    }
    return std::nullopt;
}

bool operator==(const AppValue& a, const AppValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case AppValue::Kind::Map: {
            const AppMap* x = a.map();
            const AppMap* y = b.map();
            if (x == y) return true;
            if (x->size() != y->size()) return false;
            for (size_t i = 0; i < x->size(); ++i) {
                if (x->at(i).first != y->at(i).first || !(x->at(i).second == y->at(i).second)) return false;
            }
            return true;
        }
        case AppValue::Kind::List: {
            const AppList* x = a.list();
            const AppList* y = b.list();
            if (x == y) return true;
            if (x->size() != y->size()) return false;
            for (size_t i = 0; i < x->size(); ++i) {
                if (!((*x)[i] == (*y)[i])) return false;
            }
            return true;
        }
        case AppValue::Kind::Text: return *a.textView() == *b.textView();
        case AppValue::Kind::Nothing: return true;
        case AppValue::Kind::Int32: return a.p_.i32 == b.p_.i32;
        case AppValue::Kind::Int64: return a.p_.i64 == b.p_.i64;
        case AppValue::Kind::Float32: return a.p_.f32 == b.p_.f32;
        case AppValue::Kind::Float64: return a.p_.f64 == b.p_.f64;
        case AppValue::Kind::Bool: return a.p_.b == b.p_.b;
    }
    return false;
}

void AppMap::reserve(size_t n) {
    entries_.reserve(n);
    // A map that will be indexed gets its final index now, so that filling
    // it never rehashes.
    if (n >= kIndexThreshold && index_.size() < n * 2) rebuildIndex(n);
}

void AppMap::rebuildIndex(size_t forEntries) {
    index_.clear();
    forEntries = std::max(forEntries, entries_.size());
    if (forEntries < kIndexThreshold) return;
    size_t cap = 16;
    while (cap < forEntries * 2) cap <<= 1;
    index_.assign(cap, 0);
    for (uint32_t i = 0; i < entries_.size(); ++i) indexInsert(i, HashOf(entries_[i].first));
}

void AppMap::indexInsert(uint32_t pos, size_t hash) {
    const size_t mask = index_.size() - 1;
    size_t h = hash & mask;
    while (index_[h] != 0) h = (h + 1) & mask;
    index_[h] = pos + 1;
}

namespace {
// Keys of one row mostly differ in length or in their first letter ("x",
// "y", "z"): telling those apart before the library compare keeps lookups
// in small rows from calling it for nearly every key.
inline bool SameKey(const std::string& stored, std::string_view key) {
    return stored.size() == key.size() && (key.empty() || (stored[0] == key[0] && stored == key));
}
}  // namespace

ptrdiff_t AppMap::findPos(std::string_view key) const {
    if (index_.empty()) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (SameKey(entries_[i].first, key)) return static_cast<ptrdiff_t>(i);
        }
        return -1;
    }
    return findIndexed(key, HashOf(key));
}

ptrdiff_t AppMap::findIndexed(std::string_view key, size_t hash) const {
    const size_t mask = index_.size() - 1;
    size_t h = hash & mask;
    while (index_[h] != 0) {
        const uint32_t pos = index_[h] - 1;
        if (SameKey(entries_[pos].first, key)) return pos;
        h = (h + 1) & mask;
    }
    return -1;
}

const AppValue* AppMap::find(std::string_view key) const {
    const ptrdiff_t pos = findPos(key);
    return pos < 0 ? nullptr : &entries_[static_cast<size_t>(pos)].second;
}

AppValue* AppMap::find(std::string_view key) {
    const ptrdiff_t pos = findPos(key);
    return pos < 0 ? nullptr : &entries_[static_cast<size_t>(pos)].second;
}

void AppMap::clear() {
    entries_.clear();
    index_.clear();
}

void AppMap::appended(bool indexed, size_t hash) {
    if (!indexed) {
        if (entries_.size() >= kIndexThreshold) rebuildIndex();
    } else if (entries_.size() * 2 > index_.size()) {
        rebuildIndex();
    } else {
        indexInsert(static_cast<uint32_t>(entries_.size() - 1), hash);
    }
}

bool AppMap::erase(std::string_view key) {
    const ptrdiff_t pos = findPos(key);
    if (pos < 0) return false;
    entries_.erase(entries_.begin() + pos);
    rebuildIndex();
    return true;
}
