#pragma once
// The stored objects that value-tree nodes view: nothing, a text, a 32- or
// 64-bit integer, a 32- or 64-bit float, a boolean, an insertion-ordered map
// of text keys, or a list. Containers are shared (reference-counted), so
// copying an AppValue that holds a map or list copies the handle, not the
// content; a child view obtained from a node therefore writes into its parent.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "data/tree/TreeArena.h"

class AppMap;
class AppList;
template <>
struct TreeFreesInBatch<AppMap> : std::true_type {};
template <>
struct TreeFreesInBatch<AppList> : std::true_type {};

class AppValue {
public:
    // The order of the alternatives; kind() answers it.
    enum class Kind : uint8_t { Nothing, Text, Int32, Int64, Float32, Float64, Bool, Map, List };

    AppValue() = default;
    // Copies of a text kept in a document's arena are ordinary strings: a
    // copy is not part of the document. Moves keep the arena's text.
    AppValue(const AppValue& o) : v_(CopyOf(o.v_)) {}
    AppValue& operator=(const AppValue& o) {
        if (this != &o) v_ = CopyOf(o.v_);
        return *this;
    }
    AppValue(AppValue&&) noexcept = default;
    AppValue& operator=(AppValue&&) noexcept = default;
    ~AppValue() = default;

    AppValue(std::string v) : v_(std::move(v)) {}
    AppValue(std::string_view v) : v_(std::in_place_type<std::string>, v) {}
    // A null pointer is nothing.
    AppValue(const char* v) {
        if (v) v_ = std::string(v);
    }
    // An absent text is nothing.
    AppValue(std::optional<std::string> v) {
        if (v) v_ = std::move(*v);
    }
    AppValue(int32_t v) : v_(v) {}
    AppValue(int64_t v) : v_(v) {}
    AppValue(float v) : v_(v) {}
    AppValue(double v) : v_(v) {}
    AppValue(bool v) : v_(v) {}
    AppValue(std::shared_ptr<AppMap> v);
    AppValue(std::shared_ptr<AppList> v);
    // A text already in a document's arena, built in place by the readers.
    explicit AppValue(ArenaText&& v) : v_(std::in_place_type<ArenaText>, std::move(v)) {}
    template <typename... A>
    AppValue(std::in_place_type_t<ArenaText> t, A&&... a) : v_(t, std::forward<A>(a)...) {}

    // A new, empty container.
    static AppValue NewMap();
    static AppValue NewList();

    Kind kind() const {
        const size_t i = v_.index();
        return i == kArenaTextIndex ? Kind::Text : static_cast<Kind>(i);
    }
    bool isNothing() const { return kind() == Kind::Nothing; }
    bool isMap() const { return kind() == Kind::Map; }
    bool isList() const { return kind() == Kind::List; }
    bool isContainer() const { return isMap() || isList(); }
    bool isScalar() const { return !isNothing() && !isContainer(); }

    // Typed access; null when the value holds another kind.
    const std::string* text() const {
        if (const std::string* s = std::get_if<std::string>(&v_)) return s;
        if (const ArenaText* a = std::get_if<ArenaText>(&v_)) return &a->str();
        return nullptr;
    }
    // The same text without making a std::string of it (valid while the
    // value is neither changed nor dropped).
    std::optional<std::string_view> textView() const {
        if (const std::string* s = std::get_if<std::string>(&v_)) return std::string_view(*s);
        if (const ArenaText* a = std::get_if<ArenaText>(&v_)) return a->view();
        return std::nullopt;
    }
    const int32_t* int32() const { return std::get_if<int32_t>(&v_); }
    const int64_t* int64() const { return std::get_if<int64_t>(&v_); }
    const float* float32() const { return std::get_if<float>(&v_); }
    const double* float64() const { return std::get_if<double>(&v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    AppMap* map() const;
    AppList* list() const;
    const std::shared_ptr<AppMap>* mapPtr() const { return std::get_if<std::shared_ptr<AppMap>>(&v_); }
    const std::shared_ptr<AppList>* listPtr() const { return std::get_if<std::shared_ptr<AppList>>(&v_); }

    // The text form: a text is itself; integers in plain decimal; booleans
    // "True"/"False"; floats in the general format (7 significant digits for
    // 32-bit, 15 for 64-bit, "1.5E+20", "1E-06"); a container a short
    // description of its kind; nothing has no text.
    std::optional<std::string> TextForm() const;

    // Same alternative and same content; containers compare by content.
    friend bool operator==(const AppValue& a, const AppValue& b);

    // The alternatives in Kind order, then a text kept in a document's arena
    // (Kind::Text as well).
    using Variant = std::variant<std::monostate, std::string, int32_t, int64_t, float, double, bool,
                                 std::shared_ptr<AppMap>, std::shared_ptr<AppList>, ArenaText>;
    const Variant& variant() const { return v_; }

private:
    static constexpr size_t kArenaTextIndex = 9;
    static Variant CopyOf(const Variant& v);

    // The variant for a container handle, built in place (readers construct
    // one per list and map, so no temporary variant is moved).
    template <typename T>
    static Variant Holding(std::shared_ptr<T>&& v) {
        if (!v) return Variant();
        return Variant(std::in_place_type<std::shared_ptr<T>>, std::move(v));
    }

    Variant v_;
};

// Text keys to stored objects, enumerated in insertion order. Setting an
// existing key replaces its value in place; erasing keeps the order of the
// others. Large maps keep a hash index so lookups stay constant-time; it is
// kept up to date by every change, so reading never writes.
class AppMap {
public:
    using Entry = std::pair<std::string, AppValue>;
    using Entries = std::vector<Entry, TreeAllocator<Entry>>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;

    AppMap() = default;
    // A map whose entries and index live in a document's arena.
    explicit AppMap(const TreeAllocator<Entry>& alloc) : entries_(alloc), index_(alloc) {}
    AppMap(const AppMap& o) : entries_(o.entries_) { rebuildIndex(); }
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
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                              std::forward_as_tuple(std::forward<A>(args)...));
        appended(indexed, hash);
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
class AppList : public std::vector<AppValue, TreeAllocator<AppValue>> {
public:
    using Base = std::vector<AppValue, TreeAllocator<AppValue>>;
    using Base::Base;
};

// A null container handle stores nothing.
inline AppValue::AppValue(std::shared_ptr<AppMap> v) : v_(Holding(std::move(v))) {}
inline AppValue::AppValue(std::shared_ptr<AppList> v) : v_(Holding(std::move(v))) {}
inline AppMap* AppValue::map() const {
    auto p = mapPtr();
    return p ? p->get() : nullptr;
}
inline AppList* AppValue::list() const {
    auto p = listPtr();
    return p ? p->get() : nullptr;
}
