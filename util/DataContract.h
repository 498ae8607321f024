#pragma once
// Records written as data-contract XML, the form the save record takes. A record type names its
// contract and its stored members next to its definition:
//
//   struct Score { int32_t best = 0; std::optional<std::string> name; std::vector<int32_t> days; };
//   template <> struct DataContract<Score> {
//       static constexpr std::string_view name = "Score";
//       static constexpr std::string_view ns = DataContractXml::DefaultNamespace;
//       static constexpr auto members = std::make_tuple(DataMember("Best", &Score::best),
//           DataMember("Name", &Score::name), DataMember("Days", &Score::days));
//   };
//   DataContractXml::ToXml(Score{3, std::nullopt, {1, 2}}) ==
//     <Score xmlns="http://schemas.datacontract.org/2004/07/"
//     xmlns:i="http://www.w3.org/2001/XMLSchema-instance"> <Best>3</Best><Days
//     xmlns:a="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><a:int>1</a:int>
//     <a:int>2</a:int></Days><Name i:nil="true"/></Score>          (one line, no XML declaration)
//
// Members are written in the ordinal order of their element names, each in the contract's
// namespace. Member types: int32_t, int64_t, bool ("true" / "false"), float and double (the
// shortest text that reads back the same; INF, -INF, NaN), std::string (character data),
// std::optional<X> (absent: an empty element with i:nil="true"), std::vector<X> (one element per
// entry: "int", "long", "boolean", "float", "double" or "string" in the arrays namespace, or a
// contract's own name and namespace), std::map<K, V> of those simple types (entries
// "KeyValueOf<k><v>" with Key and Value, in the arrays namespace, in key order), and other
// contracts (their members below the element).
//
// Reading matches member elements by name in any order, ignores unknown ones and leaves a
// member whose element is missing as it was in the starting value. Anything else that is not
// this form throws DataContractFormatError naming the element path and the value.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

template <class T>
struct DataContract;  // specialised by each record type

template <class T, class M>
struct DataMemberDef {
    std::string_view name;
    M T::*field;
};

template <class T, class M>
constexpr DataMemberDef<T, M> DataMember(std::string_view name, M T::*field) {
    return {name, field};
}

