#pragma once
// Holders that write a list, or a map as two parallel lists, as one JSON object:
//   Serialization<T>              {"target": [v, ...]}
//   Serialization<TKey, TValue>   {"keys": [k, ...], "values": [v, ...]}
// Elements convert through nlohmann-json's to_json / from_json, so a record type becomes storable
// by defining those two functions beside it (the storage files write nlohmann::ordered_json, so
// members keep their order, and read nlohmann::json; templates over the JSON type serve both). Floats are
// written in their shortest form ("0.1", not "0.10000000149011612"); either form reads back as the same
// float.
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

template <class... T>
class Serialization;

template <class T>
class Serialization<T> {
public:
    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }
};

// The map is the truth: the two lists are copied from it (in key order) when it is written, and
// a map is built from them when it is read, from the first min(keys, values) pairs in list order.
template <class TKey, class TValue>
class Serialization<TKey, TValue> {
public:
    std::vector<TKey> keys;
    std::vector<TValue> values;
    std::map<TKey, TValue> target;

    Serialization() = default;
    explicit Serialization(std::map<TKey, TValue> map) : target(std::move(map)) { OnBeforeSerialize(); }
    const std::map<TKey, TValue>& ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // A key that repeats an earlier one throws std::invalid_argument naming its index.
    void OnAfterDeserialize() {
        target.clear();
        size_t count = std::min(keys.size(), values.size());
        for (size_t i = 0; i < count; ++i)
            if (!target.emplace(keys[i], values[i]).second)
                throw std::invalid_argument("keys[" + std::to_string(i) + "] repeats an earlier key");
    }
};

namespace serialization_detail {

template <class Json, class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        // The shortest text that reads back as this float, widened to the double it names.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        double wide = 0;
        std::from_chars(text, end, wide);
        return Json(wide);
    } else {
        return Json(value);
    }
}

template <class Json, class T>
Json ToJsonArray(const std::vector<T>& list) {
    Json array = Json::array();
    for (const T& v : list) array.push_back(ToJsonValue<Json>(v));
    return array;
}

}  // namespace serialization_detail

template <class Json, class T>
void to_json(Json& j, const Serialization<T>& s) {
    j = Json::object();
    j["target"] = serialization_detail::ToJsonArray<Json>(s.target);
}

// Throws nlohmann::json::exception when "target" is missing or an element has the wrong kind.
template <class Json, class T>
void from_json(const Json& j, Serialization<T>& s) {
    s.target = j.at("target").template get<std::vector<T>>();
}

template <class Json, class TKey, class TValue>
void to_json(Json& j, const Serialization<TKey, TValue>& s) {
    Serialization<TKey, TValue> copy(s.target);
    j = Json::object();
    j["keys"] = serialization_detail::ToJsonArray<Json>(copy.keys);
    j["values"] = serialization_detail::ToJsonArray<Json>(copy.values);
}

template <class Json, class TKey, class TValue>
void from_json(const Json& j, Serialization<TKey, TValue>& s) {
    s.keys = j.at("keys").template get<std::vector<TKey>>();
    s.values = j.at("values").template get<std::vector<TValue>>();
    s.OnAfterDeserialize();
}
