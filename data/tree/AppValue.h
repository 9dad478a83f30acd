#pragma once
// The stored objects that value-tree nodes view: nothing, a text, a 32- or
// 64-bit integer, a 32- or 64-bit float, a boolean, an insertion-ordered map
// of text keys, or a list. Containers are shared (reference-counted), so
// copying an AppValue that holds a map or list copies the handle, not the
// content; a child view obtained from a node therefore writes into its parent.
//
// A stored object is 16 bytes: an 8-byte payload and its kind. Numbers and
// booleans are held inline; a text is one pointer, to a string of its own or
// to a text in a document's arena (ArenaText); a list or map is one pointer
// to a block that carries its own count of holders (TreeBlock). A large
// table is mostly stored objects, so their size is most of what building and
// freeing it touches.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/tree/TreeArena.h"

class AppMap;
class AppList;

// The header of a list or map: how many stored objects hold it, and where
// its memory lives. Copying or assigning a container copies its content,
// never its header.
class TreeBlock {
public:
    TreeBlock() noexcept = default;
    TreeBlock(const TreeBlock&) noexcept {}
    TreeBlock& operator=(const TreeBlock&) noexcept { return *this; }

    // Holders of this block (1 for a container only one stored object holds).
    uint32_t useCount() const noexcept { return refs_.load(std::memory_order_acquire); }

protected:
    ~TreeBlock() = default;

private:
    friend class AppValue;
    mutable std::atomic<uint32_t> refs_{0};
    bool inArena_ = false;  // the block itself lies in arena_'s memory

protected:
    // The arena the block lies in, or none (no reference of its own: the
    // container's allocators hold those, and every holder but the first).
    TreeArena* arena_ = nullptr;
};

class AppValue {
public:
    enum class Kind : uint8_t { Nothing, Text, Int32, Int64, Float32, Float64, Bool, Map, List };

    AppValue() noexcept = default;
    // Copies of a text kept in a document's arena are ordinary strings: a
    // copy is not part of the document. Moves keep the arena's text.
    AppValue(const AppValue& o) : p_(o.p_), kind_(o.kind_), flags_(o.flags_) {
        if (kind_ == Kind::Text || kind_ == Kind::Map || kind_ == Kind::List) copied();
    }
    AppValue& operator=(const AppValue& o) {
        if (this != &o) *this = AppValue(o);
        return *this;
    }
    AppValue(AppValue&& o) noexcept : p_(o.p_), kind_(o.kind_), flags_(o.flags_) {
        if (kind_ == Kind::Text && (flags_ & kArena) && !(flags_ & kCounted)) countArenaText();
        o.kind_ = Kind::Nothing;
        o.flags_ = 0;
    }
    AppValue& operator=(AppValue&& o) noexcept {
        if (this != &o) {
            AppValue moved(std::move(o));
            swap(moved);
        }
        return *this;
    }
    ~AppValue() {
        // A text of the arena that borrows its container's reference is
        // dropped with nothing to do, like a number.
        if (kind_ >= Kind::Map || (kind_ == Kind::Text && flags_ != kArena)) drop();
    }

    AppValue(std::string v) : kind_(Kind::Text) { p_.str = new std::string(std::move(v)); }
    AppValue(std::string_view v) : kind_(Kind::Text) { p_.str = new std::string(v); }
    // A null pointer is nothing.
    AppValue(const char* v) {
        if (v) *this = AppValue(std::string_view(v));
    }
    // An absent text is nothing.
    AppValue(std::optional<std::string> v) {
        if (v) *this = AppValue(std::move(*v));
    }
    AppValue(int32_t v) noexcept : kind_(Kind::Int32) { p_.i32 = v; }
    AppValue(int64_t v) noexcept : kind_(Kind::Int64) { p_.i64 = v; }
    AppValue(float v) noexcept : kind_(Kind::Float32) { p_.f32 = v; }
    AppValue(double v) noexcept : kind_(Kind::Float64) { p_.f64 = v; }
    AppValue(bool v) noexcept : kind_(Kind::Bool) { p_.b = v; }
    // The container's content (moved when nothing else holds it, copied
    // otherwise); a null pointer stores nothing. Later changes through the
    // pointer do not reach the stored object.
    AppValue(std::shared_ptr<AppMap> v);
    AppValue(std::shared_ptr<AppList> v);
    // A text already in a document's arena, inside a container of that
    // arena (the readers build these): it borrows the container's
    // reference on the arena.
    explicit AppValue(const ArenaText* v) noexcept : kind_(Kind::Text), flags_(kArena) { p_.arena = v; }

