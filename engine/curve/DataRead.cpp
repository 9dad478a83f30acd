/*
 * Reads typed values out of parsed JSON and turns a missing or mistyped member into a
 * DataReadError that names its path. ParseObject yields the root map, the accessors take a map, a
 * member name and the path so far, and Curve converts a list already fetched. The accessors share
 * one lookup, so required and optional reads agree on what counts as absent.
 */
#include "engine/curve/DataRead.h"

namespace DataRead {

namespace {
// Being noreturn, it lets callers use a value straight after its check without a further branch.
[[noreturn]] void Fail(const std::string& path, const std::string& why) { throw DataReadError(path + ": " + why); }

const FieldValue* Find(const FieldValue& map, std::string_view name) {
    const FieldValue* v = map.member(name);
    // An explicit null counts as absent: required reads report it as missing and optional ones
    // take the fallback.
    return (v == nullptr || v->kind() == FieldSource::Kind::Null) ? nullptr : v;
}

std::string Join(const std::string& path, std::string_view name) { return path + "." + std::string(name); }

bool IsNumber(const FieldValue& v) {
    return v.kind() == FieldSource::Kind::Int || v.kind() == FieldSource::Kind::Double;
}
}  // namespace

FieldValue ParseObject(std::string_view json, const std::string& what) {
    FieldValue v;
    try {
        v = FieldValue::ParseJson(json);
    } catch (const std::exception& e) {
        // Rethrows parser errors as DataReadError, so callers see one exception type with the
        // document's name in front.
        Fail(what, std::string("malformed JSON (") + e.what() + ")");
    }
    if (v.kind() != FieldSource::Kind::Map) Fail(what, "not a JSON object");
    return v;
}

// The reference points to a value found through the map, so do not keep it beyond the map's life.
const FieldValue& Member(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue* v = Find(map, name);
    if (!v) Fail(Join(path, name), "missing");
    return *v;
}

std::string String(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue& v = Member(map, name, path);
    if (v.kind() != FieldSource::Kind::String) Fail(Join(path, name), "not a text");
    return v.asString();
}

double Number(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue& v = Member(map, name, path);
    // Accepts integers too, so a whole number need not be written with a fraction.
    if (!IsNumber(v)) Fail(Join(path, name), "not a number");
    return v.asDouble();
}

int64_t Integer(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue& v = Member(map, name, path);
    // Stricter than Number: a value of kind Double is refused even when it is whole.
    if (v.kind() != FieldSource::Kind::Int) Fail(Join(path, name), "not an integer");
    return v.asInt();
}

const FieldValue& List(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue& v = Member(map, name, path);
    if (v.kind() != FieldSource::Kind::List) Fail(Join(path, name), "not a list");
    return v;
}

std::string String(const FieldValue& map, std::string_view name, const std::string& path, std::string fallback) {
    // The fallback covers only an absent or null member; one of the wrong kind still throws in the
    // three-argument overload.
    return Find(map, name) ? String(map, name, path) : fallback;
}

double Number(const FieldValue& map, std::string_view name, const std::string& path, double fallback) {
    return Find(map, name) ? Number(map, name, path) : fallback;
}

int64_t Integer(const FieldValue& map, std::string_view name, const std::string& path, int64_t fallback) {
    return Find(map, name) ? Integer(map, name, path) : fallback;
}

bool Bool(const FieldValue& map, std::string_view name, const std::string& path, bool fallback) {
    const FieldValue* v = Find(map, name);
    if (!v) return fallback;
    if (v->kind() != FieldSource::Kind::Bool) Fail(Join(path, name), "not true or false");
    return v->asBool();
}

// Answers null for an absent member, so callers must test the result before use; another kind
// throws.
const FieldValue* OptionalList(const FieldValue& map, std::string_view name, const std::string& path) {
    const FieldValue* v = Find(map, name);
    if (v && v->kind() != FieldSource::Kind::List) Fail(Join(path, name), "not a list");
    return v;
}

AnimationCurve Curve(const FieldValue& keys, const std::string& path) {
    if (keys.kind() != FieldSource::Kind::List) Fail(path, "not a list of keys");
    AnimationCurve curve;
    for (size_t i = 0; i < keys.items().size(); ++i) {
        const FieldValue& k = keys.items()[i];
        // Positions count from zero, so the third key under "a.keys" is reported as "a.keys[2]".
        std::string at = path + "[" + std::to_string(i) + "]";
        if (k.kind() != FieldSource::Kind::List || (k.items().size() != 2 && k.items().size() != 4))
            Fail(at, "a key is [time, value] or [time, value, in, out]");
        // A two-member key leaves the last two entries at zero and so gets flat tangents.
        float n[4] = {0, 0, 0, 0};
        for (size_t j = 0; j < k.items().size(); ++j) {
            if (!IsNumber(k.items()[j])) Fail(at, "key members must be numbers");
            n[j] = static_cast<float>(k.items()[j].asDouble());
        }
        // Keys may be listed in any order, as AddKey sorts them; a repeated time replaces the
        // earlier key.
        curve.AddKey(Keyframe(n[0], n[1], n[2], n[3]));
    }
    return curve;
}

}  // namespace DataRead
