#include "data/tree/AppFieldSource.h"

AppFieldSource::AppFieldSource(const AppData& node)
    : value_(node.storedValue() ? *node.storedValue() : TreeData::readAppData(node)) {}

FieldSource::Kind AppFieldSource::kind() const {
    switch (value_.kind()) {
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

bool AppFieldSource::asBool() const {
    if (const bool* b = value_.boolean()) return *b;
    return asInt() != 0;
}

int64_t AppFieldSource::asInt() const {
    if (const int64_t* v = value_.int64()) return *v;
    if (const int32_t* v = value_.int32()) return *v;
    if (const bool* v = value_.boolean()) return *v ? 1 : 0;
    return static_cast<int64_t>(asDouble());
}

double AppFieldSource::asDouble() const {
    if (const double* v = value_.float64()) return *v;
    if (const float* v = value_.float32()) return static_cast<double>(*v);
    if (const int64_t* v = value_.int64()) return static_cast<double>(*v);
    if (const int32_t* v = value_.int32()) return *v;
    return 0;
}

std::string AppFieldSource::asString() const { return value_.TextForm().value_or(std::string()); }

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
    if (children_.size() < size()) children_.resize(size());
    std::unique_ptr<AppFieldSource>& slot = children_[index];
    if (!slot) slot = std::make_unique<AppFieldSource>(*child);
    return slot.get();
}

const FieldSource* AppFieldSource::find(std::string_view name) const {
    const AppMap* m = value_.map();
    if (!m) return nullptr;
    const ptrdiff_t pos = m->indexOf(name);
    return pos < 0 ? nullptr : at(static_cast<size_t>(pos));
}

std::string_view AppFieldSource::keyAt(size_t index) const {
    const AppMap* m = value_.map();
    if (!m || index >= m->size()) return {};
    return m->at(index).first;
}