    // A new, empty container: in the arena while it is open (its elements
    // too), on the heap otherwise.
    static AppValue NewMap(TreeArena* arena = nullptr);
    static AppValue NewList(TreeArena* arena = nullptr);

    Kind kind() const noexcept { return kind_; }
    bool isNothing() const { return kind_ == Kind::Nothing; }
    bool isMap() const { return kind_ == Kind::Map; }
    bool isList() const { return kind_ == Kind::List; }
    bool isContainer() const { return isMap() || isList(); }
    bool isScalar() const { return !isNothing() && !isContainer(); }

    // Typed access; null when the value holds another kind.
    const std::string* text() const {
        if (kind_ != Kind::Text) return nullptr;
        return (flags_ & kArena) ? &p_.arena->str() : p_.str;
    }
    // The same text without making a std::string of it (valid while the
    // value is neither changed nor dropped).
    std::optional<std::string_view> textView() const {
        if (kind_ != Kind::Text) return std::nullopt;
        return (flags_ & kArena) ? p_.arena->view() : std::string_view(*p_.str);
    }
    const int32_t* int32() const { return kind_ == Kind::Int32 ? &p_.i32 : nullptr; }
    const int64_t* int64() const { return kind_ == Kind::Int64 ? &p_.i64 : nullptr; }
    const float* float32() const { return kind_ == Kind::Float32 ? &p_.f32 : nullptr; }
    const double* float64() const { return kind_ == Kind::Float64 ? &p_.f64 : nullptr; }
    const bool* boolean() const { return kind_ == Kind::Bool ? &p_.b : nullptr; }
    // Reading a container through a const object leaves its document as it
    // was read; the others may change it (a document that was changed is
    // freed container by container, see TreeArena::touch).
    const AppMap* map() const { return kind_ == Kind::Map ? p_.map : nullptr; }
    const AppList* list() const { return kind_ == Kind::List ? p_.list : nullptr; }
    AppMap* map() { return kind_ == Kind::Map ? Touched(p_.map) : nullptr; }
    AppList* list() { return kind_ == Kind::List ? Touched(p_.list) : nullptr; }

    // The text form: a text is itself; integers in plain decimal; booleans
    // "True"/"False"; floats in the general format (7 significant digits for
    // 32-bit, 15 for 64-bit, "1.5E+20", "1E-06"); a container a short
    // description of its kind; nothing has no text.
    std::optional<std::string> TextForm() const;

    // Same kind and same content; containers compare by content.
    friend bool operator==(const AppValue& a, const AppValue& b);

    void swap(AppValue& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(kind_, o.kind_);
        std::swap(flags_, o.flags_);
    }
    friend void swap(AppValue& a, AppValue& b) noexcept { a.swap(b); }

private:
    // flags_: the text is an ArenaText; and it holds a reference on its arena.
    static constexpr uint8_t kArena = 1;
    static constexpr uint8_t kCounted = 2;

    template <typename T>
    static AppValue Adopt(T* block, TreeArena* arena, bool inArena) noexcept;
    template <typename T>
    static T* Touched(T* block) noexcept {
        if (block->arena_) block->arena_->touch();
        return block;
    }
    // The out-of-line halves of copying and dropping.
    void copied();
    void drop() noexcept;
    void countArenaText() noexcept;
    template <typename T>
    static void ReleaseBlock(T* block) noexcept;

    union Payload {
        int32_t i32;
        int64_t i64;
        float f32;
        double f64;
        bool b;
        std::string* str;
        const ArenaText* arena;
        AppMap* map;
        AppList* list;
    };
    Payload p_{.i64 = 0};
    Kind kind_ = Kind::Nothing;
    uint8_t flags_ = 0;
};

// Text keys to stored objects, enumerated in insertion order. Setting an
// existing key replaces its value in place; erasing keeps the order of the
// others. Large maps keep a hash index so lookups stay constant-time; it is
// kept up to date by every change but append, so reading never writes.
class AppMap : public TreeBlock {
public:
    using Entry = std::pair<std::string, AppValue>;
    using Entries = std::vector<Entry, TreeAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;

    AppMap() = default;
    // A map whose entries and index live in a document's arena.
    explicit AppMap(const TreeAllocator<Entry>& alloc) : entries_(alloc), index_(alloc) {}
    AppMap(const AppMap& o) : TreeBlock(), entries_(o.entries_) { rebuildIndex(); }
    AppMap& operator=(const AppMap& o) {
        if (this != &o) {
            entries_ = o.entries_;
            rebuildIndex();
        }
        return *this;
    }
    AppMap(AppMap&&) = default;
    AppMap& operator=(AppMap&&) = default;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(size_t n);

