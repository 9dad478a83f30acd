/*
 * Presents one stored value as a field source: scalars are read through the static conversions,
 * and containers through child views made on demand. A view's kind follows the stored type, yet
 * the other scalar readers still answer with a converted value or a zero default instead of
 * failing. Name lookup resolves to a position and then takes the same path as access by index, so
 * both share one cache of children.
 */
#include "data/tree/AppFieldSource.h"

AppFieldSource::AppFieldSource(const AppData& node)
    : value_(node.storedValue() ? *node.storedValue() : TreeData::readAppData(node)) {}

FieldSource::Kind AppFieldSource::KindOf(const AppValue& v) {
    switch (v.kind()) {
        case AppValue::Kind::Nothing: return Kind::Null;
        case AppValue::Kind::Text: return Kind::String;
        case AppValue::Kind::Int32:
        case AppValue::Kind::Int64: return Kind::Int;
        case AppValue::Kind::Float32:
        case AppValue::Kind::Float64: return Kind::Double;
        case AppValue::Kind::Bool: return Kind::Bool;
        case AppValue::Kind::Map: return Kind::Map;
        case AppValue::Kind::List: return Kind::List;
    }
    return Kind::Null;
}

bool AppFieldSource::BoolOf(const AppValue& v) {
    if (const bool* b = v.boolean()) return *b;
    // Floats pass through the integer reading, which truncates: 0.5 becomes 0 and reads as false,
    // 1.5 reads as true.
    return IntOf(v) != 0;
}

int64_t AppFieldSource::IntOf(const AppValue& v) {
    // Integers are taken before the double fallback because a double cannot hold every int64:
    // 9007199254740993 would come back as 9007199254740992.
    if (const int64_t* i = v.int64()) return *i;
    if (const int32_t* i = v.int32()) return *i;
    if (const bool* b = v.boolean()) return *b ? 1 : 0;
    return static_cast<int64_t>(DoubleOf(v));
}

double AppFieldSource::DoubleOf(const AppValue& v) {
    if (const double* d = v.float64()) return *d;
    if (const float* f = v.float32()) return static_cast<double>(*f);
    if (const int64_t* i = v.int64()) return static_cast<double>(*i);
    if (const int32_t* i = v.int32()) return *i;
    // Text is not parsed: "12" ends here as 0, so IntOf also gives 0 and BoolOf false.
    return 0;
}

std::string AppFieldSource::StringOf(const AppValue& v) { return v.TextForm().value_or(std::string()); }

FieldSource::Kind AppFieldSource::kind() const { return KindOf(value_); }
bool AppFieldSource::asBool() const { return BoolOf(value_); }
int64_t AppFieldSource::asInt() const { return IntOf(value_); }
double AppFieldSource::asDouble() const { return DoubleOf(value_); }
std::string AppFieldSource::asString() const { return StringOf(value_); }

size_t AppFieldSource::size() const {
    if (const AppMap* m = value_.map()) return m->size();
    if (const AppList* l = value_.list()) return l->size();
    return 0;
}

const AppValue* AppFieldSource::childAt(size_t index) const {
    if (const AppMap* m = value_.map()) return index < m->size() ? &m->at(index).second : nullptr;
    if (const AppList* l = value_.list()) return index < l->size() ? &(*l)[index] : nullptr;
    return nullptr;
}

const FieldSource* AppFieldSource::at(size_t index) const {
    const AppValue* child = childAt(index);
    if (!child) return nullptr;
    // Sized for all children at once, with empty slots. The views live behind unique_ptr, so a
    // resize moves the slots but leaves pointers already handed out valid.
    if (children_.size() < size()) children_.resize(size());
    std::unique_ptr<AppFieldSource>& slot = children_[index];
    if (!slot) slot = std::make_unique<AppFieldSource>(*child);
    return slot.get();
}

const FieldSource* AppFieldSource::find(std::string_view name) const {
    const AppMap* m = value_.map();
    if (!m) return nullptr;
    // The position counts members in map order, as childAt does, so find and at return the same
    // pointer for one member.
    const ptrdiff_t pos = m->indexOf(name);
    return pos < 0 ? nullptr : at(static_cast<size_t>(pos));
}

std::string_view AppFieldSource::keyAt(size_t index) const {
    const AppMap* m = value_.map();
    if (!m || index >= m->size()) return {};
    // The view refers to the key inside the map, so it lasts only while that entry stays
    // unchanged.
    return m->at(index).first;
}
