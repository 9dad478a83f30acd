#pragma once
// Field tables: a record or component type declares its fields (name and
// member pointer). The tables serve the reader that fills records by field
// name from a FieldSource (master tables, the local store's maps), the JSON
// writer, the cloning of live object trees (references remapped into the
// copy) and the data form of templates.
//
//   struct MstItem {
//       int32_t item_id = 0;
//       std::string name;
//       std::vector<int32_t> tags;
//       static const FieldTable& Fields();
//   };
//   const FieldTable& MstItem::Fields() {
//       static const auto table = FieldTableOf<MstItem>("MstItem")
//           .Add("item_id", &MstItem::item_id)
//           .Add("name", &MstItem::name)
//           .Add("tags", &MstItem::tags);
//       return table;
//   }
//
// Field types: int32_t (and 32-bit enums), uint32_t (masks), int64_t, float,
// double, bool, std::string, std::optional<std::string> (null kept apart from
// ""), a record with its own Fields() (the engine's Vector2, Vector3,
// Quaternion, Color, RectF are such records: {"x","y"}, {"r","g","b","a"},
// ...), std::vector of any of these, and references to a SceneObject, a
// component or an asset: Handle<T>, or a plain T* member (non-owning; the
// cloner remaps it like a handle).

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/FieldValue.h"
#include "engine/core/Handle.h"

class SceneObject;
class Component;
class FieldTable;

enum class FieldKind {
    Int32,
    Int64,
    Float,
    Double,
    Bool,
    String,
    OptString,
    Record,
    List,
    ObjectRef,
    ComponentRef,
    AssetRef,
    UInt32,  // bit masks
};

const char* FieldKindName(FieldKind kind);

// What the table knows about one value type.
struct FieldType {
    FieldKind kind;
    const FieldTable* (*table)() = nullptr;  // Record
    const FieldType* element = nullptr;      // List
    // List operations.
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t n) = nullptr;
    void* (*listAt)(void* list, size_t i) = nullptr;
    // Reference operations: read the target (storage, destroyed or not), set
    // it (false when the object is not of the handle's type).
    EngineObject* (*refGet)(const void* handle) = nullptr;
    bool (*refSet)(void* handle, EngineObject* target) = nullptr;
    // Whole-value copy (assignment).
    void (*copy)(void* dst, const void* src) = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void*)> address;  // record base -> member

    FieldKind kind() const { return type->kind; }
    void* In(void* record) const { return address(record); }
    const void* In(const void* record) const { return address(const_cast<void*>(record)); }
};

// A wrong value for a field: the path names it ("rows[2].item_id").
class FieldError : public std::runtime_error {
public:
    FieldError(std::string path, const std::string& message)
        : std::runtime_error(path + ": " + message), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class FieldTable {
public:
    explicit FieldTable(std::string typeName) : typeName_(std::move(typeName)) {}

    const std::string& typeName() const { return typeName_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* Find(std::string_view name) const;
    // Run on each record once its fields have been read (and on a component
    // once the cloner has copied them).
    const std::function<void(void*)>& afterRead() const { return afterRead_; }
    // Whole values (vectors, colours): the reader wants every member.
    bool allRequired() const { return allRequired_; }

protected:
    std::string typeName_;
    std::vector<FieldInfo> fields_;
    std::function<void(void*)> afterRead_;
    bool allRequired_ = false;
};

namespace FieldDetail {

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
void CopyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
const FieldType& TypeOf();

// What a reference to a U points at: an object, a component or an asset.
template <class U>
constexpr FieldKind RefKind() {
    if constexpr (std::is_same_v<U, SceneObject>) return FieldKind::ObjectRef;
    else if constexpr (std::is_base_of_v<Component, U>) return FieldKind::ComponentRef;
    else return FieldKind::AssetRef;
}

template <class T>
FieldType MakeType() {
    FieldType t{FieldKind::Int32};
    t.copy = &CopyValue<T>;
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(int32_t), "enum fields are 32-bit");
        t.kind = FieldKind::Int32;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        t.kind = FieldKind::Int32;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        t.kind = FieldKind::UInt32;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        t.kind = FieldKind::Int64;
    } else if constexpr (std::is_same_v<T, float>) {
        t.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        t.kind = FieldKind::Double;
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        t.kind = FieldKind::OptString;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        t.kind = FieldKind::List;
        t.element = &TypeOf<E>();
        t.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        t.listResize = [](void* l, size_t n) { static_cast<T*>(l)->resize(n); };
        t.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
    } else if constexpr (IsHandle<T>::value) {
        using U = typename IsHandle<T>::Target;
        t.kind = RefKind<U>();
        t.refGet = [](const void* h) -> EngineObject* { return static_cast<const T*>(h)->Peek(); };
        t.refSet = [](void* h, EngineObject* target) {
            if (target == nullptr) {
                static_cast<T*>(h)->Reset();
                return true;
            }
            U* typed = dynamic_cast<U*>(target);
            if (typed == nullptr) return false;
            *static_cast<T*>(h) = T(typed);
            return true;
        };
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<EngineObject, std::remove_pointer_t<T>>) {
        using U = std::remove_pointer_t<T>;
        static_assert(!std::is_const_v<U>, "reference members are non-const pointers");
        t.kind = RefKind<U>();
        t.refGet = [](const void* p) -> EngineObject* { return *static_cast<U* const*>(p); };
        t.refSet = [](void* p, EngineObject* target) {
            if (target == nullptr) {
                *static_cast<U**>(p) = nullptr;
                return true;
            }
            U* typed = dynamic_cast<U*>(target);
            if (typed == nullptr) return false;
            *static_cast<U**>(p) = typed;
            return true;
        };
    } else if constexpr (HasFields<T>::value) {
        t.kind = FieldKind::Record;
        t.table = []() -> const FieldTable* { return &T::Fields(); };
    } else {
        static_assert(sizeof(T) == 0, "this member type has no field kind");
    }
    return t;
}

template <class T>
const FieldType& TypeOf() {
    static const FieldType type = MakeType<T>();
    return type;
}

}  // namespace FieldDetail

