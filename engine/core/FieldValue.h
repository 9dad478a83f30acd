#pragma once
// FieldSource: the neutral view of a JSON-like value that the field-table
// reader walks (null, bool, integer, number, text, list, map with member
// order kept). The data layer implements it over its value tree; FieldValue
// is the engine's own small in-memory implementation, with a JSON parser, used
// for template data and tests.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FieldSource {
public:
    enum class Kind { Null, Bool, Int, Double, String, List, Map };
    virtual ~FieldSource() = default;

    virtual Kind kind() const = 0;
    virtual bool asBool() const = 0;
    virtual int64_t asInt() const = 0;
    virtual double asDouble() const = 0;
    virtual std::string asString() const = 0;
    // List elements and map members (for a map, size counts members).
    virtual size_t size() const = 0;
    virtual const FieldSource* at(size_t index) const = 0;
    // A map member by name, or null.
    virtual const FieldSource* find(std::string_view name) const = 0;
    // A map member's name by position (maps only).
    virtual std::string_view keyAt(size_t index) const = 0;
};

const char* FieldSourceKindName(FieldSource::Kind kind);

// Raised for malformed JSON text.
class FieldParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FieldValue final : public FieldSource {
public:
    FieldValue() = default;
    FieldValue(std::nullptr_t) {}
    FieldValue(bool b) : kind_(Kind::Bool), int_(b ? 1 : 0) {}
    FieldValue(int v) : kind_(Kind::Int), int_(v) {}
    FieldValue(int64_t v) : kind_(Kind::Int), int_(v) {}
    FieldValue(double v) : kind_(Kind::Double), double_(v) {}
    FieldValue(const char* s) : kind_(Kind::String), string_(s) {}
    FieldValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static FieldValue List(std::vector<FieldValue> items = {});
    static FieldValue Map(std::vector<std::pair<std::string, FieldValue>> members = {});
    // Parses JSON text; throws FieldParseError.
    static FieldValue ParseJson(std::string_view json);

    FieldValue& Add(FieldValue item);                     // lists
    FieldValue& Set(std::string name, FieldValue value);  // maps: replaces in place or appends

    Kind kind() const override { return kind_; }
    bool asBool() const override { return int_ != 0; }
    int64_t asInt() const override { return kind_ == Kind::Double ? static_cast<int64_t>(double_) : int_; }
    double asDouble() const override { return kind_ == Kind::Double ? double_ : static_cast<double>(int_); }
    std::string asString() const override { return string_; }
    size_t size() const override;
    const FieldSource* at(size_t index) const override;
    const FieldSource* find(std::string_view name) const override;
    std::string_view keyAt(size_t index) const override;

    const FieldValue* member(std::string_view name) const { return static_cast<const FieldValue*>(find(name)); }
    const std::vector<FieldValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, FieldValue>>& members() const { return members_; }

private:
    Kind kind_ = Kind::Null;
    int64_t int_ = 0;
    double double_ = 0;
    std::string string_;
    std::vector<FieldValue> items_;
    std::vector<std::pair<std::string, FieldValue>> members_;
};
