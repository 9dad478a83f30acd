#pragma once
// Reading our small JSON data files (animator controllers, clips, cue
// sheets, movie headers) with clear errors: every failure throws
// DataReadError naming the file's kind and the member's path.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/FieldValue.h"
#include "engine/curve/AnimationCurve.h"

class DataReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace DataRead {

// Parses the text as a JSON object; `what` names the data in errors.
FieldValue ParseObject(std::string_view json, const std::string& what);

// Required members (throw when absent or of the wrong kind).
const FieldValue& Member(const FieldValue& map, std::string_view name, const std::string& path);
std::string String(const FieldValue& map, std::string_view name, const std::string& path);
double Number(const FieldValue& map, std::string_view name, const std::string& path);
int64_t Integer(const FieldValue& map, std::string_view name, const std::string& path);
const FieldValue& List(const FieldValue& map, std::string_view name, const std::string& path);

// Optional members: the fallback when absent or null; a wrong kind throws.
std::string String(const FieldValue& map, std::string_view name, const std::string& path, std::string fallback);
double Number(const FieldValue& map, std::string_view name, const std::string& path, double fallback);
int64_t Integer(const FieldValue& map, std::string_view name, const std::string& path, int64_t fallback);
bool Bool(const FieldValue& map, std::string_view name, const std::string& path, bool fallback);
// An optional list: null when absent.
const FieldValue* OptionalList(const FieldValue& map, std::string_view name, const std::string& path);

// A curve as a list of keys, each [time, value] or [time, value, in, out].
AnimationCurve Curve(const FieldValue& keys, const std::string& path);

}  // namespace DataRead
