/*
 * Moves data between C++ records and their serialised form by walking a FieldTable at run time.
 * Reading goes from Fill to FillValue for each field that the source names, and FillValue goes
 * back into Fill for a nested record or into itself for list items, extending the path used in
 * errors. Writing follows the same recursion through WriteRecord and WriteValue, appending to one
 * string. Both sides reach members through untyped pointers, so a record must be of the type its
 * table was built for.
 */
#include "engine/core/FieldTable.h"

#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int32: return "int32";
        case FieldKind::Int64: return "int64";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::Bool: return "bool";
        case FieldKind::String: return "string";
        case FieldKind::OptString: return "optional string";
        case FieldKind::Record: return "record";
        case FieldKind::List: return "list";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::AssetRef: return "asset reference";
        case FieldKind::UInt32: return "uint32";
    }
    return "?";
}

// Scans in table order with an exact match, so the first of two fields with one name wins. The
// pointer goes into the table's vector and does not survive adding more fields.
const FieldInfo* FieldTable::Find(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

namespace FieldReader {
namespace {

// Gives messages such as "rows[2].item_id: expected int32, found text". Being noreturn, it lets
// Integral end without a return value.
[[noreturn]] void Wrong(const std::string& path, const FieldType& type, const FieldSource& source) {
    throw FieldError(path.empty() ? std::string("(value)") : path, std::string("expected ") + FieldKindName(type.kind) +
                                                                       ", found " + FieldSourceKindName(source.kind()));
}

bool IsNumber(const FieldSource& s) {
    return s.kind() == FieldSource::Kind::Int || s.kind() == FieldSource::Kind::Double;
}

// An integral value for an integer field: integers, and numbers without a
// fraction (JSON writers may emit 3.0).
int64_t Integral(const FieldSource& s, const FieldType& type, const std::string& path, int64_t lo, int64_t hi) {
    // The range is checked on the full 64-bit value, before the caller narrows it: 3000000000
    // throws for an Int32 field but fits a UInt32 one.
    if (s.kind() == FieldSource::Kind::Int) {
        const int64_t v = s.asInt();
        if (v < lo || v > hi) throw FieldError(path, "integer " + std::to_string(v) + " out of range");
        return v;
    }
    if (s.kind() == FieldSource::Kind::Double) {
        const double d = s.asDouble();
        if (!std::isfinite(d) || std::floor(d) != d || d < static_cast<double>(lo) || d > static_cast<double>(hi))
            throw FieldError(path, "number is not an integer in range");
        return static_cast<int64_t>(d);
    }
    // Booleans, texts, lists and maps end here; FillValue has already dealt with null.
    Wrong(path, type, s);
}

}  // namespace

// Writes one value in place. The casts trust type.kind, so `value` must point at a member of
// exactly the type that `type` describes.
void FillValue(const FieldType& type, void* value, const FieldSource& source, FieldRefResolver* refs,
               const std::string& path) {
    // Null means something different per kind: numbers, booleans and nested records keep what they
    // hold, texts and lists become empty, an optional text loses its value and a reference is
    // cleared.
    const bool isNull = source.kind() == FieldSource::Kind::Null;
    switch (type.kind) {
        case FieldKind::Int32:
            if (isNull) return;
            *static_cast<int32_t*>(value) = static_cast<int32_t>(
                Integral(source, type, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            return;
        case FieldKind::UInt32:
            if (isNull) return;
            *static_cast<uint32_t*>(value) =
                static_cast<uint32_t>(Integral(source, type, path, 0, std::numeric_limits<uint32_t>::max()));
            return;
        case FieldKind::Int64:
            if (isNull) return;
            *static_cast<int64_t*>(value) =
                Integral(source, type, path, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
            return;
        case FieldKind::Float:
            if (isNull) return;
            if (!IsNumber(source)) Wrong(path, type, source);
            *static_cast<float*>(value) = static_cast<float>(source.asDouble());
            return;
        case FieldKind::Double:
            if (isNull) return;
            if (!IsNumber(source)) Wrong(path, type, source);
            *static_cast<double*>(value) = source.asDouble();
            return;
        case FieldKind::Bool:
            if (isNull) return;
            // Besides true and false, the integers 0 and 1 are accepted. 2 throws, and so does 1.0
            // when it arrives as a Double.
            if (source.kind() == FieldSource::Kind::Bool) {
                *static_cast<bool*>(value) = source.asBool();
            } else if (source.kind() == FieldSource::Kind::Int && (source.asInt() == 0 || source.asInt() == 1)) {
                *static_cast<bool*>(value) = source.asInt() == 1;
            } else {
                Wrong(path, type, source);
            }
            return;
        case FieldKind::String:
            if (isNull) {
                static_cast<std::string*>(value)->clear();
                return;
            }
            if (source.kind() != FieldSource::Kind::String) Wrong(path, type, source);
            *static_cast<std::string*>(value) = source.asString();
            return;
        case FieldKind::OptString:
            if (isNull) {
                static_cast<std::optional<std::string>*>(value)->reset();
                return;
            }
            if (source.kind() != FieldSource::Kind::String) Wrong(path, type, source);
            *static_cast<std::optional<std::string>*>(value) = source.asString();
            return;
        case FieldKind::Record:
            if (isNull) return;
            // The nested record is filled in place, so members its map omits keep their values.
            // The table is fetched through a function only now, which lets a record type contain a
            // list of itself without its table needing itself while being built.
            Fill(*type.table(), value, source, refs, path);
            return;
        case FieldKind::List: {
            if (isNull) {
                type.listResize(value, 0);
                return;
            }
            if (source.kind() != FieldSource::Kind::List) Wrong(path, type, source);
            const size_t n = source.size();
            // Emptying first makes each element start fresh. With resize(n) alone, old elements
            // would survive and show through wherever the new item is null or omits a member.
            type.listResize(value, 0);
            type.listResize(value, n);
            for (size_t i = 0; i < n; ++i) {
                const FieldSource* item = source.at(i);
                // An item the source cannot supply leaves its default element, so later items keep
                // their indexes.
                if (item == nullptr) continue;
                FillValue(*type.element, type.listAt(value, i), *item, refs, path + "[" + std::to_string(i) + "]");
            }
            return;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: {
            EngineObject* target = nullptr;
            if (!isNull) {
                // Only a non-null reference needs a resolver; null clears the member even without
                // one.
                if (refs == nullptr) throw FieldError(path, "a reference needs a template to resolve it");
                target = refs->Resolve(source, type, path);
            }
            // refSet casts to the member's own target type and leaves the member untouched on a
            // mismatch. A null answer from the resolver passes and clears the reference.
            if (!type.refSet(value, target)) throw FieldError(path, "reference target is of the wrong type");
            return;
        }
    }
}

// The table drives the loop, so source members without a matching field are ignored. If a field
// throws, the earlier ones stay written and the after-read step does not run.
void Fill(const FieldTable& table, void* record, const FieldSource& source, FieldRefResolver* refs,
          const std::string& path) {
    if (source.kind() != FieldSource::Kind::Map) {
        throw FieldError(path.empty() ? table.typeName() : path, std::string("expected a map for ") + table.typeName() +
                                                                     ", found " + FieldSourceKindName(source.kind()));
    }
    for (const FieldInfo& f : table.fields()) {
        const FieldSource* member = source.find(f.name);
        // Only absence counts as missing. A member present as null satisfies a table that requires
        // all, and a number then keeps its old value.
        if (member == nullptr) {
            if (table.allRequired())
                throw FieldError(path.empty() ? f.name : path + "." + f.name,
                                 std::string("missing member of ") + table.typeName());
            continue;
        }
        FillValue(*f.type, f.In(record), *member, refs, path.empty() ? f.name : path + "." + f.name);
    }
    // Runs last, so the step sees every field. Steps of nested records have already run inside
    // FillValue.
    if (table.afterRead()) table.afterRead()(record);
}

}  // namespace FieldReader

namespace FieldWriter {
namespace {

// Stays a template so that to_chars sees the real type and writes the shortest text that reads
// back to the same value: 0.1f gives 0.1, where widening it to double would give
// 0.10000000149011612.
template <class F>
void WriteFloat(std::string& out, F v) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no form for these
        return;
    }
    // The shortest form of a double takes at most 24 characters, so 64 is ample and the result
    // code needs no check. A whole value such as 3.0 is written as 3, which FillValue accepts for
    // float fields.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Declared early because records and values call each other.
void WriteRecord(std::string& out, const FieldTable& table, const void* record);

void WriteValue(std::string& out, const FieldType& type, const void* v) {
    switch (type.kind) {
        case FieldKind::Int32: out += std::to_string(*static_cast<const int32_t*>(v)); return;
        case FieldKind::Int64: out += std::to_string(*static_cast<const int64_t*>(v)); return;
        case FieldKind::UInt32: out += std::to_string(*static_cast<const uint32_t*>(v)); return;
        case FieldKind::Float: WriteFloat(out, *static_cast<const float*>(v)); return;
        case FieldKind::Double: WriteFloat(out, *static_cast<const double*>(v)); return;
        case FieldKind::Bool: out += *static_cast<const bool*>(v) ? "true" : "false"; return;
        case FieldKind::String: JsonText::AppendString(out, *static_cast<const std::string*>(v)); return;
        case FieldKind::OptString: {
            const auto& o = *static_cast<const std::optional<std::string>*>(v);
            if (o) {
                JsonText::AppendString(out, *o);
            } else {
                // Keeps "no value" distinct from an empty text, and FillValue turns this null back
                // into no value.
                out += "null";
            }
            return;
        }
        case FieldKind::Record: WriteRecord(out, *type.table(), v); return;
        case FieldKind::List: {
            out.push_back('[');
            const size_t n = type.listSize(v);
            for (size_t i = 0; i < n; ++i) {
                if (i) out.push_back(',');
                // listAt only comes in a mutable form, hence the const_cast; the element is only
                // read.
                WriteValue(out, *type.element, type.listAt(const_cast<void*>(v), i));
            }
            out.push_back(']');
            return;
        }
        // Reading this text back clears the reference, since FillValue treats null as no target.
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::AssetRef: out += "null"; return;
    }
}

// Every field is written, defaults included, so the text also satisfies a table that requires all
// its members.
void WriteRecord(std::string& out, const FieldTable& table, const void* record) {
    out.push_back('{');
    bool first = true;
    for (const FieldInfo& f : table.fields()) {
        if (!first) out.push_back(',');
        first = false;
        JsonText::AppendString(out, f.name);
        out.push_back(':');
        WriteValue(out, *f.type, f.In(record));
    }
    out.push_back('}');
}

}  // namespace

std::string ToJson(const FieldTable& table, const void* record) {
    std::string out;
    WriteRecord(out, table, record);
    return out;
}

}  // namespace FieldWriter