// The table of record type R; Add members of R or of its bases.
template <class R>
class FieldTableOf : public FieldTable {
public:
    explicit FieldTableOf(std::string typeName) : FieldTable(std::move(typeName)) {}

    template <class M, class C>
    FieldTableOf& Add(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, R>);
        FieldInfo info;
        info.name = std::move(name);
        info.type = &FieldDetail::TypeOf<M>();
        info.address = [member](void* record) -> void* { return &(static_cast<C*>(static_cast<R*>(record))->*member); };
        fields_.push_back(std::move(info));
        return *this;
    }
    // Every field of a base's table, for a record that extends it; the base's
    // after-read step runs before this table's own.
    template <class B>
    FieldTableOf& AddBase() {
        static_assert(std::is_base_of_v<B, R>);
        const FieldTable& base = B::Fields();
        if (base.afterRead()) {
            auto before = afterRead_;
            auto hook = base.afterRead();
            afterRead_ = [before, hook](void* record) {
                if (before) before(record);
                hook(static_cast<B*>(static_cast<R*>(record)));
            };
        }
        for (const FieldInfo& f : base.fields()) {
            FieldInfo info = f;
            auto inner = f.address;
            info.address = [inner](void* record) -> void* { return inner(static_cast<B*>(static_cast<R*>(record))); };
            fields_.push_back(std::move(info));
        }
        return *this;
    }
    // Every member must be present when read (a colour missing "a" is an
    // error rather than a half-kept value).
    FieldTableOf& RequireAll() {
        allRequired_ = true;
        return *this;
    }
    // A step run on each record once its fields were read or copied by the
    // cloner (e.g. to re-apply what a setter would have done); added after
    // the steps of the bases.
    FieldTableOf& AfterRead(std::function<void(R&)> fn) {
        auto before = afterRead_;
        afterRead_ = [before, fn](void* record) {
            if (before) before(record);
            fn(*static_cast<R*>(record));
        };
        return *this;
    }
};

// Resolves the references of a serialised record ("ref" values).
class FieldRefResolver {
public:
    virtual ~FieldRefResolver() = default;
    // The target of a reference value, null for none; throw FieldError (or
    // answer null) when it cannot be found.
    virtual EngineObject* Resolve(const FieldSource& value, const FieldType& type, const std::string& path) = 0;
};

namespace FieldReader {
// Fills the fields of `record` that the map `source` names; absent members
// leave their field as it was (except in a table that requires all its
// members: then they throw), a null leaves a number unchanged and makes a
// text empty (nothing, for an optional text). A value of the wrong kind, an
// integer out of range or a non-map source throws FieldError with the field's
// path; the record may then be partly filled. References need a resolver
// (without one they throw).
void Fill(const FieldTable& table, void* record, const FieldSource& source, FieldRefResolver* refs = nullptr,
          const std::string& path = {});

template <class R>
void Fill(R& record, const FieldSource& source, FieldRefResolver* refs = nullptr) {
    Fill(R::Fields(), &record, source, refs);
}
template <class R>
R Read(const FieldSource& source, FieldRefResolver* refs = nullptr) {
    R record{};
    Fill(R::Fields(), &record, source, refs);
    return record;
}
// A list of records from a list source.
template <class R>
std::vector<R> ReadList(const FieldSource& source, FieldRefResolver* refs = nullptr);
}  // namespace FieldReader

namespace FieldWriter {
// Compact JSON of a record, fields in table order. References are written as
// null (they have no text form outside a template).
std::string ToJson(const FieldTable& table, const void* record);
template <class R>
std::string ToJson(const R& record) {
    return ToJson(R::Fields(), &record);
}
}  // namespace FieldWriter

namespace FieldReader {
void FillValue(const FieldType& type, void* value, const FieldSource& source, FieldRefResolver* refs,
               const std::string& path);
template <class R>
std::vector<R> ReadList(const FieldSource& source, FieldRefResolver* refs) {
    std::vector<R> out;
    FillValue(FieldDetail::TypeOf<std::vector<R>>(), &out, source, refs, "");
    return out;
}
}  // namespace FieldReader
