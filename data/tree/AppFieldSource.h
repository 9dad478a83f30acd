#pragma once
// The value tree as the engine's field-table reader sees it, so that records
// can be filled by field name from a parsed document:
//
//   AppValue doc = AppJson::Parse(text);
//   FieldReader::Fill(record, AppFieldSource(doc));
//
// Kinds: nothing -> Null, text -> String, 32/64-bit integers -> Int, 32/64-bit
// floats -> Double, booleans -> Bool, maps (member order kept) and lists. The
// source views the stored object without copying it.

#include <memory>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/core/FieldValue.h"

class AppFieldSource final : public FieldSource {
public:
    explicit AppFieldSource(AppValue value) : value_(std::move(value)) {}
    // Over a node's stored object, or its deep copy for kinds that hold none.
    explicit AppFieldSource(const AppData& node);

    Kind kind() const override;
    bool asBool() const override;
    int64_t asInt() const override;
    double asDouble() const override;
    std::string asString() const override;
    size_t size() const override;
    const FieldSource* at(size_t index) const override;
    const FieldSource* find(std::string_view name) const override;
    std::string_view keyAt(size_t index) const override;

    const AppValue& value() const { return value_; }

    // The scalar readings of one stored object, shared with views that read a
    // cell in place (the master records' row reader).
    static Kind KindOf(const AppValue& v);
    static bool BoolOf(const AppValue& v);
    static int64_t IntOf(const AppValue& v);
    static double DoubleOf(const AppValue& v);
    static std::string StringOf(const AppValue& v);

private:
    const AppValue* childAt(size_t index) const;

    AppValue value_;
    // Child views, made on first use and kept for the pointers handed out.
    mutable std::vector<std::unique_ptr<AppFieldSource>> children_;
};
