#pragma once
// The value tree: nodes that view stored objects (data/tree/AppValue.h).
//
//   TreeData        mutable; screens, request builders and stores fill it.
//   MiniJsonData    read-only, over what the JSON reader produced; writes are ignored.
//   MiniMsgPackData read-only, for MessagePack input; the same as MiniJsonData.
//
// Nodes are handled through AppDataPtr (std::shared_ptr<AppData>); "no node"
// is a null AppDataPtr. A child obtained by key or index is a new node over
// the very stored object inside the parent, so writing through the child
// changes the parent.
//
// Failures:
//   AppException(AppError::FE11111)  key write on a node that is neither nothing nor a map
//   AppException(AppError::FE11113)  index write on a node that is neither nothing nor a list
//   AppException(AppError::FE11114)  index write at or past Count
//   AppException(AppError::FE11120)  key read on a read-only node that is not a map
//   AppException(AppError::FE11121)  index read on a read-only node that is not a list
//   AppDataKeyNotFound               key read of an absent key on a read-only map
//   AppDataTypeMismatch              a typed reader on a node holding another kind
//   AppDataParseError                a typed reader on a text that does not parse
// The readers whose names begin with Get or Is never throw the last two.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/text/DateTime.h"
#include "data/tree/AppValue.h"

class AppData;
class TreeData;
class MiniJsonData;
using AppDataPtr = std::shared_ptr<AppData>;
using TreeDataPtr = std::shared_ptr<TreeData>;

class AppDataTypeMismatch : public std::bad_cast {
public:
    explicit AppDataTypeMismatch(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class AppDataParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class AppDataKeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// One element of an enumeration: for a map the key and the child, for a list
// an empty key and the child.
struct AppDataItem {
    std::string key;
    AppDataPtr value;
};

// The enumerable root. GetEnumerator asks the collection for an iterator once
// and forwards each step to the collection.
class CollectionBase {
public:
    // A collection's own iteration state; opaque to the enumerator.
    class Iterator {
    public:
        virtual ~Iterator() = default;
    };

    class Enumerator {
    public:
        explicit Enumerator(const CollectionBase* collection);
        // Moves to the next element; false when there is none.
        bool MoveNext();
        // The element the last successful MoveNext reached (empty before it).
        AppDataItem Current() const;
        void Reset();

        const CollectionBase* dat;
        std::unique_ptr<Iterator> it;

    private:
        // Keeps a shared-owned collection alive while enumerating it, so that
        // iterating a temporary node is safe.
        std::shared_ptr<const void> keep_;
    };

    virtual ~CollectionBase() = default;

    Enumerator GetEnumerator() const { return Enumerator(this); }

    // Range-for over the elements: for (const AppDataItem& e : *node), or
    // over a node pointer (see begin/end below), which also works on a
    // temporary such as node->Item("k"); a null pointer enumerates nothing.
    class RangeIterator {
    public:
        using value_type = AppDataItem;
        using difference_type = std::ptrdiff_t;
        RangeIterator() = default;
        explicit RangeIterator(const CollectionBase* c);
        const AppDataItem& operator*() const { return item_; }
        const AppDataItem* operator->() const { return &item_; }
        RangeIterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const RangeIterator& o) const { return done_ == o.done_; }

    private:
        std::shared_ptr<Enumerator> e_;
        AppDataItem item_;
        bool done_ = true;
    };
    RangeIterator begin() const { return RangeIterator(this); }
    RangeIterator end() const { return RangeIterator(); }

    // The iteration protocol; a scalar or nothing gives no iterator.
    virtual std::unique_ptr<Iterator> newIterator() const = 0;
    virtual AppDataItem Current(const Iterator* it) const = 0;
    virtual bool MoveNext(Iterator* it) const = 0;
    virtual void Reset(Iterator* it) const = 0;

protected:
    // The owner to keep alive during an enumeration, if shared-owned.
    virtual std::shared_ptr<const void> keepAlive() const { return nullptr; }
};

// Range-for over a node pointer, found by argument-dependent lookup.
template <typename T>
requires std::derived_from<T, CollectionBase> CollectionBase::RangeIterator begin(const std::shared_ptr<T>& p) {
    return p ? p->begin() : CollectionBase::RangeIterator();
}
template <typename T>
requires std::derived_from<T, CollectionBase> CollectionBase::RangeIterator end(const std::shared_ptr<T>&) {
    return CollectionBase::RangeIterator();
}

class AppData : public CollectionBase, public std::enable_shared_from_this<AppData> {
public:
    // Entries of a map or list; no value for a scalar or nothing.
    virtual std::optional<int32_t> Count() const = 0;
    virtual bool isMap() const = 0;
    virtual bool isArray() const = 0;
    // Holding nothing, or a scalar whose text form is empty.
    virtual bool isNull() const = 0;
    virtual bool ContainsKey(std::string_view key) const = 0;

