/*
 * Gives two, three or four values one class template: the primary template holds four, and two
 * partial specialisations catch the shorter lists through the void defaults. TupleCreate deduces
 * the item types and moves its arguments in. Items come back out by const reference, through a
 * callback, or by copy into variables with TupleUnpack. Hashing goes item by item through one
 * shared helper, so null pointers are treated alike in every size.
 */
#pragma once
// Immutable holders of two to four items, with item-wise equality, the classic 17/23 hash
// (17·23ⁿ + 23ⁿ⁻¹·h1 + ... + hn, 0 for an empty item) and the text "Tuple(a, b)".
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "util/Format.h"

namespace detail {
// Raw pointers are tested first; the requires test then picks out other types comparable with
// nullptr, such as std::shared_ptr, and the rest go straight to std::hash. Both pointer kinds hash
// by address, not by what they point to.
template <class T>
size_t TupleItemHash(const T& item) {
    if constexpr (std::is_pointer_v<T>)
        return item ? std::hash<T>{}(item) : 0;
    else if constexpr (requires { item == nullptr; })
        return item == nullptr ? 0 : std::hash<T>{}(item);
    else
        return std::hash<T>{}(item);
}
}  // namespace detail

template <class T1, class T2 = void, class T3 = void, class T4 = void>
class Tuple;

template <class T1, class T2>
class Tuple<T1, T2> {
public:
    Tuple(T1 a, T2 b) : item1_(std::move(a)), item2_(std::move(b)) {}
    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }
    bool operator==(const Tuple&) const = default;
    // For item hashes 1 and 2 this is (391 + 1) * 23 + 2 = 9018. Order counts: swapped, they give
    // 9040.
    size_t GetHashCode() const {
        return (17 * 23 + detail::TupleItemHash(item1_)) * 23 + detail::TupleItemHash(item2_);
    }
    std::string ToString() const { return Format("Tuple({0}, {1})", item1_, item2_); }
    // f gets references to the members, so it must not keep them beyond the tuple's life.
    void Unpack(const std::function<void(const T1&, const T2&)>& f) const { f(item1_, item2_); }

private:
    T1 item1_;
    T2 item2_;
};

template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> {
public:
    Tuple(T1 a, T2 b, T3 c) : item1_(std::move(a)), item2_(std::move(b)), item3_(std::move(c)) {}
    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }
    const T3& Item3() const { return item3_; }
    bool operator==(const Tuple&) const = default;
    size_t GetHashCode() const {
        return ((17 * 23 + detail::TupleItemHash(item1_)) * 23 + detail::TupleItemHash(item2_)) * 23 +
               detail::TupleItemHash(item3_);
    }
    void Unpack(const std::function<void(const T1&, const T2&, const T3&)>& f) const {
        f(item1_, item2_, item3_);
    }

private:
    T1 item1_;
    T2 item2_;
    T3 item3_;
};

template <class T1, class T2, class T3, class T4>
class Tuple {
public:
    Tuple(T1 a, T2 b, T3 c, T4 d)
        : item1_(std::move(a)), item2_(std::move(b)), item3_(std::move(c)), item4_(std::move(d)) {}
    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }
    const T3& Item3() const { return item3_; }
    const T4& Item4() const { return item4_; }
    bool operator==(const Tuple&) const = default;
    size_t GetHashCode() const {
        return (((17 * 23 + detail::TupleItemHash(item1_)) * 23 + detail::TupleItemHash(item2_)) * 23 +
                detail::TupleItemHash(item3_)) *
                   23 +
               detail::TupleItemHash(item4_);
    }
    void Unpack(const std::function<void(const T1&, const T2&, const T3&, const T4&)>& f) const {
        f(item1_, item2_, item3_, item4_);
    }

private:
    T1 item1_;
    T2 item2_;
    T3 item3_;
    T4 item4_;
};

// Tuple::Create(a, b) and Tuple::Unpack(t, a, b) are spelt TupleCreate and TupleUnpack here,
// since C++ cannot give a class template and a plain class the same name.
template <class... T>
Tuple<T...> TupleCreate(T... items) {
    // T is deduced by value, so a string literal is stored as const char* and then compared and
    // hashed by address.
    return Tuple<T...>(std::move(items)...);
}

template <class T1, class T2>
void TupleUnpack(const Tuple<T1, T2>& t, T1& a, T2& b) {
    // Copies, so the tuple keeps its items. The variables must have exactly the item types, as T1
    // and T2 are deduced from both sides.
    a = t.Item1();
    b = t.Item2();
}
template <class T1, class T2, class T3>
void TupleUnpack(const Tuple<T1, T2, T3>& t, T1& a, T2& b, T3& c) {
    a = t.Item1();
    b = t.Item2();
    c = t.Item3();
}
template <class T1, class T2, class T3, class T4>
void TupleUnpack(const Tuple<T1, T2, T3, T4>& t, T1& a, T2& b, T3& c, T4& d) {
    a = t.Item1();
    b = t.Item2();
    c = t.Item3();
    d = t.Item4();
}
