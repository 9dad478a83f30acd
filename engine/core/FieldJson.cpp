// FieldValue::ParseJson over simdjson's DOM parser.
#include <simdjson.h>

#include "engine/core/FieldValue.h"

namespace {

// Builds an owned FieldValue tree from the parser's view of the document, one recursive call per
// nested value. The root is depth 0, so a value inside 256 nested arrays still converts and one
// inside 257 throws, which bounds the stack used.
FieldValue Convert(simdjson::dom::element e, int depth) {
    if (depth > 256) throw FieldParseError("JSON nested too deeply");
    switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            FieldValue list = FieldValue::List();
            simdjson::dom::array array;
            if (e.get_array().get(array)) throw FieldParseError("malformed JSON array");
            for (simdjson::dom::element item : array) list.Add(Convert(item, depth + 1));
            return list;
        }
        case simdjson::dom::element_type::OBJECT: {
            FieldValue map = FieldValue::Map();
            simdjson::dom::object object;
            if (e.get_object().get(object)) throw FieldParseError("malformed JSON object");
            // Set replaces a member of the same name, so a repeated key keeps its last value:
            // {"a":1,"a":2} gives one member, a = 2.
            for (simdjson::dom::key_value_pair field : object)
                map.Set(std::string(field.key), Convert(field.value, depth + 1));
            return map;
        }
        case simdjson::dom::element_type::INT64: return FieldValue(e.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64: {
            // simdjson reports this type only for integers above the int64 maximum. As a double
            // they are rounded: 18446744073709551615 becomes 18446744073709551616.
            const uint64_t u = e.get_uint64().value_unsafe();
            return FieldValue(static_cast<double>(u));
        }
        case simdjson::dom::element_type::DOUBLE: return FieldValue(e.get_double().value_unsafe());
        case simdjson::dom::element_type::STRING: return FieldValue(std::string(e.get_string().value_unsafe()));
        case simdjson::dom::element_type::BOOL: return FieldValue(e.get_bool().value_unsafe());
        case simdjson::dom::element_type::NULL_VALUE: return FieldValue();
    }
    return FieldValue();
}

}  // namespace

FieldValue FieldValue::ParseJson(std::string_view json) {
    // The elements point into the parser's buffers, so it must live until Convert has copied
    // everything out.
    simdjson::dom::parser parser;
    simdjson::padded_string padded(json);
    simdjson::dom::element root;
    auto error = parser.parse(padded).get(root);
    if (error) throw FieldParseError(std::string("malformed JSON: ") + simdjson::error_message(error));
    return Convert(root, 0);
}
