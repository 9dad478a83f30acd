/*
 * Implements an in-memory tree of values that is built through List, Map, Add and Set and read
 * through the FieldSource interface. The kind decides which storage the readers consult: items for
 * a list, members in insertion order for a map. Asking the wrong kind or a bad index gives null,
 * zero or an empty view instead of throwing. Returned pointers and views point into the tree, so
 * changing it can invalidate them.
 */
#include "engine/core/FieldValue.h"

const char* FieldSourceKindName(FieldSource::Kind kind) {
    switch (kind) {
        case FieldSource::Kind::Null: return "null";
        case FieldSource::Kind::Bool: return "bool";
        case FieldSource::Kind::Int: return "integer";
        case FieldSource::Kind::Double: return "number";
        case FieldSource::Kind::String: return "text";
        case FieldSource::Kind::List: return "list";
        case FieldSource::Kind::Map: return "map";
    }
    return "?";
}

FieldValue FieldValue::List(std::vector<FieldValue> items) {
    FieldValue v;
    v.kind_ = Kind::List;
    v.items_ = std::move(items);
    return v;
}

// Takes the members as given, without merging repeated names as Set does; find then answers the
// first.
FieldValue FieldValue::Map(std::vector<std::pair<std::string, FieldValue>> members) {
    FieldValue v;
    v.kind_ = Kind::Map;
    v.members_ = std::move(members);
    return v;
}

// Call it on a List: the kind is not changed, and size and at consult the items only for that
// kind.
FieldValue& FieldValue::Add(FieldValue item) {
    items_.push_back(std::move(item));
    return *this;
}

FieldValue& FieldValue::Set(std::string name, FieldValue value) {
    for (auto& m : members_) {
        // A replaced member keeps its position: setting a, b, then a again leaves the order a, b.
        if (m.first == name) {
            m.second = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(std::move(name), std::move(value));
    return *this;
}

size_t FieldValue::size() const {
    if (kind_ == Kind::List) return items_.size();
    if (kind_ == Kind::Map) return members_.size();
    return 0;
}

const FieldSource* FieldValue::at(size_t index) const {
    if (kind_ == Kind::List) return index < items_.size() ? &items_[index] : nullptr;
    // Gives the value at the position whose name keyAt answers for the same index.
    if (kind_ == Kind::Map) return index < members_.size() ? &members_[index].second : nullptr;
    return nullptr;
}

// A null pointer means absent, while a member holding null gives a valid pointer; Fill depends on
// that difference.
const FieldSource* FieldValue::find(std::string_view name) const {
    if (kind_ != Kind::Map) return nullptr;
    for (const auto& m : members_)
        if (m.first == name) return &m.second;
    return nullptr;
}

std::string_view FieldValue::keyAt(size_t index) const {
    if (kind_ != Kind::Map || index >= members_.size()) return {};
    return members_[index].first;
}