struct DataContractFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace DataContractXml {

inline constexpr std::string_view DefaultNamespace = "http://schemas.datacontract.org/2004/07/";
inline constexpr std::string_view InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view ArraysNamespace =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";

// One element of the document, its namespace resolved.
struct Element {
    std::string name;  // local name
    std::string ns;
    bool nil = false;
    std::string text;  // the character data directly inside
    std::vector<Element> children;
    std::string where;  // "Root/Member/..." when read, for error messages
};

// UTF-8, no declaration, no whitespace between elements.
std::string Write(const Element& root);
// Throws DataContractFormatError for text that is not well-formed XML.
Element Read(std::string_view xml);

[[noreturn]] void Fail(const Element& e, const std::string& what);

// ---- simple values
template <class T>
struct Primitive;

bool ReadBool(std::string_view text, bool& out);
std::string WriteFloat(double v, bool single);
bool ReadFloat(std::string_view text, double& out);
std::string_view Trim(std::string_view text);

template <class I>
struct IntegerPrimitive {
    static std::string Write(I v) { return std::to_string(v); }
    static bool Read(std::string_view text, I& out) {
        text = Trim(text);
        if (!text.empty() && text[0] == '+') text.remove_prefix(1);
        auto r = std::from_chars(text.data(), text.data() + text.size(), out);
        return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
    }
};
template <>
struct Primitive<int32_t> : IntegerPrimitive<int32_t> {
    static constexpr std::string_view item = "int", what = "a 32-bit integer";
};
template <>
struct Primitive<int64_t> : IntegerPrimitive<int64_t> {
    static constexpr std::string_view item = "long", what = "a 64-bit integer";
};
template <>
struct Primitive<bool> {
    static constexpr std::string_view item = "boolean", what = "true or false";
    static std::string Write(bool v) { return v ? "true" : "false"; }
    static bool Read(std::string_view text, bool& out) { return ReadBool(text, out); }
};
template <>
struct Primitive<float> {
    static constexpr std::string_view item = "float", what = "a number";
    static std::string Write(float v) { return WriteFloat(v, true); }
    static bool Read(std::string_view text, float& out) {
        double d = 0;
        if (!ReadFloat(text, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
};
template <>
struct Primitive<double> {
    static constexpr std::string_view item = "double", what = "a number";
    static std::string Write(double v) { return WriteFloat(v, false); }
    static bool Read(std::string_view text, double& out) { return ReadFloat(text, out); }
};
template <>
struct Primitive<std::string> {
    static constexpr std::string_view item = "string", what = "text";
    static std::string Write(const std::string& v) { return v; }
    static bool Read(std::string_view text, std::string& out) {
        out = text;
        return true;
    }
};

template <class T>
concept IsPrimitive = requires {
    Primitive<T>::item;
};
template <class T>
concept IsContract = requires {
    DataContract<T>::name;
    DataContract<T>::ns;
    DataContract<T>::members;
};

template <class T>
struct Kind {
    static constexpr int value = 0;
};
template <class X>
struct Kind<std::optional<X>> {
    static constexpr int value = 1;
    using Item = X;
};
template <class X>
struct Kind<std::vector<X>> {
    static constexpr int value = 2;
    using Item = X;
};
template <class K, class V>
struct Kind<std::map<K, V>> {
    static constexpr int value = 3;
    using Key = K;
    using Value = V;
};

// Calls f with the index-th member definition of the contract.
template <class Tuple, class F, size_t... I>
void VisitMember(const Tuple& members, size_t index, F&& f, std::index_sequence<I...>) {
    ((index == I ? (f(std::get<I>(members)), 0) : 0), ...);
}

// Member indices in the ordinal order of their names, computed once per contract.
template <class T>
const std::vector<size_t>& MemberOrder() {
    static const std::vector<size_t> order = [] {
        constexpr auto& members = DataContract<T>::members;
        constexpr size_t n = std::tuple_size_v<std::decay_t<decltype(members)>>;
        std::vector<std::string_view> names;
        std::apply([&](const auto&... m) { (names.push_back(m.name), ...); }, members);
        std::vector<size_t> idx(n);
        for (size_t i = 0; i < n; ++i) idx[i] = i;
        std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
        return idx;
    }();
    return order;
}

template <class M>
void Encode(const M& value, Element& e);
template <class M>
void Decode(const Element& e, M& value);

template <class X>
Element ItemElement() {
    Element item;
    if constexpr (IsPrimitive<X>) {
        item.name = Primitive<X>::item;
        item.ns = ArraysNamespace;
    } else {
        static_assert(IsContract<X>, "a list entry is a simple value or a data contract");
        item.name = DataContract<X>::name;
        item.ns = DataContract<X>::ns;
    }
    return item;
}

template <class T>
void EncodeMembers(const T& record, Element& e) {
    constexpr auto& members = DataContract<T>::members;
    constexpr size_t n = std::tuple_size_v<std::decay_t<decltype(members)>>;
    for (size_t i : MemberOrder<T>())
        VisitMember(
            members, i,
            [&](const auto& m) {
                Element child;
                child.name = m.name;
                child.ns = DataContract<T>::ns;
                Encode(record.*(m.field), child);
                e.children.push_back(std::move(child));
            },
            std::make_index_sequence<n>{});
}

template <class M>
void Encode(const M& value, Element& e) {
    if constexpr (IsPrimitive<M>) {
        e.text = Primitive<M>::Write(value);
    } else if constexpr (Kind<M>::value == 1) {
        if (value)
            Encode(*value, e);
        else
            e.nil = true;
    } else if constexpr (Kind<M>::value == 2) {
        using X = typename Kind<M>::Item;
        for (const X& v : value) {
            Element item = ItemElement<X>();
            Encode(v, item);
            e.children.push_back(std::move(item));
        }
    } else if constexpr (Kind<M>::value == 3) {
        using K = typename Kind<M>::Key;
        using V = typename Kind<M>::Value;
        static_assert(IsPrimitive<K> && IsPrimitive<V>, "a map holds simple keys and values");
        for (const auto& [k, v] : value) {
            Element entry{"KeyValueOf" + std::string(Primitive<K>::item) + std::string(Primitive<V>::item),
                          std::string(ArraysNamespace)};
            entry.children.push_back({"Key", std::string(ArraysNamespace), false, Primitive<K>::Write(k)});
            entry.children.push_back({"Value", std::string(ArraysNamespace), false, Primitive<V>::Write(v)});
            e.children.push_back(std::move(entry));
        }
    } else {
        static_assert(IsContract<M>, "a member is a simple value, optional, list, map or data contract");
        EncodeMembers(value, e);
    }
}

template <class T>
void DecodeMembers(const Element& e, T& record) {
    constexpr auto& members = DataContract<T>::members;
    constexpr size_t n = std::tuple_size_v<std::decay_t<decltype(members)>>;
    std::array<bool, n> seen{};
    for (const Element& child : e.children) {
        bool matched = false;
        for (size_t i = 0; i < n && !matched; ++i)
            VisitMember(
                members, i,
                [&](const auto& m) {
                    if (m.name != child.name) return;
                    matched = true;
                    if (seen[i]) Fail(child, "appears twice");
                    seen[i] = true;
                    Decode(child, record.*(m.field));
                },
                std::make_index_sequence<n>{});
    }
}

template <class X>
void CheckItem(const Element& list, const Element& item) {
    Element expected = ItemElement<X>();
    if (item.name != expected.name || item.ns != expected.ns)
        Fail(list, "holds <" + item.name + "> in \"" + item.ns + "\", not <" + expected.name +
                       "> entries in \"" + expected.ns + "\"");
}

template <class M>
void Decode(const Element& e, M& value) {
    if constexpr (IsPrimitive<M>) {
        if (e.nil) {
            if constexpr (std::is_same_v<M, std::string>) {
                value.clear();  // a text member cannot be absent: the nearest is empty
                return;
            } else {
                Fail(e, "is nil, but holds " + std::string(Primitive<M>::what));
            }
        }
        if (!e.children.empty()) Fail(e, "holds elements, but is " + std::string(Primitive<M>::what));
        if (!Primitive<M>::Read(e.text, value))
            Fail(e, "is not " + std::string(Primitive<M>::what) + ": \"" + e.text + "\"");
    } else if constexpr (Kind<M>::value == 1) {
        if (e.nil) return value.reset();
        typename Kind<M>::Item item{};
        Decode(e, item);
        value = std::move(item);
    } else if constexpr (Kind<M>::value == 2) {
        using X = typename Kind<M>::Item;
        value.clear();
        for (const Element& child : e.children) {
            CheckItem<X>(e, child);
            X item{};
            Decode(child, item);
            value.push_back(std::move(item));
        }
    } else if constexpr (Kind<M>::value == 3) {
        using K = typename Kind<M>::Key;
        using V = typename Kind<M>::Value;
        std::string entryName =
            "KeyValueOf" + std::string(Primitive<K>::item) + std::string(Primitive<V>::item);
        value.clear();
        for (const Element& entry : e.children) {
            if (entry.name != entryName || entry.ns != ArraysNamespace)
                Fail(e, "holds <" + entry.name + ">, not <" + entryName + "> entries");
            const Element *key = nullptr, *val = nullptr;
            for (const Element& part : entry.children) {
                if (part.name == "Key") key = &part;
                if (part.name == "Value") val = &part;
            }
            if (!key || !val) Fail(entry, "lacks its Key or Value");
            K k{};
            V v{};
            Decode(*key, k);
            Decode(*val, v);
            if (!value.emplace(std::move(k), std::move(v)).second)
                Fail(*key, "repeats an earlier key: \"" + key->text + "\"");
        }
    } else {
        if (e.nil)
            Fail(e, "is nil, but holds a " + std::string(DataContract<M>::name) + " (use std::optional)");
        DecodeMembers(e, value);
    }
}

template <class T>
std::string ToXml(const T& record) {
    static_assert(IsContract<T>, "ToXml needs a DataContract<T>");
    Element root{std::string(DataContract<T>::name), std::string(DataContract<T>::ns)};
    EncodeMembers(record, root);
    return Write(root);
}

// The record read into `start`: members without an element keep their value there.
template <class T>
T FromXml(std::string_view xml, T start) {
    static_assert(IsContract<T>, "FromXml needs a DataContract<T>");
    Element root = Read(xml);
    if (root.name != DataContract<T>::name || root.ns != DataContract<T>::ns)
        Fail(root, "in \"" + root.ns + "\" is not the root <" + std::string(DataContract<T>::name) +
                       "> in \"" + std::string(DataContract<T>::ns) + "\"");
    DecodeMembers(root, start);
    return start;
}

}  // namespace DataContractXml