    const AppValue* find(std::string_view key) const;
    AppValue* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The entry position of the key, or -1.
    ptrdiff_t indexOf(std::string_view key) const { return findPos(key); }
    // Adds the key at the end, or replaces the value of an existing key in place.
    void set(std::string key, AppValue value) { setInPlace(std::move(key), std::move(value)); }
    // The same, the value constructed in its place from the arguments.
    template <typename... A>
    void setInPlace(std::string&& key, A&&... args) {
        // One hash per key, for the lookup and the insertion both.
        const bool indexed = !index_.empty();
        const size_t hash = indexed ? HashOf(key) : 0;
        const ptrdiff_t pos = indexed ? findIndexed(key, hash) : findPos(key);
        if (pos >= 0) {
            entries_[static_cast<size_t>(pos)].second = AppValue(std::forward<A>(args)...);
            return;
        }
        emplaceBack(std::move(key), std::forward<A>(args)...);
        appended(indexed, hash);
    }
    // Adds an entry at the end without looking for its key, for a builder
    // that knows the key is new (a key added twice is stored twice). The
    // index is dropped meanwhile, so lookups scan, and indexAppended()
    // builds it again in one pass: filling a large map costs no probe of
    // the index at a random place per entry.
    template <typename... A>
    void append(std::string&& key, A&&... args) {
        if (!index_.empty()) index_.clear();
        emplaceBack(std::move(key), std::forward<A>(args)...);
    }
    void indexAppended() {
        if (index_.empty()) rebuildIndex();
    }
    bool erase(std::string_view key);
    void clear();

    const Entry& at(size_t pos) const { return entries_[pos]; }
    // Values may be changed through the iterators; keys must not be.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    static inline const size_t kShortKey = std::string().capacity();
    template <typename... A>
    void emplaceBack(std::string&& key, A&&... args) {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                              std::forward_as_tuple(std::forward<A>(args)...));
        // A key too long to be held inside its string owns memory that
        // freeing the document whole would not give back.
        if (arena_ && entries_.back().first.capacity() > kShortKey) arena_->keepsOutside();
    }
    static size_t HashOf(std::string_view key);
    // Keeps the index up to date after an entry was added at the end.
    void appended(bool indexed, size_t hash);
    ptrdiff_t findPos(std::string_view key) const;
    ptrdiff_t findIndexed(std::string_view key, size_t hash) const;
    // An index for the entries, sized for at least `forEntries` of them
    // (none below the threshold).
    void rebuildIndex(size_t forEntries = 0);
    void indexInsert(uint32_t pos, size_t hash);

    Entries entries_;
    // Open addressing over entry positions + 1 (0 = free); empty below the threshold.
    std::vector<uint32_t, TreeAllocator<uint32_t>> index_;
};

// A list's elements live on the heap, or in the arena of the document that
// was read into it (see TreeArena.h); either way it is used as a vector.
class AppList : public TreeBlock, public std::vector<AppValue, TreeAllocator<AppValue>> {
public:
    using Base = std::vector<AppValue, TreeAllocator<AppValue>>;
    using Base::Base;
};

template <typename T>
inline AppValue AppValue::Adopt(T* block, TreeArena* arena, bool inArena) noexcept {
    block->refs_.store(1, std::memory_order_relaxed);
    block->inArena_ = inArena;
    block->arena_ = arena;
    AppValue v;
    if constexpr (std::is_same_v<T, AppMap>) {
        v.kind_ = Kind::Map;
        v.p_.map = block;
    } else {
        v.kind_ = Kind::List;
        v.p_.list = block;
    }
    return v;
}

inline AppValue AppValue::NewMap(TreeArena* arena) {
    if (arena && arena->isOpen()) {
        void* at = arena->allocate(sizeof(AppMap), alignof(AppMap));
        return Adopt(new (at) AppMap(TreeAllocator<AppMap::Entry>(arena)), arena, true);
    }
    return Adopt(new AppMap(), nullptr, false);
}

inline AppValue AppValue::NewList(TreeArena* arena) {
    if (arena && arena->isOpen()) {
        void* at = arena->allocate(sizeof(AppList), alignof(AppList));
        return Adopt(new (at) AppList(TreeAllocator<AppValue>(arena)), arena, true);
    }
    return Adopt(new AppList(), nullptr, false);
}
