#pragma once
// Small containers that the field-table serialiser writes and reads as JSON,
// and the two calls that run it with the containers' hooks.
//
//   UtilJson::Serialization<T>      {"target": [...]}             a list of T
//   UtilJson::Serialization<K, V>   {"keys": [...], "values": [...]}  a map K -> V;
//                                   the map itself is not written
//   JsonSerializableList<T>         {"list": [...]}               records of a table file
//
// Element types are those of the field tables (engine/core/FieldTable.h):
// numbers, booleans, texts, records with Fields(), and lists of them.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/tree/AppFieldSource.h"
#include "data/tree/AppJson.h"
#include "engine/core/FieldTable.h"

namespace UtilJson {

namespace Detail {
template <typename T>
concept BeforeWrite = requires(T& t) {
    t.OnBeforeSerialize();
};
template <typename T>
concept AfterRead = requires(T& t) {
    t.OnAfterDeserialize();
};
}  // namespace Detail

// The JSON text of an object with Fields(), after its before-write hook.
template <typename T>
std::string ToJson(T& object) {
    if constexpr (Detail::BeforeWrite<T>) object.OnBeforeSerialize();
    return FieldWriter::ToJson(object);
}

// Fills an object with Fields() from JSON text, then runs its after-read
// hook. Malformed text throws JsonParseError; a value of the wrong kind
// throws FieldError (engine/core/FieldTable.h).
template <typename T>
void FromJsonOverwrite(std::string_view json, T& object) {
    const AppFieldSource source(AppJson::Parse(json));
    FieldReader::Fill(object, source);
    if constexpr (Detail::AfterRead<T>) object.OnAfterDeserialize();
}
template <typename T>
T FromJson(std::string_view json) {
    T object{};
    FromJsonOverwrite(json, object);
    return object;
}

template <typename... T>
class Serialization;

// A list, written as {"target": [...]}.
template <typename T>
class Serialization<T> {
public:
    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}

    std::vector<T>& ToList() { return target; }
    const std::vector<T>& ToList() const { return target; }

    std::vector<T> target;

    static const FieldTable& Fields() {
        static const auto table =
            FieldTableOf<Serialization>("UtilJson.Serialization").Add("target", &Serialization::target);
        return table;
    }
};

// A map, written as two arrays of equal length, {"keys": [...], "values": [...]}.
template <typename K, typename V>
class Serialization<K, V> {
public:
    using Map = std::map<K, V>;

    Serialization() = default;
    explicit Serialization(Map map) : target(std::move(map)) {}

    Map& ToDictionary() { return target; }
    const Map& ToDictionary() const { return target; }

    // Before writing: the map's keys and values, in its order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    // After reading: the map from position i of both lists, up to the shorter
    // one; a repeated key throws std::invalid_argument.
    void OnAfterDeserialize() {
        Map rebuilt;
        const size_t n = std::min(keys.size(), values.size());
        for (size_t i = 0; i < n; ++i) {
            if (!rebuilt.emplace(keys[i], values[i]).second) {
                throw std::invalid_argument("UtilJson.Serialization: duplicate key at position " + std::to_string(i));
            }
        }
        target = std::move(rebuilt);
    }

    std::vector<K> keys;
    std::vector<V> values;
    Map target;

    static const FieldTable& Fields() {
        static const auto table = FieldTableOf<Serialization>("UtilJson.Serialization")
                                      .Add("keys", &Serialization::keys)
                                      .Add("values", &Serialization::values);
        return table;
    }
};

}  // namespace UtilJson

// The records of a table file, written and read as {"list": [...]}.
template <typename T>
class JsonSerializableList {
public:
    JsonSerializableList() = default;

    const std::vector<T>& data() const { return list; }
    std::vector<T>& data() { return list; }
    void setData(std::vector<T> records) { list = std::move(records); }

    // Throws std::out_of_range outside 0..Count-1.
    const T& Item(int32_t index) const { return list.at(CheckedIndex(index)); }
    void SetItem(int32_t index, T record) { list.at(CheckedIndex(index)) = std::move(record); }
    int32_t Count() const { return static_cast<int32_t>(list.size()); }

    bool Contains(const T& record) const requires std::equality_comparable<T> {
        return std::find(list.begin(), list.end(), record) != list.end();
    }
    void Add(T record) { list.push_back(std::move(record)); }
    // Removes the first equal record; false when there is none.
    bool Remove(const T& record) requires std::equality_comparable<T> {
        auto it = std::find(list.begin(), list.end(), record);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    // Removes the record at the index; throws std::out_of_range outside 0..Count-1.
    void Remove(int32_t index) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index))); }

    std::vector<T> list;

    static const FieldTable& Fields() {
        static const auto table =
            FieldTableOf<JsonSerializableList>("JsonSerializableList").Add("list", &JsonSerializableList::list);
        return table;
    }

private:
    size_t CheckedIndex(int32_t index) const {
        if (index < 0 || static_cast<size_t>(index) >= list.size()) {
            throw std::out_of_range("JsonSerializableList: index " + std::to_string(index) + " of " +
                                    std::to_string(list.size()));
        }
        return static_cast<size_t>(index);
    }
};