    virtual AppDataPtr Item(std::string_view key) const = 0;
    virtual AppDataPtr Item(int32_t index) const = 0;
    // Writes: a node (a TreeData is shared, any other kind deep-copied), a
    // stored object (stored itself), or nullptr (stores nothing).
    virtual void SetItem(std::string_view key, const AppDataPtr& value) = 0;
    virtual void SetItem(std::string_view key, AppValue value) = 0;
    void SetItem(std::string_view key, std::nullptr_t) { SetItem(key, AppValue()); }
    // index < 0 appends.
    virtual void SetItem(int32_t index, const AppDataPtr& value) = 0;
    virtual void SetItem(int32_t index, AppValue value) = 0;
    void SetItem(int32_t index, std::nullptr_t) { SetItem(index, AppValue()); }

    virtual int32_t Int() const = 0;
    virtual int64_t Long() const = 0;
    virtual float Float() const = 0;
    virtual double Double() const = 0;
    // Nothing: no text; a text: itself; other stored objects: their text form.
    virtual std::optional<std::string> String() const = 0;
    virtual bool Bool() const = 0;

    // The stored object, for kinds that hold one (fast paths of copies and
    // writers); null for kinds that only answer through the interface.
    virtual const AppValue* storedValue() const { return nullptr; }

    // Convenience readers; they never throw parse or type failures.
    bool IsNullOrEmpty(std::string_view key) const;
    bool IsInt(std::string_view key) const;
    bool IsFloat(std::string_view key) const;
    // Through the general date-and-time parser.
    bool IsDate(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key,
                                         std::optional<std::string> defaultValue = std::nullopt) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    DateTime GetDate(std::string_view key, DateTime defaultValue) const;

    // Conversions of a node that may be absent: absent gives no text, -1, or false.
    static std::optional<std::string> ToString(const AppDataPtr& node);
    static int32_t ToInt(const AppDataPtr& node);
    static int64_t ToLong(const AppDataPtr& node);
    static float ToFloat(const AppDataPtr& node);
    static double ToDouble(const AppDataPtr& node);
    static bool ToBool(const AppDataPtr& node);
    // The node's String parsed as a date; the minimum date when absent or unparsable.
    static DateTime ToDate(const AppDataPtr& node);

protected:
    std::shared_ptr<const void> keepAlive() const override;
};

class TreeData : public AppData {
public:
    TreeData() = default;
    // A node over the stored object getValue gives for the argument.
    explicit TreeData(AppValue target_node) : mNode(std::move(target_node)) {}
    explicit TreeData(const AppDataPtr& target_node) : mNode(getValue(target_node)) {}

    // A new node over an empty map / an empty list.
    static TreeDataPtr Map();
    static TreeDataPtr Array();
    // A new node over a stored object; scalars keep their exact type, so a
    // 64-bit value read with Int is a type mismatch.
    static TreeDataPtr New(AppValue value = AppValue());

    // The stored object for an incoming node: nothing for no node; a
    // TreeData's own stored object (shared); a deep copy of any other kind.
    static AppValue getValue(const AppDataPtr& node);
    // Deep copy; scalars become their text form, an empty text becomes nothing.
    static AppValue readAppData(const AppData& node);
    // The same for a stored object the caller gives up: containers that
    // nothing else holds are converted in place instead of copied.
    static AppValue readAppData(AppValue&& value);

    TreeDataPtr Duplicate() const;
    bool RemoveKey(std::string_view key);
    const AppValue& holdingObject() const { return mNode; }

    std::optional<int32_t> Count() const override;
    bool isMap() const override { return mNode.isMap(); }
    bool isArray() const override { return mNode.isList(); }
    bool isNull() const override;
    bool ContainsKey(std::string_view key) const override;

    using AppData::Item;
    using AppData::SetItem;
    AppDataPtr Item(std::string_view key) const override;
    AppDataPtr Item(int32_t index) const override;
    void SetItem(std::string_view key, const AppDataPtr& value) override;
    void SetItem(std::string_view key, AppValue value) override;
    void SetItem(int32_t index, const AppDataPtr& value) override;
    void SetItem(int32_t index, AppValue value) override;

    int32_t Int() const override;
    int64_t Long() const override;
    float Float() const override;
    double Double() const override;
    std::optional<std::string> String() const override { return mNode.TextForm(); }
    bool Bool() const override;

    const AppValue* storedValue() const override { return &mNode; }

    std::unique_ptr<Iterator> newIterator() const override;
    AppDataItem Current(const Iterator* it) const override;
    bool MoveNext(Iterator* it) const override;
    void Reset(Iterator* it) const override;

    AppValue mNode;
};

class MiniJsonData : public AppData {
public:
    MiniJsonData() = default;
    explicit MiniJsonData(AppValue dict) : pair_dict(std::move(dict)) {}

    // Parses JSON text into a read-only tree; no text or an empty text gives a
    // node holding nothing. Malformed text throws JsonParseError
    // (data/tree/AppJson.h).
    static std::shared_ptr<MiniJsonData> Deserialize(std::optional<std::string_view> jsonstring);
    // A string with spare room is read where it lies (AppJson::Parse).
    static std::shared_ptr<MiniJsonData> Deserialize(const std::string& jsonstring);
    static std::shared_ptr<MiniJsonData> Deserialize(const char* jsonstring);

    // -1 for nothing; any other stored object through its text form, parsed
    // as a floating-point number; 0 when that does not parse.
    static double CastDouble(const AppValue& value);

    std::optional<int32_t> Count() const override;
    bool isMap() const override { return pair_dict.isMap(); }
    bool isArray() const override { return pair_dict.isList(); }
    bool isNull() const override;
    bool ContainsKey(std::string_view key) const override;

    using AppData::Item;
    using AppData::SetItem;
    AppDataPtr Item(std::string_view key) const override;
    AppDataPtr Item(int32_t index) const override;
    // Writes to a read-only node are ignored.
    void SetItem(std::string_view, const AppDataPtr&) override {}
    void SetItem(std::string_view, AppValue) override {}
    void SetItem(int32_t, const AppDataPtr&) override {}
    void SetItem(int32_t, AppValue) override {}

    int32_t Int() const override;
    int64_t Long() const override;
    float Float() const override;
    double Double() const override;
    std::optional<std::string> String() const override { return pair_dict.TextForm(); }
    bool Bool() const override;

    const AppValue* storedValue() const override { return &pair_dict; }

    std::unique_ptr<Iterator> newIterator() const override;
    AppDataItem Current(const Iterator* it) const override;
    bool MoveNext(Iterator* it) const override;
    void Reset(Iterator* it) const override;

    AppValue pair_dict;

protected:
    // A child of the same kind over a stored object.
    virtual AppDataPtr makeChild(AppValue v) const;
};

class MiniMsgPackData : public MiniJsonData {
public:
    MiniMsgPackData() = default;
    explicit MiniMsgPackData(AppValue dict) : MiniJsonData(std::move(dict)) {}

    // Decodes MessagePack bytes into a read-only tree (a MiniJsonData); empty
    // input gives a node holding nothing. Malformed bytes throw JsonParseError.
    static std::shared_ptr<MiniJsonData> Deserialize(std::string_view bytes);

protected:
    AppDataPtr makeChild(AppValue v) const override;
};
